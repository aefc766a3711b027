#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Jovanta::Utility::Server::Internal {

/// The `messageType` of a notification text, read without decoding the rest: dispatch decodes
/// the whole text once, as the record of its kind, and only when a handler wants it.
/// A text without the key reads as 0 (BLANK), as the full decoder would read it.
struct MessageTypePeek {
    std::optional<std::int32_t> messageType; ///< empty when the text cannot be read
    std::string error;                       ///< why, when empty

    static MessageTypePeek Read(std::string_view text);
};

} // namespace Jovanta::Utility::Server::Internal
