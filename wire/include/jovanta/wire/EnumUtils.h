#pragma once

#include "jovanta/wire/CodeTable.h"

#include <optional>
#include <string_view>
#include <type_traits>

namespace Jovanta::Server::Enum {

/// A type declared with JOVANTA_CODE_TABLE.
template <class E>
concept CodeTable = std::is_enum_v<E> && requires(E e) {
    jovantaCodeTable(e);
};

/// Display texts of code-table members.
class EnumUtils {
public:
    static constexpr std::string_view kUnknown = "UNKNOWN";

    /// The member's display text; "UNKNOWN" for a number that names no member or has no text.
    template <CodeTable E> static constexpr std::string_view GetDescription(E value) {
        for (const auto& entry : jovantaCodeTable(value)) {
            if (entry.value == value) {
                return entry.description.empty() ? kUnknown : entry.description;
            }
        }
        return kUnknown;
    }

    /// "UNKNOWN" when the value is absent.
    template <CodeTable E>
    static constexpr std::string_view GetDescription(std::optional<E> value) {
        return value ? GetDescription(*value) : kUnknown;
    }

    /// Whether the number names a member of the table.
    template <CodeTable E> static constexpr bool IsDefined(E value) {
        for (const auto& entry : jovantaCodeTable(value)) {
            if (entry.value == value) {
                return true;
            }
        }
        return false;
    }
};

} // namespace Jovanta::Server::Enum
