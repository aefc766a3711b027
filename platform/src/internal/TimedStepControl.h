#pragma once

#include "jovanta/platform/TimedStep.h"
#include "jovanta/platform/TimedStepOwner.h"

#include <memory>

namespace Jovanta::Platform::Detail {

// The life of one started step. The owner holds the only lasting reference; scheduled
// resumptions hold weak ones, so a cancelled step is simply never found again. Resume keeps a
// reference while the step runs, so a step that cancels itself (or destroys its owner) is
// destroyed only once it has suspended.
struct TimedStepControl : std::enable_shared_from_this<TimedStepControl> {
    std::coroutine_handle<TimedStep::promise_type> handle;
    TimedStepOwner* owner = nullptr;
    TimedStepId id = 0;

    explicit TimedStepControl(std::coroutine_handle<TimedStep::promise_type> step) : handle(step) {}
    TimedStepControl(const TimedStepControl&) = delete;
    TimedStepControl& operator=(const TimedStepControl&) = delete;
    ~TimedStepControl() { handle.destroy(); }

    void Resume() {
        const auto keepAlive = shared_from_this();
        handle.resume();
    }

    void Finished() {
        if (owner != nullptr) {
            owner->Finished(id);
        }
    }
};

} // namespace Jovanta::Platform::Detail
