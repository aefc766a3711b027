#pragma once

#include <cstdint>
#include <utility>

namespace Jovanta::Error {

/// The error codes and their messages belong to the screen layer above the scripts; the scripts
/// only hand a code to the caller, so they see the type without its member list.
enum class ErrorCode : std::int32_t;

} // namespace Jovanta::Error

namespace Jovanta::Utility {

/// The error codes the scripts report, by their fixed values.
struct ScriptErrorCodes {
    /// "コンテンツの設定データがありません。"
    static constexpr auto MO_10012 = static_cast<Error::ErrorCode>(48);
};

/// May-start answer of a content check; the code matters only when the first member is false.
using StartCheck = std::pair<bool, Error::ErrorCode>;

} // namespace Jovanta::Utility
