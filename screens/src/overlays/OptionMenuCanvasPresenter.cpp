/*
 * Drives the option menu: it shows the panel that belongs to a menu type and turns button texts
 * into actions. Data reaches ChangeOptionDisplay through ReceiveAdditionData or through an Open
 * method, and the type it stores in currentMenuType later tells Yes, No, Show and AfterBaseUpdate
 * what to act on. Presses run from OnButtonPressed through ButtonControl to the method listed for
 * the text, which works on the objects in m_panels, redraws this menu, or closes it and switches
 * to another view. Contents notifications only raise a flag, which the next update consumes.
 */
#include "jovanta/screens/overlays/OptionMenuCanvasPresenter.h"

#include "internal/OptionMenuPanels.h"
#include "internal/OptionMenuPaths.h"
#include "internal/ScreensLog.h"
#include "jovanta/model/ModeratorModel.h"
#include "jovanta/shell/GameViewManager.h"

namespace Jovanta::Presenter {

using namespace Internal::OptionMenuPaths;
using Internal::OptionMenuPanels;
using Platform::UiElement;
using ScreenTransition::ViewTitle;
using Server::Enum::ContentsType;
using Utility::OptionModalInfo;
using Utility::Enum::DisplayTitle;
using Utility::Enum::OptionMenuType;
using PointStep = Internal::ChanceMenu::PointStep;

namespace {

/// The panel a menu is shown on, and what draws it.
struct MenuBuilder {
    OptionMenuType type;
    DisplayTitle panel;
    void (*build)(OptionMenuPanels&, const OptionModalInfo&);
};

// ChangeOptionDisplay uses the first entry whose type matches, so a type should appear once.
// Several types share one panel, which is why the shared panels are reset before a builder runs.
// The lambdas capture nothing, as the plain function pointer requires, and get all they need as
// arguments.
const MenuBuilder kMenuBuilders[] = {
    {OptionMenuType::BUTTON, DisplayTitle::ButtonMenu,
     [](OptionMenuPanels& p, const OptionModalInfo& info) {
         // The pointer form of any_cast gives null for any other payload type. The layout call is
         // then skipped, yet the button menu panel is still activated by ChangeOptionDisplay.
         if (const auto* layout =
                 std::any_cast<Utility::Enum::ShowOptionButtonType>(&info.dataObject)) {
             p.buttonMenu.Show(*layout);
         }
     }},
    {OptionMenuType::RANKING_DISPLAY, DisplayTitle::Operation,
     [](OptionMenuPanels& p, const OptionModalInfo&) {
         p.operations.ShowRankingDisplay();
     }},
    {OptionMenuType::BONUS, DisplayTitle::Operation,
     [](OptionMenuPanels& p, const OptionModalInfo&) {
         p.operations.ShowBonus();
     }},
    {OptionMenuType::SKIP, DisplayTitle::Operation,
     [](OptionMenuPanels& p, const OptionModalInfo&) {
         p.operations.ShowSkip();
     }},
    {OptionMenuType::CHANCE, DisplayTitle::Operation,
     [](OptionMenuPanels& p, const OptionModalInfo&) {
         p.chance.Show();
     }},
    {OptionMenuType::INTRO_PRIZE, DisplayTitle::ButtonList,
     [](OptionMenuPanels& p, const OptionModalInfo&) {
         p.prizes.Show();
     }},
    {OptionMenuType::TEAM_RANKING, DisplayTitle::ButtonList,
     [](OptionMenuPanels& p, const OptionModalInfo&) {
         p.boards.ShowTeamRanking();
     }},
    {OptionMenuType::AD_LIB, DisplayTitle::AdLibMenu,
     [](OptionMenuPanels& p, const OptionModalInfo&) {
         p.adLib.Show();
     }},
    {OptionMenuType::FEATURED_GUEST_CFM, DisplayTitle::Confirmation,
     [](OptionMenuPanels& p, const OptionModalInfo& info) {
         p.featuredGuest.Show(info);
     }},
    {OptionMenuType::BINGO_HISTORY, DisplayTitle::ButtonList,
     [](OptionMenuPanels& p, const OptionModalInfo&) {
         p.boards.ShowBingoHistory();
     }},
    {OptionMenuType::SHOW_PARTICIPANTS_NUM, DisplayTitle::Operation,
     [](OptionMenuPanels& p, const OptionModalInfo&) {
         p.participants.Show();
     }},
    {OptionMenuType::RANKING_REVERSE, DisplayTitle::Operation,
     [](OptionMenuPanels& p, const OptionModalInfo&) {
         p.operations.ShowRankingReverse();
     }},
};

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
// clang-format on

const ScreenTransition::ElementTable& OptionMenuCanvasPresenter::Elements() {
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid and later calls cost nothing.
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

// The base is constructed before m_panels, whose arguments already call member functions such as
// Root() and Steps().
OptionMenuCanvasPresenter::OptionMenuCanvasPresenter(ScreenTransition::GameViewManager& manager,
                                                     AdLibMarks& adLibMarks)
    : GameBaseView(manager),
      m_panels(std::make_unique<OptionMenuPanels>(this, Root(), moderatorModel,
                                                  manager.Services().templates,
                                                  manager.Services().loop, Steps(), adLibMarks)) {}

// Defined here, where OptionMenuPanels is a complete type, because the unique_ptr must be able to
// destroy it.
OptionMenuCanvasPresenter::~OptionMenuCanvasPresenter() = default;

void OptionMenuCanvasPresenter::SetSubscribe() {
    // Values of false are ignored. The callback touches no button itself; it leaves that to the
    // next AfterBaseUpdate.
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
    // exchange reads and clears the flag in one step, so several notifications before an update
    // lead to one check, and one that arrives later is kept for the next update. It runs first, so
    // the request is used up even when no menu type is set.
    if (!checkContentsInfo.exchange(false) || !currentMenuType) {
        return;
    }
    // Only these three menus have a run button to enable: the first two use the Yes button of the
    // operation panel, the prize menu uses the enter button of the list. For other types the
    // notification has no effect.
    switch (*currentMenuType) {
    case OptionMenuType::RANKING_DISPLAY:
    case OptionMenuType::SKIP:
        Internal::EnableRunButton(m_panels->operation.YesButton(), m_panels->content);
        break;
    case OptionMenuType::INTRO_PRIZE:
        Internal::EnableRunButton(m_panels->buttonList.EnterButton(), m_panels->content);
        break;
    default:
        break;
    }
}

// A payload of another type is ignored and leaves the current menu as it is. The pointer refers
// into data, so it is used only within this call.
void OptionMenuCanvasPresenter::ReceiveAdditionData(const std::any& data) {
    if (const auto* info = std::any_cast<OptionModalInfo>(&data)) {
        ChangeOptionDisplay(info->optionMenuType, *info);
    }
}

void OptionMenuCanvasPresenter::OnButtonPressed(const UiElement& button) {
    // The text of a title child takes precedence; a button without one is identified by its own
    // label.
    const UiElement title = button.Find(kOptionButtonTitle);
    ButtonControl(title.IsValid() ? title.Text() : button.Label());
}

void OptionMenuCanvasPresenter::ButtonControl(const QString& label) {
    for (const LabelAction& entry : kLabelActions) {
        // The whole text must match, so 個人発表 does not catch 個人発表／順位確認 and the order of those
        // entries is free. Changing a button's text without changing the table leaves the press
        // with nothing but a log line.
        if (label == QString::fromUtf16(entry.label)) {
            (this->*entry.action)();
            return;
        }
    }
    qCDebug(Internal::lcScreens) << "option menu: no action for" << label;
}

// This and the next three getters keep no copy: each asks the panel object, so the answer is its
// state at the moment of the call.
ContentsType OptionMenuCanvasPresenter::CurrentContentsType() const {
    return m_panels->content.Type();
}

int OptionMenuCanvasPresenter::ChanceQuestionPoint() const {
    return m_panels->chance.Point();
}

Server::Enum::Button OptionMenuCanvasPresenter::AdLibAnswer() const {
    return m_panels->adLib.Answer();
}

int OptionMenuCanvasPresenter::RewardNo() const {
    return m_panels->prizes.RewardNo();
}

// ---- Display ------------------------------------------------------------------------------

void OptionMenuCanvasPresenter::ChangeOptionDisplay(std::optional<OptionMenuType> optionMenuType,
                                                    const OptionModalInfo& optionModalInfo) {
    const UiElement& root = Root();
    // Refreshed ahead of the builders, so one that reads the content sees the new state.
    m_panels->content.Refresh();
    root.Find(kOptionTitle).SetText(QStringLiteral("オプション"));
    // Six menu types draw on the operation panel and three on the button list. Both are cleared
    // before building, since a reset afterwards would wipe out what the builder had set up.
    m_panels->operation.Reset();
    m_panels->buttonList.Reset();
    // Set even when the type is empty; Yes, No and Show then treat it as NONE and just close.
    currentMenuType = optionMenuType;
    for (const QString& panel : PanelPaths()) {
        // All panels are switched off first and one is switched on at the end, so going from one
        // menu to another in place does not leave the old panel showing.
        root.Find(panel).SetActive(false);
    }
    root.Find(kOptionTitle).SetActive(true);

    // Remains the choice for an empty type or one without a builder; the button menu panel is then
    // shown without being drawn anew here.
    DisplayTitle panel = DisplayTitle::ButtonMenu;
    if (optionMenuType) {
        for (const MenuBuilder& builder : kMenuBuilders) {
            if (builder.type == *optionMenuType) {
                // Runs while the panel is still inactive; it is activated only after the builder
                // has returned.
                builder.build(*m_panels, optionModalInfo);
                panel = builder.panel;
                break;
            }
        }
    }
    root.Find(PanelPath(panel)).SetActive(true);
}

// ---- Presses -----------------------------------------------------------------------------

void OptionMenuCanvasPresenter::OpenRankingList() {
    // Leaves this menu: the list is a view of its own, and the type in the payload tells it which
    // list to show.
    ChangeCanvas(ViewTitle::OptionList, this, OptionModalInfo{OptionMenuType::LIST_RANKING, {}});
}

void OptionMenuCanvasPresenter::OpenIndividualAward() {
    ChangeCanvas(ViewTitle::OptionList, this,
                 OptionModalInfo{OptionMenuType::INDIVIDUAL_AWARD, {}});
}

void OptionMenuCanvasPresenter::OpenTeamRanking() {
    // Goes to the same kind of view as this one, but by closing this menu and switching state, not
    // by redrawing in place.
    ChangeCanvas(ViewTitle::OptionMenu, this, OptionModalInfo{OptionMenuType::TEAM_RANKING, {}});
}

void OptionMenuCanvasPresenter::OpenRankingDisplay() {
    // This and the following Open methods redraw the open menu without passing any info. That
    // suits their types, whose builders ignore it; a type that reads it, such as
    // FEATURED_GUEST_CFM, needs the payload.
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
    // One button serves several menus, so the stored type picks the action. A new menu with a Yes
    // button needs a case here, or the press only closes it.
    switch (currentMenuType.value_or(OptionMenuType::NONE)) {
    case OptionMenuType::RANKING_DISPLAY:
        m_panels->operations.DisplayRanking();
        break;
    case OptionMenuType::BONUS:
        m_panels->operations.ChangeBonusSetting(true);
        break;
    case OptionMenuType::SKIP:
        m_panels->operations.SkipToLastQuestion();
        break;
    case OptionMenuType::CHANCE:
        m_panels->chance.ChangeChanceSetting(true);
        break;
    case OptionMenuType::RANKING_REVERSE:
        m_panels->operations.ChangeRankingReverse();
        break;
    default:
        break;
    }
    // Comes after the action, because it hands this view, which owns m_panels, to the manager for
    // removal.
    Close();
}

void OptionMenuCanvasPresenter::No() {
    // Only the chance and bonus menus have a setting to pass false to; for the others, No closes
    // the menu and changes nothing.
    switch (currentMenuType.value_or(OptionMenuType::NONE)) {
    case OptionMenuType::CHANCE:
        m_panels->chance.ChangeChanceSetting(false);
        break;
    case OptionMenuType::BONUS:
        m_panels->operations.ChangeBonusSetting(false);
        break;
    default:
        break;
    }
    Close();
}

void OptionMenuCanvasPresenter::Show() {
    switch (currentMenuType.value_or(OptionMenuType::NONE)) {
    case OptionMenuType::SHOW_PARTICIPANTS_NUM:
        // The one case that does not close, so the menu stays open for a press on Hide.
        m_panels->participants.ShowParticipantsNum(true);
        break;
    case OptionMenuType::INTRO_PRIZE:
        // The prizes are introduced first, while the panel object and its selection are still in
        // place.
        m_panels->prizes.IntroduceRewards();
        Close();
        break;
    default:
        Close();
        break;
    }
}

void OptionMenuCanvasPresenter::Hide() {
    // Does not look at the menu type and leaves the menu open, as the counterpart of the
    // participants case in Show.
    m_panels->participants.ShowParticipantsNum(false);
}

void OptionMenuCanvasPresenter::PointUp() {
    // Each press is one step up on the chance object, the same one ChanceQuestionPoint reads. The
    // menu stays open, so presses can be repeated before Yes or No.
    m_panels->chance.Tap(PointStep::Up);
}

void OptionMenuCanvasPresenter::PointDown() {
    m_panels->chance.Tap(PointStep::Down);
}

void OptionMenuCanvasPresenter::Decide() {
    // Goes to the ad-lib object whatever the current type is, so the 決定 text must stay reserved
    // for that menu.
    m_panels->adLib.Decide();
    Close();
}

void OptionMenuCanvasPresenter::TurnToAscending() {
    // The argument is true for ascending and false for descending: a press on 降順 arrives here and
    // passes true. The menu stays open.
    m_panels->boards.SetBingoHistory(true);
}

void OptionMenuCanvasPresenter::TurnToDescending() {
    m_panels->boards.SetBingoHistory(false);
}

void OptionMenuCanvasPresenter::Close() {
    CloseCanvas(this);
}

void OptionMenuCanvasPresenter::ChangeCanvas(ViewTitle nextCanvas,
                                             ScreenTransition::GameBaseView* currentCanvas,
                                             std::any data) {
    // The current view is handed over before the switch is requested. The payload is taken by
    // value and moved on, so it does not depend on the closed view.
    CloseCanvas(currentCanvas);
    Manager().SwitchState(nextCanvas, std::move(data));
}

void OptionMenuCanvasPresenter::CloseCanvas(ScreenTransition::GameBaseView* view) {
    // The view is not deleted here; its removal is left to the manager, and every way of closing
    // this menu passes through this call.
    Manager().SelectViewDelete(view);
}

} // namespace Jovanta::Presenter
