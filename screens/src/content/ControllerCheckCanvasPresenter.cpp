/*
 * Shows how many responses the controller check has counted against the number of guests, and lets
 * the moderator go on once the server waits. The count is refreshed from each record that reaches
 * EveryRecord, even if no rebuild follows, while the total is fetched once by a step started at
 * opening. The action belonging to the progress decides whether the counts with the option button
 * or the next button are visible, and the second stage lights the next button.
 */
#include "jovanta/screens/content/ControllerCheckCanvasPresenter.h"

#include "jovanta/platform/ResultAwaiter.h"
#include "jovanta/scripts/ControllerCheckController.h"
#include "jovanta/shell/GameViewManager.h"

#include <algorithm>

namespace Jovanta::Presenter {

using Error::ErrorCode;
using Server::Enum::ContentsOperationType;
using Server::Enum::ContentsStatus;
using Server::Enum::ContentsType;
using Utility::ButtonInfo;
using Utility::Enum::AutoTransitionType;
using Utility::Enum::ContentsActionType;
using View::ControllerCheckController;

// All steps here use the unlisted starter and no pages are registered, so ResetCoroutine has
// nothing of this screen to cancel or rewind.
ControllerCheckCanvasPresenter::ControllerCheckCanvasPresenter(
    ScreenTransition::GameViewManager& manager)
    : ContentCanvasPresenter(manager, ContentsType::CONTROLLER_CHECK, RowFactory::kAllKinds),
      m_lines(Rows()), m_messagePages(m_lines.Pages(Starter(false))),
      m_optionPages(
          AutoTransitionType::OPTION_BUTTON,
          [this](const ButtonInfo& info) {
              SetTimedOptionButton(optionButton, info, Starter(false));
          },
          [this] { optionButton.Init(); }, Starter(false)) {
    OnLabel(kStartLabel, [this] { PressStart(); });
    OnLabel(kDetailsLabel, [this] { OpenOptionTarget(); });
}

const ScreenTransition::ElementTable& ControllerCheckCanvasPresenter::Elements() {
    static const ScreenTransition::ElementTable table =
        ScreenElements(ScreenTransition::ViewTitle::ControllerCheck,
                       {kNumberBox, kNumberText, kTotalNumText, kOptionButton, kNextButton},
                       {kStartLabel, kDetailsLabel});
    return table;
}

void ControllerCheckCanvasPresenter::StartContent() {
    const Platform::UiElement& root = Root();
    numberBox = root.Find(kNumberBox);
    totalNumText = root.Find(kTotalNumText);
    optionButton = ContentButton(root.Find(kOptionButton));
    nextButton = ContentButton(root.Find(kNextButton));
    SetActiveUI(false);
    // The counts are still hidden at this point; the total is written into its text whenever the
    // answer arrives, visible or not.
    StartStep(SetControllerTotalNum());
}

ContentCanvasPresenter::Flow
ControllerCheckCanvasPresenter::EveryRecord(const Server::DataType::Contents& c,
                                            bool firstResetContent) {
    // KILL ends the screen only after the first build. Flow::End then keeps the stopped content
    // from being drawn again.
    if (!firstResetContent && c.operationType == ContentsOperationType::KILL) {
        ShowError(ErrorCode::MO_10010,
                  [this] { Manager().SwitchState(ScreenTransition::ViewTitle::MainMenu); });
        return Flow::End;
    }
    SetInputControllerNum(c);
    return Flow::Continue;
}

// After a skipped waiting record ResetContent still calls SecondStage, and that is what lights the
// next button.
bool ControllerCheckCanvasPresenter::SkipsRebuild(const Server::DataType::Contents& c) const {
    // A waiting notification only updates the count; a DONE one with a new code is rebuilt.
    return c.status == ContentsStatus::WAIT_MODERATOR || RepeatsPrevious(c);
}

void ControllerCheckCanvasPresenter::SetContentMessage(const Utility::ContentsMessageList& lines) {
    m_messagePages.Walk(lines);
}

void ControllerCheckCanvasPresenter::SetButtons(const Server::DataType::Contents& c) {
    SetAction(ControllerCheckController::GetContentsAction(c.progress));
    m_optionPages.Walk(ControllerCheckController::GetOptionButtonInfo(c.progress));
}

void ControllerCheckCanvasPresenter::SecondStage(const Server::DataType::Contents&) {
    ActivateButton();
}

void ControllerCheckCanvasPresenter::InitContent() {
    m_lines.Clear();
    optionButton.Init();
    nextButton.Init();
}

// The next button is the opposite of the other three elements: true shows the counts and the
// option button and hides it, false does the reverse.
void ControllerCheckCanvasPresenter::SetActiveUI(bool showUi) {
    optionButton.Element().SetActive(showUi);
    numberBox.SetActive(showUi);
    totalNumText.SetActive(showUi);
    nextButton.Element().SetActive(!showUi);
}

// Any other action leaves the visibility as the previous step set it.
void ControllerCheckCanvasPresenter::SetAction(ContentsActionType action) {
    if (action == ContentsActionType::ACTION1 || action == ContentsActionType::ACTION2) {
        SetActiveUI(false);
    } else if (action == ContentsActionType::ACTION3) {
        SetActiveUI(true);
    }
}

void ControllerCheckCanvasPresenter::ActivateButton() {
    nextButton.Activate(ContentButton::kImportantImage);
}

void ControllerCheckCanvasPresenter::SetInputControllerNum(const Server::DataType::Contents& c) {
    numberBox.Find(QStringLiteral("Text")).SetText(QString::number(c.controllerCheckCount));
}

Platform::TimedStep ControllerCheckCanvasPresenter::SetControllerTotalNum() {
    // The party id is taken before the wait, so the filter uses the party for which the question
    // was asked.
    const int partyId = moderatorModel.partyId();
    const auto controllers = co_await Platform::Await(moderatorModel.GetControllerInfo());
    // On a failed or empty answer the total text stays as it was; nothing is retried.
    if (!controllers.ok() || !controllers.value()) {
        co_return;
    }
    const auto& list = *controllers.value();
    // Only controllers of this party with a positive guestId count. Three of its controllers with
    // guest ids 5, 0 and 8 give a total of 2, shown as "(2人中)".
    const auto total = std::count_if(list.begin(), list.end(), [partyId](const auto& controller) {
        return controller.partyId == partyId && controller.guestId > 0;
    });
    totalNumText.SetText(QStringLiteral("応答人数\n(%1人中)").arg(total));
}

// The record is read again at the press, because the button is also lit in DONE, where a press
// must send nothing.
void ControllerCheckCanvasPresenter::PressStart() {
    const auto c = CurrentContents();
    if (c && c->status == ContentsStatus::WAIT_MODERATOR) {
        NextButton();
    }
}

} // namespace Jovanta::Presenter
