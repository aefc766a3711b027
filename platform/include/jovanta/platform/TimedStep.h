#pragma once

#include <coroutine>
#include <functional>
#include <memory>
#include <utility>

namespace Jovanta::Platform {

class FrameLoop;
class TimedStepOwner;

namespace Detail {
struct TimedStepControl;
} // namespace Detail

/// A short sequence run on the user-interface thread that pauses and resumes on later frames:
///
///     TimedStep Blink(Element panel) {
///         panel.Show();
///         co_await Seconds(0.3);
///         panel.Hide();
///     }
///     m_steps.Start(Blink(panel));
///
/// A step does nothing until a TimedStepOwner starts it; from then on it belongs to that owner and
/// is destroyed with it. Inside a step `co_await` Seconds(s), NextFrame(), Until(condition) or an
/// asynchronous result (AwaitResult.h). An exception that escapes a step is logged and ends the
/// step; it never reaches the frame loop.
class [[nodiscard]] TimedStep {
public:
    class promise_type {
    public:
        struct FinalAwaiter {
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<promise_type> handle) noexcept;
            void await_resume() const noexcept {}
        };

        TimedStep get_return_object() noexcept {
            return TimedStep(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() const noexcept;

        /// The frame loop the step runs on; valid once the step has been started.
        FrameLoop& Loop() const { return *m_loop; }
        /// Schedules this step to resume `seconds` of frame time from now, in a later frame.
        void ResumeAfter(double seconds);
        /// Schedules this step to resume in the next frame.
        void ResumeNextFrame();
        /// Schedules this step to resume in the first later frame in which `ready` answers true;
        /// `ready` is asked once per frame on the loop's thread.
        void ResumeWhen(std::function<bool()> ready);

    private:
        friend class TimedStepOwner;
        std::weak_ptr<Detail::TimedStepControl> m_control;
        FrameLoop* m_loop = nullptr;
    };

    TimedStep(TimedStep&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    TimedStep& operator=(TimedStep&& other) noexcept {
        if (this != &other) {
            if (m_handle) {
                m_handle.destroy();
            }
            m_handle = std::exchange(other.m_handle, {});
        }
        return *this;
    }
    TimedStep(const TimedStep&) = delete;
    TimedStep& operator=(const TimedStep&) = delete;
    /// Destroys a step that was never started.
    ~TimedStep() {
        if (m_handle) {
            m_handle.destroy();
        }
    }

private:
    friend class TimedStepOwner;
    explicit TimedStep(std::coroutine_handle<promise_type> handle) : m_handle(handle) {}

    std::coroutine_handle<promise_type> m_handle;
};

/// `co_await Seconds(s)`: resumes in the first later frame at which `s` seconds of frame time
/// have passed (at least one frame later, also for s <= 0).
struct SecondsAwaiter {
    double seconds;

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<TimedStep::promise_type> handle) const {
        handle.promise().ResumeAfter(seconds);
    }
    void await_resume() const noexcept {}
};

inline SecondsAwaiter Seconds(double seconds) {
    return SecondsAwaiter{seconds};
}

/// `co_await NextFrame()`: resumes in the next frame.
struct NextFrameAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<TimedStep::promise_type> handle) const {
        handle.promise().ResumeNextFrame();
    }
    void await_resume() const noexcept {}
};

inline NextFrameAwaiter NextFrame() {
    return NextFrameAwaiter{};
}

/// `co_await Until(condition)`: goes on at once when `condition` already holds, otherwise in the
/// first later frame in which it holds (asked once per frame).
struct UntilAwaiter {
    std::function<bool()> condition;

    bool await_ready() const { return condition(); }
    void await_suspend(std::coroutine_handle<TimedStep::promise_type> handle) {
        handle.promise().ResumeWhen(std::move(condition));
    }
    void await_resume() const noexcept {}
};

inline UntilAwaiter Until(std::function<bool()> condition) {
    return UntilAwaiter{std::move(condition)};
}

} // namespace Jovanta::Platform
