/*
 * Runs the bingo screen on top of the shared content presenter. A contents record is turned into
 * message lines and button pages picked by its progress number, while the second stage only lights
 * the buttons. In the other direction, label presses pass a guard and go to the model as contents
 * operations. StartContent has to look the buttons up before the other steps can use them.
 */
#include "jovanta/screens/content/BingoCanvasPresenter.h"

#include "jovanta/scripts/BingoController.h"

namespace Jovanta::Presenter {

using Server::Enum::ContentsOperationType;
using Server::Enum::ContentsStatus;
using Server::Enum::ContentsType;
using Utility::ButtonInfo;
using Utility::Enum::AutoTransitionType;
using Utility::Enum::ContentsActionType;
using View::BingoController;

namespace {

// The step the draws come back to: a repeat of it is a new round and is shown again.
constexpr int kReadyAgainProgress = 20;

} // namespace

// The message pages are made from m_lines, so the class must declare m_lines ahead of
// m_messagePages, because members are initialised in declaration order.
BingoCanvasPresenter::BingoCanvasPresenter(ScreenTransition::GameViewManager& manager)
    : ContentCanvasPresenter(manager, ContentsType::BINGO, RowFactory::kAllKinds),
      m_lines(Rows(), Starter(false)), m_messagePages(m_lines.Pages(Starter(false))),
      // Bingo's button pages go on without resetting the button.
      m_optionPages(
          AutoTransitionType::OPTION_BUTTON,
          [this](const ButtonInfo& info) {
              SetTimedOptionButton(optionButton, info, Starter(false));
          },
          {}, Starter(false)),
      // Only the pauses of the effect list act; the buttons light through ActivateButton.
      m_effectPages(
          AutoTransitionType::EFFECT_BUTTON, [](const ButtonInfo&) {}, {}, Starter(false)),
      m_nextPages(
          AutoTransitionType::NEXT_BUTTON,
          [this](const ButtonInfo& info) {
              // A page without a text clears the caption instead of keeping the one before it.
              nextButton.SetLabel(QString::fromStdString(info.text1().value_or(std::string())));
          },
          {}, Starter(false)) {
    // Opening the history sends no contents operation from here, so it skips the guard and works
    // whatever the contents status is.
    OnLabel(kHistoryLabel, [this] { OpenOptionTarget(); });
    OnLabel(kStartLabel,
            [this] { GuardedPress(kDrawGuardSeconds, &BingoCanvasPresenter::BingoStartButton); });
    // Unlike the quiz screens, "次へ" keeps the record rendered last.
    OnLabel(kNextLabel,
            [this] { GuardedPress(kDrawGuardSeconds, &BingoCanvasPresenter::NextButton); });
    OnLabel(kAppealLabel, [this] {
        GuardedPress(kAppealGuardSeconds, &BingoCanvasPresenter::BingoAppealButton);
    });
    OnLabel(kSuperBingoLabel,
            [this] { GuardedPress(kDrawGuardSeconds, &BingoCanvasPresenter::SuperBingoButton); });
}

const ScreenTransition::ElementTable& BingoCanvasPresenter::Elements() {
    // A single table serves all calls, which lets ElementTables keep its address.
    static const ScreenTransition::ElementTable table =
        ScreenElements(ScreenTransition::ViewTitle::Bingo,
                       {kAppealButton, kOptionButton, kSuperBingoButton, kNextButton,
                        kNextButton + QStringLiteral("/Text")},
                       {kHistoryLabel, kAppealLabel, kSuperBingoLabel});
    return table;
}

void BingoCanvasPresenter::StartContent() {
    const Platform::UiElement& root = Root();
    optionButton = ContentButton(root.Find(kOptionButton));
    bingoAppealButton = ContentButton(root.Find(kAppealButton));
    superBingoButton = ContentButton(root.Find(kSuperBingoButton));
    nextButton = ContentButton(root.Find(kNextButton));
    // Must follow the lookups, as it acts on the button elements just assigned.
    SetActiveUI(false);
}

bool BingoCanvasPresenter::SkipsRebuild(const Server::DataType::Contents& c) const {
    // The null test comes first because the progress is read through previousContents. With a
    // previous progress of 21, a repeated record is skipped; with 20 the same repeat is rebuilt.
    // Second-stage records are skipped in either case.
    const bool repeated =
        previousContents && previousContents->progress != kReadyAgainProgress && RepeatsPrevious(c);
    return IsSecondStage(c.status) || repeated;
}

void BingoCanvasPresenter::SetContentMessage(const Utility::ContentsMessageList& lines) {
    m_messagePages.Walk(lines);
}

void BingoCanvasPresenter::SetButtons(const Server::DataType::Contents& c) {
    // Everything here follows from the progress number alone. Visibility is settled first, then
    // the three page lists are walked.
    SetAction(BingoController::GetContentsAction(c.progress));
    m_optionPages.Walk(BingoController::GetOptionButtonInfo(c.progress));
    m_effectPages.Walk(BingoController::GetEffectButtonInfo(c.progress));
    m_nextPages.Walk(BingoController::GetNextButtonInfo(c.progress));
}

void BingoCanvasPresenter::SecondStage(const Server::DataType::Contents&) {
    ActivateButton();
}

void BingoCanvasPresenter::InitContent() {
    // Resets the lines and all four buttons but makes no visibility call; showing and hiding is
    // left to SetAction.
    m_lines.Clear();
    optionButton.Init();
    bingoAppealButton.Init();
    superBingoButton.Init();
    nextButton.Init();
}

void BingoCanvasPresenter::SetActiveUI(bool showUi) {
    // The next button is left out on purpose of this switch's scope: its visibility does not
    // follow the action.
    bingoAppealButton.Element().SetActive(showUi);
    optionButton.Element().SetActive(showUi);
    superBingoButton.Element().SetActive(showUi);
}

void BingoCanvasPresenter::SetAction(ContentsActionType action) {
    // Any other action leaves the buttons as they are, so a group shown by ACTION2 stays until an
    // ACTION1 arrives.
    if (action == ContentsActionType::ACTION2) {
        SetActiveUI(true);
    } else if (action == ContentsActionType::ACTION1) {
        SetActiveUI(false);
    }
}

void BingoCanvasPresenter::ActivateButton() {
    // The option button is not lit here, since its own pages set it through SetTimedOptionButton.
    nextButton.Activate(ContentButton::kImportantImage);
    bingoAppealButton.Activate(ContentButton::kNormalImage);
    superBingoButton.Activate(ContentButton::kImportantImage);
}

void BingoCanvasPresenter::GuardedPress(double guardSeconds, void (BingoCanvasPresenter::*send)()) {
    const auto c = CurrentContents();
    // A press is dropped without notice while the guard is closed, when there is no current
    // record, or when the contents are not waiting for the moderator. The record is tested before
    // its status is read.
    if (!Guard().IsOpen() || !c || c->status != ContentsStatus::WAIT_MODERATOR) {
        return;
    }
    // Closed before sending, so a second press cannot slip in during the send. The start, next,
    // appeal and super bingo buttons share this guard, and a press on one holds back the others
    // too.
    Guard().Close(guardSeconds);
    (this->*send)();
}

void BingoCanvasPresenter::BingoStartButton() {
    // The request is a lambda holding this, so the presenter must still exist when SendContents
    // runs it.
    SendContents(QStringLiteral("操作"), [this] {
        return moderatorModel.MngContents(std::nullopt, ContentsOperationType::BINGO_START, -1);
    });
}

void BingoCanvasPresenter::BingoAppealButton() {
    SendContents(QStringLiteral("ビンゴアピール"), [this] {
        return moderatorModel.MngContents(std::nullopt, ContentsOperationType::BINGO_APPEAL, -1);
    });
}

void BingoCanvasPresenter::SuperBingoButton() {
    SendContents(QStringLiteral("操作"), [this] {
        return moderatorModel.MngContents(std::nullopt, ContentsOperationType::SUPER_BINGO_START,
                                          -1);
    });
}

} // namespace Jovanta::Presenter
