#pragma once

#include "jovanta/platform/TimedStep.h"
#include "jovanta/screens/content/StepStarter.h"

namespace Jovanta::Presenter {

/// The double-press guard (`WaitButtonClick`): an accepted press closes the guard for some
/// seconds, during which every guarded press of the screen is ignored. The guard reopens by its
/// own timed step, so no exit path of a press has to remember it.
class PressGuard {
public:
    explicit PressGuard(StepStarter start) : m_start(std::move(start)) {}

    /// `enableButtonClick`: guarded presses are accepted.
    [[nodiscard]] bool IsOpen() const { return enableButtonClick; }
    /// Closes the guard for `seconds`.
    void Close(double seconds);
    /// When open: closes it for `seconds` and answers true; when closed: false.
    [[nodiscard]] bool Accept(double seconds);

private:
    Platform::TimedStep WaitButtonClick(double waitTime);

    StepStarter m_start;
    bool enableButtonClick = true;
    // Which closing reopens the guard: an older wait that ends must not reopen a newer one.
    unsigned m_generation = 0;
};

} // namespace Jovanta::Presenter
