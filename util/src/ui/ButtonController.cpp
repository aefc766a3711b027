/*
 * Repeats an action while a button is held. PressButton stores the action and starts a timer; if
 * the button is still down when that ends, Update passes the flag on at the next frame and
 * FixedUpdate runs the action on each fixed step. ReleaseButton clears the flags, so the repeats
 * stop without waiting for another frame.
 */
#include "jovanta/util/ui/ButtonController.h"

#include "jovanta/platform/FrameLoop.h"

namespace Jovanta::Ui {

ButtonController::ButtonController(Platform::FrameLoop& loop)
    : m_loop(loop), m_steps(loop), m_frame(loop.OnFrame([this] { Update(); })),
      m_fixedStep(loop.OnFixedStep([this] { FixedUpdate(); })) {}

void ButtonController::PressButton(std::function<void(bool)> delegatedAction,
                                   std::optional<bool> delegatedBoolVal) {
    buttonActoin = std::move(delegatedAction);
    if (delegatedBoolVal) {
        // Without a value, the one already stored stays in use.
        buttonBoolVal = *delegatedBoolVal;
    }
    buttonPressed = true;
    m_awake = m_loop.KeepAwake();
    m_steps.Start(HoldTimer());
}

void ButtonController::ReleaseButton() {
    buttonPressed = false;
    actionFlg = false;
    constantAction = false;
    m_awake.Reset();
}

Platform::TimedStep ButtonController::HoldTimer() {
    co_await Platform::Seconds(kHoldSeconds);
    if (buttonPressed) {
        actionFlg = true;
    }
}

void ButtonController::Update() {
    constantAction = actionFlg;
}

void ButtonController::FixedUpdate() {
    if (constantAction && buttonActoin) {
        buttonActoin(buttonBoolVal);
    }
}

} // namespace Jovanta::Ui
