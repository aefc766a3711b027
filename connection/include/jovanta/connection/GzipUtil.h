#pragma once

#include "jovanta/connection/CryptoResult.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Jovanta::Utility {

/// Gzip streams (level 9) for the encrypted API payload.
class GzipUtil {
public:
    static constexpr std::size_t MaximumReadBuffer = 2048;
    /// Longest text a stream may unpack to unless the caller says otherwise: a few kilobytes
    /// can unpack to gigabytes.
    static constexpr std::size_t DefaultMaxOutputBytes = 64 * 1024 * 1024;

    static std::vector<std::uint8_t> ZipString(std::span<const std::uint8_t> bytes);
    /// Compresses the UTF-8 bytes of the text.
    static std::vector<std::uint8_t> ZipString(std::string_view rawString);

    /// Decompresses one gzip stream; fails on a damaged stream, text that is not UTF-8, or text
    /// longer than `maxOutputBytes` (it stops there, holding no more than that).
    static CryptoResult<std::string>
    UnZipString(std::span<const std::uint8_t> zippedBytes,
                std::size_t maxOutputBytes = DefaultMaxOutputBytes);
    /// Decompresses the Base64-decoded text.
    static CryptoResult<std::string>
    UnZipString(std::string_view compressedString,
                std::size_t maxOutputBytes = DefaultMaxOutputBytes);
};

} // namespace Jovanta::Utility
