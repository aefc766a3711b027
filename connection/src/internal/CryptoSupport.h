#pragma once

#include <cstdint>
#include <optional>
#include <QLoggingCategory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

Q_DECLARE_LOGGING_CATEGORY(lcCrypto)

namespace Jovanta::Utility::Internal {

/// Strict Base64: any character outside the alphabet is a failure, not skipped.
std::optional<std::vector<std::uint8_t>> DecodeBase64(std::string_view text);

bool IsValidUtf8(std::span<const std::uint8_t> bytes);

/// The oldest OpenSSL error of this thread as text, and the queue cleared.
std::string TakeOpenSslError();

} // namespace Jovanta::Utility::Internal
