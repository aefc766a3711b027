#pragma once

#include "jovanta/connection/CryptoResult.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Jovanta::Utility {

/// AES-256-CBC with PKCS #7 padding; key (32 bytes) and IV (16 bytes) come with every call.
class AESCrypto {
public:
    static constexpr int KeySize = 256;
    static constexpr int blockSize = 128;

    using Bytes = std::vector<std::uint8_t>;
    using ByteView = std::span<const std::uint8_t>;

    /// Absent or empty text: logs a warning and fails.
    static CryptoResult<Bytes> Encrypt(std::optional<std::string_view> text, ByteView key,
                                       ByteView iv);
    static CryptoResult<Bytes> RawEncrypt(std::optional<ByteView> bytes, ByteView key, ByteView iv);
    /// Fails on a wrong key or IV length, a bad padding, or plain text that is not UTF-8.
    static CryptoResult<std::string> Decrypt(std::optional<ByteView> bytes, ByteView key,
                                             ByteView iv);
    static CryptoResult<Bytes> RawDecrypt(std::optional<ByteView> bytes, ByteView key, ByteView iv);
};

} // namespace Jovanta::Utility
