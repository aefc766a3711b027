#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "jovanta/connection/CryptoResult.h"

namespace Jovanta::Utility {

/// Gzip streams (level 9) for the encrypted API payload.
class GzipUtil {
public:
    static constexpr std::size_t MaximumReadBuffer = 2048;

    static std::vector<std::uint8_t> ZipString(std::span<const std::uint8_t> bytes);
    /// Compresses the UTF-8 bytes of the text.
    static std::vector<std::uint8_t> ZipString(std::string_view rawString);

    /// Decompresses one gzip stream; fails on a damaged stream or text that is not UTF-8.
    static CryptoResult<std::string> UnZipString(std::span<const std::uint8_t> zippedBytes);
    /// Decompresses the Base64-decoded text.
    static CryptoResult<std::string> UnZipString(std::string_view compressedString);
};

} // namespace Jovanta::Utility
