#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Jovanta::Utility::Server {

/// The result of an asynchronous operation of the connection library (an HTTP call, an image
/// fetch): pending until the producer completes it with a value or fails it with a message.
///
/// It is a cheap, copyable handle to one shared state and is safe to use from any thread.
/// Consumers either poll `isReady()` or register a continuation with `onReady()`; once ready,
/// `ok()` tells a value (`value()`) from a failure (`error()`). The state never changes after it
/// is ready, so references returned by `value()` and `error()` stay valid while a handle lives.
///
/// Continuations run exactly once: on the thread that completes the result (for the library's
/// operations, the network thread), or at once on the registering thread when the result is
/// already ready. A continuation must be short and must not block; a UI-side awaiter typically
/// only marks itself resumable there and resumes on its own thread.
template <class T> class AsyncResult {
public:
    /// A pending result.
    AsyncResult() : m_state(std::make_shared<State>()) {}

    /// A result that is ready with `value`.
    static AsyncResult Ready(T value) {
        AsyncResult result;
        result.complete(std::move(value));
        return result;
    }

    /// A result that is ready with the failure `message`.
    static AsyncResult Failed(std::string message) {
        AsyncResult result;
        result.fail(std::move(message));
        return result;
    }

    bool isReady() const {
        std::lock_guard lock(m_state->mutex);
        return m_state->outcome.index() != 0;
    }

    /// Ready with a value.
    bool ok() const {
        std::lock_guard lock(m_state->mutex);
        return m_state->outcome.index() == 1;
    }

    /// The value; only when `ok()`.
    const T& value() const {
        std::lock_guard lock(m_state->mutex);
        return std::get<1>(m_state->outcome);
    }

    /// Why there is no value; only when ready and not `ok()`.
    const std::string& error() const {
        std::lock_guard lock(m_state->mutex);
        return std::get<2>(m_state->outcome).message;
    }

    /// Runs `continuation` once the result is ready (see the class comment for the thread).
    void onReady(std::function<void()> continuation) const {
        {
            std::lock_guard lock(m_state->mutex);
            if (m_state->outcome.index() == 0) {
                m_state->continuations.push_back(std::move(continuation));
                return;
            }
        }
        continuation();
    }

    /// Blocks the calling thread until ready or until `limit` has passed; true when ready.
    /// For command-line tools and tests: never call it on the network thread, which is the
    /// thread that completes the result.
    bool waitFor(std::chrono::milliseconds limit) const {
        std::unique_lock lock(m_state->mutex);
        return m_state->ready.wait_for(lock, limit,
                                       [this] { return m_state->outcome.index() != 0; });
    }

    /// Producer side: completes with a value. Only the first completion counts; true when this
    /// call completed the result.
    bool complete(T value) const { return settle(std::in_place_index<1>, std::move(value)); }

    /// Producer side: completes with a failure. Only the first completion counts.
    bool fail(std::string message) const {
        return settle(std::in_place_index<2>, Failure{std::move(message)});
    }

private:
    struct Failure {
        std::string message;
    };
    struct State {
        std::mutex mutex;
        std::condition_variable ready;
        std::variant<std::monostate, T, Failure> outcome;
        std::vector<std::function<void()>> continuations;
    };

    template <std::size_t I, class V> bool settle(std::in_place_index_t<I>, V&& v) const {
        std::vector<std::function<void()>> continuations;
        {
            std::lock_guard lock(m_state->mutex);
            if (m_state->outcome.index() != 0) {
                return false;
            }
            m_state->outcome.template emplace<I>(std::forward<V>(v));
            continuations.swap(m_state->continuations);
        }
        m_state->ready.notify_all();
        for (auto& continuation : continuations) {
            continuation();
        }
        return true;
    }

    std::shared_ptr<State> m_state;
};

} // namespace Jovanta::Utility::Server
