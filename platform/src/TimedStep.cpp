/*
 * Ties suspended coroutines to the frame loop: the promise schedules a callback after a delay, in
 * the next frame or once a condition holds, and that callback resumes the step through its
 * control. Callbacks hold weak references, so they do nothing once the control is gone.
 */
#include "jovanta/platform/TimedStep.h"

#include "internal/Logging.h"
#include "internal/TimedStepControl.h"
#include "jovanta/platform/FrameLoop.h"

#include <exception>

namespace Jovanta::Platform {

namespace {

std::function<void()> Resumer(const std::weak_ptr<Detail::TimedStepControl>& control) {
    return [control] {
        if (auto step = control.lock()) {
            step->Resume();
        }
    };
}

// Asks the condition once per frame and resumes the step in the first frame it holds; stops
// asking as soon as the step is gone.
struct ConditionPoll {
    std::weak_ptr<Detail::TimedStepControl> control;
    // Shared, because the poll is copied for each frame: a condition with its own state keeps it
    // between frames.
    std::shared_ptr<std::function<bool()>> ready;
    FrameLoop* loop;

    void operator()() const {
        // The strong reference lasts for the whole call, so the control survives even if the
        // condition cancels the step.
        auto step = control.lock();
        if (!step) {
            return;
        }
        if ((*ready)()) {
            step->Resume();
        } else {
            loop->RunNextFrame(*this);
        }
    }
};

} // namespace

void TimedStep::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> handle) noexcept {
    // The local reference keeps the control alive until Finished returns.
    if (auto control = handle.promise().m_control.lock()) {
        control->Finished();
    }
}

void TimedStep::promise_type::unhandled_exception() const noexcept {
    try {
        // Rethrown only to sort it by type; the exception ends here and the coroutine goes on to
        // its final suspension.
        throw;
    } catch (const std::exception& e) {
        qCWarning(Detail::platformLog, "A timed step ended with an exception: %s", e.what());
    } catch (...) {
        qCWarning(Detail::platformLog, "A timed step ended with an unknown exception");
    }
}

void TimedStep::promise_type::ResumeAfter(double seconds) {
    m_loop->RunAfter(seconds, Resumer(m_control));
}

void TimedStep::promise_type::ResumeNextFrame() {
    m_loop->RunNextFrame(Resumer(m_control));
}

void TimedStep::promise_type::ResumeWhen(std::function<bool()> ready) {
    // The first check comes in the next frame, even if the condition already holds.
    m_loop->RunNextFrame(ConditionPoll{
        m_control, std::make_shared<std::function<bool()>>(std::move(ready)), m_loop});
}

} // namespace Jovanta::Platform
