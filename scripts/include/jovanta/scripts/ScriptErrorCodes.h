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
    /// "メンバー数が2人以下となっている\nチームがあります"
    static constexpr auto MO_10005 = static_cast<Error::ErrorCode>(27);
    /// "参加チーム数が2チーム未満です。"
    static constexpr auto MO_10008 = static_cast<Error::ErrorCode>(41);
    /// "コンテンツの設定データがありません。"
    static constexpr auto MO_10012 = static_cast<Error::ErrorCode>(48);
};

/// May-start answer of a content check; the code matters only when the first member is false.
using StartCheck = std::pair<bool, Error::ErrorCode>;

} // namespace Jovanta::Utility
