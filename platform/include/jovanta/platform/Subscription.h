#pragma once

#include <functional>
#include <utility>

namespace Jovanta::Platform {

/// A move-only token for a registration (a flag subscription, a frame callback). Dropping it, or
/// calling Reset(), ends the registration; once that returns the callback is never called again.
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> cancel) : m_cancel(std::move(cancel)) {}
    Subscription(Subscription&& other) noexcept : m_cancel(std::exchange(other.m_cancel, {})) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            m_cancel = std::exchange(other.m_cancel, {});
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    /// Ends the registration now; harmless when already ended.
    void Reset() {
        if (auto cancel = std::exchange(m_cancel, {})) {
            cancel();
        }
    }

    bool Active() const { return static_cast<bool>(m_cancel); }

private:
    std::function<void()> m_cancel;
};

} // namespace Jovanta::Platform
