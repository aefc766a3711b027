#pragma once

#include <string>
#include <utility>
#include <variant>

namespace Jovanta::Utility {

/// The outcome of a compression or cipher operation: a value, or a message saying why there is
/// none.
template <class T> class [[nodiscard]] CryptoResult {
public:
    CryptoResult(T value) : m_state(std::in_place_index<0>, std::move(value)) {}
    static CryptoResult Failure(std::string message) {
        return CryptoResult(std::in_place_index<1>, std::move(message));
    }

    bool ok() const { return m_state.index() == 0; }
    explicit operator bool() const { return ok(); }
    const T& value() const& { return std::get<0>(m_state); }
    T&& value() && { return std::get<0>(std::move(m_state)); }
    const std::string& error() const { return std::get<1>(m_state); }

private:
    template <std::size_t I, class... Args>
    explicit CryptoResult(std::in_place_index_t<I> index, Args&&... args)
        : m_state(index, std::forward<Args>(args)...) {}

    std::variant<T, std::string> m_state;
};

} // namespace Jovanta::Utility
