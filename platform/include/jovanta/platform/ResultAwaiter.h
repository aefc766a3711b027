#pragma once

#include "jovanta/connection/AsyncResult.h"
#include "jovanta/platform/TimedStep.h"

#include <atomic>
#include <memory>
#include <utility>

namespace Jovanta::Platform {

/// `co_await Await(result)` inside a timed step: goes on at once when `result` is already ready,
/// otherwise resumes on the loop's thread in the first frame after it completes (on whatever
/// thread that happens). Yields the ready result; look at ok() before value().
template <class T> class ResultAwaiter {
public:
    explicit ResultAwaiter(Utility::Server::AsyncResult<T> result) : m_result(std::move(result)) {}

    bool await_ready() const { return m_result.isReady(); }
    void await_suspend(std::coroutine_handle<TimedStep::promise_type> handle) const {
        // The completing thread only raises a flag; the frame loop polls it, so the step itself
        // is only ever touched on its own thread, and a step destroyed meanwhile is never touched.
        auto completed = std::make_shared<std::atomic<bool>>(false);
        m_result.onReady([completed] { completed->store(true, std::memory_order_release); });
        handle.promise().ResumeWhen(
            [completed] { return completed->load(std::memory_order_acquire); });
    }
    Utility::Server::AsyncResult<T> await_resume() const { return m_result; }

private:
    Utility::Server::AsyncResult<T> m_result;
};

template <class T> ResultAwaiter<T> Await(Utility::Server::AsyncResult<T> result) {
    return ResultAwaiter<T>(std::move(result));
}

} // namespace Jovanta::Platform
