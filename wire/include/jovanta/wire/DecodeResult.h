#pragma once

#include <string>
#include <utility>
#include <variant>

namespace Jovanta::Server::DataType {

/// Why a text could not be decoded; `message` says what was wrong and where.
struct DecodeError {
    std::string message;
};

/// Either a whole decoded record or the reason there is none; never a half-decoded record.
template <class T> class [[nodiscard]] DecodeResult {
public:
    DecodeResult(T value) : m_state(std::in_place_index<0>, std::move(value)) {}
    /// A default record, built in place for a decoder to fill.
    explicit DecodeResult(std::in_place_t) : m_state(std::in_place_index<0>) {}
    DecodeResult(DecodeError error) : m_state(std::in_place_index<1>, std::move(error)) {}

    bool ok() const { return m_state.index() == 0; }
    explicit operator bool() const { return ok(); }

    const T& value() const& { return std::get<0>(m_state); }
    T& value() & { return std::get<0>(m_state); }
    T&& value() && { return std::get<0>(std::move(m_state)); }
    const DecodeError& error() const { return std::get<1>(m_state); }

private:
    std::variant<T, DecodeError> m_state;
};

} // namespace Jovanta::Server::DataType
