#include "jovanta/screens/overlays/OptionMenuCanvasPresenter.h"

#include "internal/ButtonMenuLayout.h"
#include "internal/ChancePoint.h"
#include "internal/OptionMenuPaths.h"
#include "internal/OptionTexts.h"
#include "internal/ScreensLog.h"
#include "jovanta/connection/QtText.h"
#include "jovanta/model/ModeratorModel.h"
#include "jovanta/platform/FrameLoop.h"
#include "jovanta/platform/ui/UiTemplates.h"
#include "jovanta/screens/content/AdLibModalOpened.h"
#include "jovanta/scripts/ProgressCode.h"
#include "jovanta/shell/GameViewManager.h"
#include "jovanta/util/JovantaUtility.h"
#include "jovanta/wire/enum/ContentsOperationType.h"
#include "jovanta/wire/enum/ContentsStatus.h"
#include "jovanta/wire/enum/QuestionType.h"
#include "jovanta/wire/EnumUtils.h"

namespace Jovanta::Presenter {

using namespace Internal::OptionMenuPaths;
using Platform::UiElement;
using ScreenTransition::ViewTitle;
using Server::Enum::ContentsOperationType;
using Server::Enum::ContentsStatus;
using Server::Enum::ContentsType;
using Server::Enum::QuestionType;
using Utility::JovantaUtility;
using Utility::OptionModalInfo;
using Utility::Enum::DisplayTitle;

namespace {

constexpr qreal kMenuHeight = 522;
constexpr qreal kTallMenuHeight = 730;
constexpr qreal kShortMenuHeight = 412;
constexpr int kBonusPoint = 2;
constexpr int kNormalPoint = 1;
constexpr int kTeamNormalPoint = 10;

bool IsQuizOrGroupQuiz(ContentsType type) {
    return type == ContentsType::QUIZ || type == ContentsType::GROUP_QUIZ;
}

QString FullWidth(int number) {
    return JovantaUtility::ChangeNumToFullWidth(QString::number(number));
}

} // namespace

// clang-format off
const OptionMenuCanvasPresenter::LabelAction OptionMenuCanvasPresenter::kLabelActions[] = {
    {u"順位確認", &OptionMenuCanvasPresenter::OpenRankingList},
    {u"個人発表", &OptionMenuCanvasPresenter::OpenIndividualAward},
    {u"個人発表／順位確認", &OptionMenuCanvasPresenter::OpenIndividualAward},
    {u"チーム順位確認", &OptionMenuCanvasPresenter::OpenTeamRanking},
    {u"中間発表", &OptionMenuCanvasPresenter::OpenRankingDisplay},
    {u"ボーナス問題", &OptionMenuCanvasPresenter::OpenBonus},
    {u"最終問題", &OptionMenuCanvasPresenter::OpenChance},
    {u"最終問題にスキップ", &OptionMenuCanvasPresenter::OpenSkip},
    {u"賞品紹介", &OptionMenuCanvasPresenter::OpenIntroPrize},
    {u"発表順入替", &OptionMenuCanvasPresenter::OpenRankingReverse},
    {u"はい", &OptionMenuCanvasPresenter::Yes},
    {u"いいえ", &OptionMenuCanvasPresenter::No},
    {u"表示", &OptionMenuCanvasPresenter::Show},
    {u"非表示", &OptionMenuCanvasPresenter::Hide},
    {u"up", &OptionMenuCanvasPresenter::PointUp},
    {u"down", &OptionMenuCanvasPresenter::PointDown},
    {u"決定", &OptionMenuCanvasPresenter::Decide},
    // The order button names the order shown; a press turns to the other one.
    {u"降順", &OptionMenuCanvasPresenter::TurnToAscending},
    {u"昇順", &OptionMenuCanvasPresenter::TurnToDescending},
    {u"閉じる", &OptionMenuCanvasPresenter::Close},
    {u"OK", &OptionMenuCanvasPresenter::Close},
};

const OptionMenuCanvasPresenter::MenuBuilder OptionMenuCanvasPresenter::kMenuBuilders[] = {
    {OptionMenuType::BUTTON, DisplayTitle::ButtonMenu, &OptionMenuCanvasPresenter::ShowButtonMenu},
    {OptionMenuType::RANKING_DISPLAY, DisplayTitle::Operation, &OptionMenuCanvasPresenter::ShowRankingDisplay},
    {OptionMenuType::BONUS, DisplayTitle::Operation, &OptionMenuCanvasPresenter::ShowBonus},
    {OptionMenuType::SKIP, DisplayTitle::Operation, &OptionMenuCanvasPresenter::ShowSkip},
    {OptionMenuType::CHANCE, DisplayTitle::Operation, &OptionMenuCanvasPresenter::ShowChance},
    {OptionMenuType::INTRO_PRIZE, DisplayTitle::ButtonList, &OptionMenuCanvasPresenter::ShowIntroPrize},
    {OptionMenuType::TEAM_RANKING, DisplayTitle::ButtonList, &OptionMenuCanvasPresenter::ShowTeamRanking},
    {OptionMenuType::AD_LIB, DisplayTitle::AdLibMenu, &OptionMenuCanvasPresenter::ShowAdLib},
    {OptionMenuType::FEATURED_GUEST_CFM, DisplayTitle::Confirmation, &OptionMenuCanvasPresenter::ShowFeaturedGuest},
    {OptionMenuType::BINGO_HISTORY, DisplayTitle::ButtonList, &OptionMenuCanvasPresenter::ShowBingoHistory},
    {OptionMenuType::SHOW_PARTICIPANTS_NUM, DisplayTitle::Operation, &OptionMenuCanvasPresenter::ShowParticipants},
    {OptionMenuType::RANKING_REVERSE, DisplayTitle::Operation, &OptionMenuCanvasPresenter::ShowRankingReverse},
};
// clang-format on

const ScreenTransition::ElementTable& OptionMenuCanvasPresenter::Elements() {
    static const ScreenTransition::ElementTable table{
        {{ScreenTransition::GameViewManager::TemplatePath(ViewTitle::OptionMenu),
          CanvasPaths(),
          {QStringLiteral("はい"), QStringLiteral("いいえ"), QStringLiteral("表示"),
           QStringLiteral("非表示"), QStringLiteral("閉じる"), QStringLiteral("OK"),
           QStringLiteral("up"), QStringLiteral("down"), QStringLiteral("決定"),
           QStringLiteral("降順")}},
         {kAdLibButton, {kAdLibLetter, kAdLibDetail, kHiddenText, kSelectedLine}, {}},
         {kImageButton, {kNumberText, kImageButtonButton, kImageButtonImage, kSelectedLine}, {}}},
        {kNormalSprite, kDisabledSprite}};
    return table;
}

OptionMenuCanvasPresenter::OptionMenuCanvasPresenter(ScreenTransition::GameViewManager& manager)
    : GameBaseView(manager), m_upButton(manager.Services().loop),
      m_downButton(manager.Services().loop) {}

void OptionMenuCanvasPresenter::SetSubscribe() {
    Keep(moderatorModel.ContentsInfoFlg().Subscribe([this](bool value) {
        if (value) {
            checkContentsInfo = true;
            moderatorModel.InitContentsInfoFlg();
        }
    }));
}

void OptionMenuCanvasPresenter::AfterBaseStart() {
    // The content screen below keeps watching the connection.
    isParentCanvas = false;
    // A contents notification between the display and this start found no subscription yet.
    checkContentsInfo = true;
}

void OptionMenuCanvasPresenter::AfterBaseUpdate() {
    if (!checkContentsInfo.exchange(false) || !currentMenuType) {
        return;
    }
    switch (*currentMenuType) {
    case OptionMenuType::RANKING_DISPLAY:
    case OptionMenuType::SKIP:
        EnableRunButton(operationYesButton);
        break;
    case OptionMenuType::INTRO_PRIZE:
        EnableRunButton(listEnterButton);
        break;
    default:
        break;
    }
}

void OptionMenuCanvasPresenter::ReceiveAdditionData(const std::any& data) {
    if (const auto* info = std::any_cast<OptionModalInfo>(&data)) {
        ChangeOptionDisplay(info->optionMenuType, *info);
    }
}

void OptionMenuCanvasPresenter::OnButtonPressed(const UiElement& button) {
    const UiElement title = button.Find(kOptionButtonTitle);
    ButtonControl(title.IsValid() ? title.Text() : button.Label());
}

void OptionMenuCanvasPresenter::ButtonControl(const QString& label) {
    for (const LabelAction& entry : kLabelActions) {
        if (label == QString::fromUtf16(entry.label)) {
            (this->*entry.action)();
            return;
        }
    }
    qCDebug(Internal::lcScreens) << "option menu: no action for" << label;
}

// ---- Display ------------------------------------------------------------------------------

void OptionMenuCanvasPresenter::ChangeOptionDisplay(std::optional<OptionMenuType> optionMenuType,
                                                    const OptionModalInfo& optionModalInfo) {
    const UiElement& root = Root();
    operationShowButton = root.Find(kShowButton);
    operationHideButton = root.Find(kHideButton);
    operationYesButton = root.Find(kYesButton);
    operationNoButton = root.Find(kNoButton);
    listEnterButton = root.Find(kEnterButton);

    currentContentsType = ReadContentsType();
    root.Find(kOptionTitle).SetText(QStringLiteral("オプション"));
    const UiElement menu = root.Find(kOperationMenu);
    menu.SetSize({menu.Size().width(), kMenuHeight});
    root.Find(kSetting).SetActive(false);
    root.Find(kCloseButton).SetActive(false);
    root.Find(kCountShowImage).SetOpacity(0);
    operationYesButton.SetActive(true);
    operationNoButton.SetActive(true);
    operationShowButton.SetActive(false);
    operationHideButton.SetActive(false);
    listEnterButton.SetActive(true);
    root.Find(kListText).SetActive(true);
    root.Find(kBoardContent).SetActive(false);
    currentMenuType = optionMenuType;
    for (const QString& panel : PanelPaths()) {
        root.Find(panel).SetActive(false);
    }
    root.Find(kOptionTitle).SetActive(true);

    DisplayTitle panel = DisplayTitle::ButtonMenu;
    if (optionMenuType) {
        for (const MenuBuilder& builder : kMenuBuilders) {
            if (builder.type == *optionMenuType) {
                (this->*builder.build)(optionModalInfo);
                panel = builder.panel;
                break;
            }
        }
    }
    root.Find(PanelPath(panel)).SetActive(true);
}

void OptionMenuCanvasPresenter::ShowOperation(const QString& heading, const QString& text,
                                              qreal menuHeight) {
    Root().Find(kOperationHeading).SetText(heading);
    Root().Find(kOperationText).SetText(text);
    const UiElement menu = Root().Find(kOperationMenu);
    menu.SetSize({menu.Size().width(), menuHeight});
}

void OptionMenuCanvasPresenter::ShowBoard() {
    listEnterButton.SetActive(false);
    Root().Find(kListText).SetActive(false);
    Root().Find(kMenuContent).SetActive(false);
    Root().Find(kBoardContent).SetActive(true);
}

void OptionMenuCanvasPresenter::ShowButtonMenu(const OptionModalInfo& info) {
    if (const auto* layout = std::any_cast<ShowOptionButtonType>(&info.dataObject)) {
        ShowButton(*layout);
    }
}

void OptionMenuCanvasPresenter::ShowRankingDisplay(const OptionModalInfo&) {
    ShowOperation(QStringLiteral("中間発表"),
                  QStringLiteral("中間発表として\r\nランキングをスクリーンに\r\n表示しますか？"),
                  kMenuHeight);
    EnableRunButton(operationYesButton);
}

void OptionMenuCanvasPresenter::ShowBonus(const OptionModalInfo&) {
    const auto next = QuestionAt(CurrentQuestionNum() + 1);
    const bool bonus = next && next->kind == QuestionType::BONUS;
    ShowOperation(QStringLiteral("ボーナス問題"),
                  Internal::BonusText(bonus, next ? next->point : 0), kTallMenuHeight);
}

void OptionMenuCanvasPresenter::ShowSkip(const OptionModalInfo&) {
    ShowOperation(QStringLiteral("最終問題にスキップ"),
                  QStringLiteral("次の問題を最終問題まで\r\nスキップしますか？"), kShortMenuHeight);
    EnableRunButton(operationYesButton);
}

void OptionMenuCanvasPresenter::ShowChance(const OptionModalInfo&) {
    const auto next = QuestionAt(CurrentQuestionNum() + 1);
    const bool chance = next && next->kind == QuestionType::CHANCE;
    const int shown = next ? next->point * Internal::ChancePointScale(currentContentsType) : 0;
    ShowOperation(QStringLiteral("最終問題"), Internal::ChanceText(chance, shown), kTallMenuHeight);
    Root().Find(kSetting).SetActive(true);
    SetLongPressButton(PointStep::Up);
    SetLongPressButton(PointStep::Down);
    chanceQuestionPoint = Internal::InitialChancePoint(currentContentsType, next.get());
    chancePointText = Root().Find(kPointNum);
    chancePointText.SetText(FullWidth(chanceQuestionPoint));
}

void OptionMenuCanvasPresenter::ShowIntroPrize(const OptionModalInfo&) {
    Root().Find(kOptionTitle).SetText(QStringLiteral("賞品紹介"));
    const UiElement content = Root().Find(kMenuContent);
    content.SetActive(true);
    for (UiElement& button : imageButtons) {
        button.Destroy();
    }
    imageButtons.clear();
    const std::vector<std::string> rewards = Rewards();
    for (std::size_t i = 0; i < rewards.size(); ++i) {
        UiElement button = Services().templates.Instantiate(kImageButton, content);
        const int number = static_cast<int>(i) + 1;
        button.Find(kNumberText).SetText(QString::number(number));
        button.Find(kImageButtonImage)
            .SetPicture(JovantaUtility::Base64ToTexture2D(QString::fromStdString(rewards[i])));
        button.Find(kSelectedLine).SetActive(i == 0);
        button.Find(kImageButtonButton).OnPress(this, [this, number] { SelectReward(number); });
        imageButtons.push_back(button);
    }
    rewardNo = 1;
    EnableRunButton(listEnterButton);
}

void OptionMenuCanvasPresenter::ShowTeamRanking(const OptionModalInfo&) {
    ShowBoard();
    const Internal::BoardTexts board = Internal::TeamRankingBoard(
        moderatorModel.GetCurrentTeamQuizNum(), moderatorModel.GetRankingTeamTotal());
    Root().Find(kBoardTitle).SetText(board.title);
    Root().Find(kBoardText1).SetText(board.text1);
    Root().Find(kBoardText2).SetText(board.text2);
    Root().Find(kBoardText3).SetText(board.text3);
}

void OptionMenuCanvasPresenter::ShowAdLib(const OptionModalInfo&) {
    Root().Find(kOptionTitle).SetText(QStringLiteral("アドリブ問題・正解選択"));
    const auto contents = moderatorModel.GetContents();
    const int progress = contents ? contents->progress : 0;
    std::shared_ptr<const Server::DataType::Question> question;
    if (currentContentsType == ContentsType::TEAM_QUIZ) {
        if (const auto code = Utility::ProgressCode::AnyTeamQuizQuestion(progress)) {
            question = moderatorModel.GetTeamQuizQuestion(code->number);
        }
    } else if (const auto code = Utility::ProgressCode::QuizQuestion(progress)) {
        question = moderatorModel.GetQuestion(code->number);
    }
    const UiElement menu = Root().Find(kAdLibButtons);
    for (UiElement& button : adLibButtons) {
        button.Destroy();
    }
    adLibButtons.clear();
    const int choiceCount = question ? static_cast<int>(question->choices.size()) : 0;
    for (int i = 0; i < choiceCount; ++i) {
        UiElement button = Services().templates.Instantiate(kAdLibButton, menu);
        button.Find(kAdLibLetter).SetText(JovantaUtility::ButtonIndexToStr(i, true));
        button.Find(kHiddenText).SetText(JovantaUtility::ButtonIndexToStr(i, false));
        const QString detail =
            QString::fromStdString(question->choices[static_cast<std::size_t>(i)].text);
        const UiElement detailText = button.Find(kAdLibDetail);
        detailText.SetText(detail);
        detailText.SetActive(!detail.isEmpty());
        button.Find(kSelectedLine).SetActive(i == 0);
        button.Find(kAdLibButtonButton).OnPress(this, [this, i] {
            SelectAdLibAnswer(static_cast<Server::Enum::Button>(i));
        });
        adLibButtons.push_back(button);
    }
    adLibAnswer = Server::Enum::Button::A_BUTTON;
    Root()
        .Find(kAdLibText)
        .SetText(choiceCount > 0 ? Internal::AdLibInstruction(choiceCount)
                                 : Internal::AdLibQuestionMissing());
}

void OptionMenuCanvasPresenter::ShowFeaturedGuest(const OptionModalInfo& info) {
    Root().Find(kOptionTitle).SetText(QStringLiteral("注目ゲスト変更"));
    if (const int* guestId = std::any_cast<int>(&info.dataObject)) {
        SetGuestInfo(*guestId);
    }
}

void OptionMenuCanvasPresenter::ShowBingoHistory(const OptionModalInfo&) {
    Root().Find(kOptionTitle).SetText(QStringLiteral("履歴確認"));
    ShowBoard();
    Root().Find(kScrollbar).SetActive(true);
    Root().Find(kSortPanel).SetActive(true);
    SetBingoHistory(false);
}

void OptionMenuCanvasPresenter::ShowParticipants(const OptionModalInfo&) {
    ShowOperation(QStringLiteral("参加ゲスト数表示"),
                  QStringLiteral("参加しているゲストの\r\n総数の表示設定を変更\r\nできます。"),
                  kMenuHeight);
    operationYesButton.SetActive(false);
    operationNoButton.SetActive(false);
    operationShowButton.SetActive(true);
    operationHideButton.SetActive(true);
    Root().Find(kCloseButton).SetActive(true);
    Root().Find(kCountShowImage).SetOpacity(1);
    // The guests taking part in the count; before the server names them, the party's guests.
    const auto contents = moderatorModel.GetContents();
    const std::size_t participants = contents && !contents->joinedGuests.empty()
                                         ? contents->joinedGuests.size()
                                         : moderatorModel.GetGuests().size();
    Root().Find(kCountShowNumber).SetText(QString::number(participants));
    const auto config = moderatorModel.GetPartyConfig();
    const bool totalDisplay = config && config->countShow.totalDisplay;
    operationShowButton.Find(kSelectedLine).SetActive(totalDisplay);
    operationHideButton.Find(kSelectedLine).SetActive(!totalDisplay);
}

void OptionMenuCanvasPresenter::ShowRankingReverse(const OptionModalInfo&) {
    ShowOperation(QStringLiteral("発表順入替"),
                  Internal::RankingReverseText(moderatorModel.GetRankingReverse()),
                  kTallMenuHeight);
}

void OptionMenuCanvasPresenter::ShowButton(ShowOptionButtonType layout) {
    Internal::ButtonMenuFacts facts;
    facts.contents = currentContentsType;
    const int current = CurrentQuestionNum();
    const auto currentQuestion = QuestionAt(current);
    const auto next = QuestionAt(current + 1);
    facts.nextExists = next && !(currentQuestion && currentQuestion->lastQuestion);
    facts.nextIsLast = next && next->lastQuestion;
    const auto questions = moderatorModel.GetQuestions();
    facts.questionCount = questions ? static_cast<int>(questions->size()) : 0;
    facts.hasRankingDisplay = currentContentsType == ContentsType::GROUP_QUIZ
                                  ? !moderatorModel.GetGroupQuizRankingAllDisplay().empty()
                                  : !moderatorModel.GetQuizRankingAllDisplay().empty();
    facts.rewardCount = static_cast<int>(Rewards().size());

    const Internal::ButtonMenuLayout menu = Internal::LayoutButtonMenu(layout, facts);
    const auto paths = OptionButtonPaths();
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const UiElement button = Root().Find(paths[i]);
        const Internal::OptionButtonFace& face = menu.buttons[i];
        button.Find(kOptionButtonTitle).SetText(face.title);
        const UiElement text = button.Find(kOptionButtonText);
        text.SetText(face.text);
        text.SetActive(face.textShown);
        button.SetActive(face.shown);
    }
    Root().Find(kMenu2).SetActive(menu.menu2Shown);
    const UiElement explanation = Root().Find(kMenu1Explanation);
    explanation.SetActive(menu.explanationShown);
    if (menu.explanation) {
        explanation.SetText(*menu.explanation);
    }
}

void OptionMenuCanvasPresenter::EnableRunButton(const UiElement& button) {
    const bool usable = IsWaitingModerator();
    button.SetInteractable(usable);
    button.SetImage(usable ? kNormalSprite : kDisabledSprite);
}

void OptionMenuCanvasPresenter::SetLongPressButton(PointStep step) {
    const bool up = step == PointStep::Up;
    // A display built again on the same overlay keeps the wiring of the first.
    bool& wired = up ? m_upWired : m_downWired;
    if (std::exchange(wired, true)) {
        return;
    }
    const UiElement button = Root().Find(up ? kUpButton : kDownButton);
    Ui::ButtonController& controller = up ? m_upButton : m_downButton;
    button.OnPressDown(this, [this, &controller, up] {
        m_holdStepped = false;
        controller.PressButton([this](bool addNum) { ChangePointNum(addNum); }, up);
    });
    button.OnRelease(this, [this, &controller] {
        m_holdStepped = controller.IsRepeating();
        controller.ReleaseButton();
    });
}

// ---- Commands ----------------------------------------------------------------------------

void OptionMenuCanvasPresenter::SetGuestInfo(int guestId) {
    const auto guest = moderatorModel.GetGuest(guestId);
    if (!guest) {
        qCWarning(Internal::lcScreens) << "option menu: no guest" << guestId;
        return;
    }
    Root().Find(kConfirmationText).SetText(Internal::FeaturedGuestText(*guest));
}

void OptionMenuCanvasPresenter::SetBingoHistory(bool sortAsc) {
    Root()
        .Find(kOrderButtonText)
        .SetText(sortAsc ? QStringLiteral("昇順") : QStringLiteral("降順"));
    const auto bingo = moderatorModel.GetBingoResult();
    const Internal::BoardTexts board =
        Internal::BingoHistoryBoard(bingo ? bingo->result : std::vector<int>{}, sortAsc);
    Root().Find(kBoardTitle).SetText(board.title);
    Root().Find(kBoardText1).SetText(board.text1);
    Root().Find(kBoardText2).SetText(board.text2);
    Root().Find(kBoardText3).SetText(board.text3);
    Steps().Start(JovantaUtility::ScrollPositionChange(Root().Find(kMenuScroll), 1));
}

void OptionMenuCanvasPresenter::MoveSelectedLine(const std::vector<UiElement>& buttons,
                                                 const QString& childPath, const QString& value) {
    for (const UiElement& button : buttons) {
        button.Find(kSelectedLine).SetActive(button.Find(childPath).Text() == value);
    }
}

void OptionMenuCanvasPresenter::SelectAdLibAnswer(Server::Enum::Button button) {
    const std::string_view letter = Server::Enum::EnumUtils::GetDescription(button);
    MoveSelectedLine(adLibButtons, kHiddenText, ToQString(letter));
    adLibAnswer = button;
}

void OptionMenuCanvasPresenter::SetAdLibAnswer() {
    moderatorModel.EditAnswer(adLibAnswer);
}

void OptionMenuCanvasPresenter::ChangeBonusSetting(bool activate) {
    const int index = IsQuizOrGroupQuiz(currentContentsType) ? CurrentQuestionNum() : 0;
    moderatorModel.EditQuestion(index, activate ? kBonusPoint : kNormalPoint, std::nullopt,
                                std::nullopt,
                                activate ? QuestionType::BONUS : QuestionType::NORMAL);
}

void OptionMenuCanvasPresenter::ChangeChanceSetting(bool activate) {
    const QuestionType kind = activate ? QuestionType::CHANCE : QuestionType::NORMAL;
    switch (currentContentsType) {
    case ContentsType::TEAM_QUIZ:
        moderatorModel.EditTeamQuestion(moderatorModel.GetCurrentTeamQuizNum(),
                                        activate ? chanceQuestionPoint : kTeamNormalPoint,
                                        std::nullopt, kind);
        break;
    case ContentsType::GROUP_QUIZ:
        moderatorModel.EditQuestion(moderatorModel.GetCurrentGroupQuizNum(),
                                    activate ? chanceQuestionPoint /
                                                   Internal::ChancePointScale(currentContentsType)
                                             : kNormalPoint,
                                    std::nullopt, std::nullopt, kind);
        break;
    case ContentsType::QUIZ:
        moderatorModel.EditQuestion(moderatorModel.GetCurrentQuizNum(),
                                    activate ? chanceQuestionPoint : kNormalPoint, std::nullopt,
                                    std::nullopt, kind);
        break;
    default:
        break;
    }
}

void OptionMenuCanvasPresenter::ChangeRankingReverse() {
    moderatorModel.EditRankingReverse(!moderatorModel.GetRankingReverse());
}

void OptionMenuCanvasPresenter::ChangePointNum(bool addNum) {
    chanceQuestionPoint =
        Internal::StepChancePoint(currentContentsType, chanceQuestionPoint, addNum);
    chancePointText.SetText(FullWidth(chanceQuestionPoint));
}

void OptionMenuCanvasPresenter::SelectReward(int no) {
    MoveSelectedLine(imageButtons, kNumberText, QString::number(no));
    rewardNo = no;
}

void OptionMenuCanvasPresenter::IntroduceRewards() {
    moderatorModel.MngContents(currentContentsType, ContentsOperationType::PRIZE_DISPLAY,
                               std::nullopt, std::nullopt, rewardNo);
}

void OptionMenuCanvasPresenter::ShowParticipantsNum(bool activate) {
    moderatorModel.EditCountShow(activate);
    operationShowButton.Find(kSelectedLine).SetActive(activate);
    operationHideButton.Find(kSelectedLine).SetActive(!activate);
}

// ---- Presses -----------------------------------------------------------------------------

void OptionMenuCanvasPresenter::OpenRankingList() {
    ChangeCanvas(ViewTitle::OptionList, this, OptionModalInfo{OptionMenuType::LIST_RANKING, {}});
}

void OptionMenuCanvasPresenter::OpenIndividualAward() {
    ChangeCanvas(ViewTitle::OptionList, this,
                 OptionModalInfo{OptionMenuType::INDIVIDUAL_AWARD, {}});
}

void OptionMenuCanvasPresenter::OpenTeamRanking() {
    ChangeCanvas(ViewTitle::OptionMenu, this, OptionModalInfo{OptionMenuType::TEAM_RANKING, {}});
}

void OptionMenuCanvasPresenter::OpenRankingDisplay() {
    ChangeOptionDisplay(OptionMenuType::RANKING_DISPLAY);
}

void OptionMenuCanvasPresenter::OpenBonus() {
    ChangeOptionDisplay(OptionMenuType::BONUS);
}

void OptionMenuCanvasPresenter::OpenChance() {
    ChangeOptionDisplay(OptionMenuType::CHANCE);
}

void OptionMenuCanvasPresenter::OpenSkip() {
    ChangeOptionDisplay(OptionMenuType::SKIP);
}

void OptionMenuCanvasPresenter::OpenIntroPrize() {
    ChangeOptionDisplay(OptionMenuType::INTRO_PRIZE);
}

void OptionMenuCanvasPresenter::OpenRankingReverse() {
    ChangeOptionDisplay(OptionMenuType::RANKING_REVERSE);
}

void OptionMenuCanvasPresenter::Yes() {
    switch (currentMenuType.value_or(OptionMenuType::NONE)) {
    case OptionMenuType::RANKING_DISPLAY:
        if (IsQuizOrGroupQuiz(currentContentsType)) {
            moderatorModel.MngContents(currentContentsType, ContentsOperationType::RANKING_DISPLAY,
                                       -1);
        }
        break;
    case OptionMenuType::BONUS:
        ChangeBonusSetting(true);
        break;
    case OptionMenuType::SKIP:
        moderatorModel.MngContents(currentContentsType, ContentsOperationType::SKIP_LAST_QUESTION);
        break;
    case OptionMenuType::CHANCE:
        ChangeChanceSetting(true);
        break;
    case OptionMenuType::RANKING_REVERSE:
        ChangeRankingReverse();
        break;
    default:
        break;
    }
    Close();
}

void OptionMenuCanvasPresenter::No() {
    switch (currentMenuType.value_or(OptionMenuType::NONE)) {
    case OptionMenuType::CHANCE:
        ChangeChanceSetting(false);
        break;
    case OptionMenuType::BONUS:
        ChangeBonusSetting(false);
        break;
    default:
        break;
    }
    Close();
}

void OptionMenuCanvasPresenter::Show() {
    switch (currentMenuType.value_or(OptionMenuType::NONE)) {
    case OptionMenuType::SHOW_PARTICIPANTS_NUM:
        ShowParticipantsNum(true);
        break;
    case OptionMenuType::INTRO_PRIZE:
        IntroduceRewards();
        Close();
        break;
    default:
        Close();
        break;
    }
}

void OptionMenuCanvasPresenter::Hide() {
    ShowParticipantsNum(false);
}

void OptionMenuCanvasPresenter::PointUp() {
    if (!std::exchange(m_holdStepped, false)) {
        ChangePointNum(true);
    }
}

void OptionMenuCanvasPresenter::PointDown() {
    if (!std::exchange(m_holdStepped, false)) {
        ChangePointNum(false);
    }
}

void OptionMenuCanvasPresenter::Decide() {
    // Without the question's choices there is no answer to send: an arbitrary letter would be
    // scored as the correct one.
    if (!adLibButtons.empty()) {
        SetAdLibAnswer();
    }
    switch (currentContentsType) {
    case ContentsType::QUIZ:
        AdLibModalOpened::quiz = false;
        break;
    case ContentsType::GROUP_QUIZ:
        AdLibModalOpened::groupQuiz = false;
        break;
    case ContentsType::TEAM_QUIZ:
        AdLibModalOpened::teamQuiz = false;
        break;
    default:
        break;
    }
    Close();
}

void OptionMenuCanvasPresenter::TurnToAscending() {
    SetBingoHistory(true);
}

void OptionMenuCanvasPresenter::TurnToDescending() {
    SetBingoHistory(false);
}

void OptionMenuCanvasPresenter::Close() {
    CloseCanvas(this);
}

void OptionMenuCanvasPresenter::ChangeCanvas(ViewTitle nextCanvas,
                                             ScreenTransition::GameBaseView* currentCanvas,
                                             std::any data) {
    CloseCanvas(currentCanvas);
    Manager().SwitchState(nextCanvas, std::move(data));
}

void OptionMenuCanvasPresenter::CloseCanvas(ScreenTransition::GameBaseView* view) {
    Manager().SelectViewDelete(view);
}

// ---- Model reads -------------------------------------------------------------------------

ContentsType OptionMenuCanvasPresenter::ReadContentsType() const {
    const auto contents = moderatorModel.GetContents();
    return contents ? contents->currentType : currentContentsType;
}

int OptionMenuCanvasPresenter::CurrentQuestionNum() const {
    switch (currentContentsType) {
    case ContentsType::TEAM_QUIZ:
        return moderatorModel.GetCurrentTeamQuizNum();
    case ContentsType::GROUP_QUIZ:
        return moderatorModel.GetCurrentGroupQuizNum();
    default:
        return moderatorModel.GetCurrentQuizNum();
    }
}

std::shared_ptr<const Server::DataType::Question>
OptionMenuCanvasPresenter::QuestionAt(int number) const {
    return currentContentsType == ContentsType::TEAM_QUIZ
               ? moderatorModel.GetTeamQuizQuestion(number)
               : moderatorModel.GetQuestion(number);
}

std::vector<std::string> OptionMenuCanvasPresenter::Rewards() const {
    if (currentContentsType == ContentsType::TEAM_QUIZ) {
        const auto teamQuiz = moderatorModel.GetTeamQuiz();
        return teamQuiz ? teamQuiz->rewards : std::vector<std::string>{};
    }
    const auto quiz = moderatorModel.GetQuiz();
    return quiz ? quiz->rewards : std::vector<std::string>{};
}

bool OptionMenuCanvasPresenter::IsWaitingModerator() const {
    const auto contents = moderatorModel.GetContents();
    return contents && contents->status == ContentsStatus::WAIT_MODERATOR;
}

} // namespace Jovanta::Presenter
