#pragma once

#include "jovanta/platform/Subscription.h"
#include "jovanta/platform/TimedStep.h"
#include "jovanta/platform/TimedStepOwner.h"

#include <functional>
#include <optional>

namespace Jovanta::Platform {
class FrameLoop;
}

namespace Jovanta::Ui {

/// Repeats an action while a button is held: once the hold has lasted `kHoldSeconds`, the action
/// runs once per fixed physics step until the button is released. A shorter press runs nothing
/// here; the screen performs the single step of a tap itself.
class ButtonController {
public:
    static constexpr double kHoldSeconds = 1.0;

    explicit ButtonController(Platform::FrameLoop& loop);
    ButtonController(const ButtonController&) = delete;
    ButtonController& operator=(const ButtonController&) = delete;

    /// The button went down: remembers the action (and its argument when given) and starts the
    /// hold timer. A timer of an earlier press that is still running keeps running.
    void PressButton(std::function<void(bool)> delegatedAction,
                     std::optional<bool> delegatedBoolVal = std::nullopt);
    /// The button came up: no further repetition, from this moment on.
    void ReleaseButton();

    [[nodiscard]] bool IsPressed() const { return buttonPressed; }
    /// The hold has lasted long enough for repetition.
    [[nodiscard]] bool IsRepeating() const { return actionFlg; }

private:
    Platform::TimedStep HoldTimer();
    void Update();
    void FixedUpdate();

    bool buttonPressed = false;
    bool actionFlg = false;
    bool constantAction = false;
    std::function<void(bool)> buttonActoin;
    bool buttonBoolVal = true;

    Platform::FrameLoop& m_loop;
    Platform::TimedStepOwner m_steps;
    Platform::Subscription m_frame;
    Platform::Subscription m_fixedStep;
    // A finger held still sends no events: the repetition needs every step while it is down.
    Platform::Subscription m_awake;
};

} // namespace Jovanta::Ui
