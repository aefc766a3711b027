#pragma once

#include <atomic>
#include <cstdint>

namespace Jovanta::Utility::Server::Internal {

/// A count of bytes held against a limit, shared by the downloads that fill the picture cache and
/// the cache itself, so that together they never hold more than the limit. Any thread.
class ByteBudget {
public:
    explicit ByteBudget(std::int64_t limit) : m_limit(limit) {}

    /// What a body of `bytes` takes while it is held: room for its Base64 text too, so that a
    /// body held whole can always be kept as text once its own bytes are given back.
    static constexpr std::int64_t WithTextRoom(std::int64_t bytes) { return bytes + bytes / 3 + 4; }

    /// Takes `bytes` when they fit under the limit; takes nothing and returns false otherwise.
    bool take(std::int64_t bytes) {
        std::int64_t used = m_used.load(std::memory_order_relaxed);
        do {
            if (used + bytes > m_limit) {
                return false;
            }
        } while (!m_used.compare_exchange_weak(used, used + bytes, std::memory_order_relaxed));
        return true;
    }
    void give(std::int64_t bytes) { m_used.fetch_sub(bytes, std::memory_order_relaxed); }
    std::int64_t used() const { return m_used.load(std::memory_order_relaxed); }
    std::int64_t limit() const { return m_limit; }

private:
    const std::int64_t m_limit;
    std::atomic<std::int64_t> m_used{0};
};

} // namespace Jovanta::Utility::Server::Internal
