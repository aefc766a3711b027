/*
 * Gives the crypto code its log category, strict Base64 decoding, a UTF-8 check and access to
 * OpenSSL's per-thread error queue.
 */
#include "internal/CryptoSupport.h"

#include <openssl/err.h>
#include <QByteArray>
#include <QStringDecoder>

Q_LOGGING_CATEGORY(lcCrypto, "jovanta.connection.crypto")

namespace Jovanta::Utility::Internal {

std::optional<std::vector<std::uint8_t>> DecodeBase64(std::string_view text) {
    auto decoded =
        QByteArray::fromBase64Encoding(QByteArray(text.data(), static_cast<qsizetype>(text.size())),
                                       QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) {
        return std::nullopt;
    }
    const QByteArray& bytes = *decoded;
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

bool IsValidUtf8(std::span<const std::uint8_t> bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // Converting to QString is what runs the decoder, so this must come before hasError even
    // though the text is not used. Stateless makes a sequence cut off at the end an error too.
    const QString text = decoder(QByteArrayView(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<qsizetype>(bytes.size())));
    return !decoder.hasError();
}

std::string TakeOpenSslError() {
    // This takes only the oldest entry; the rest are dropped so they cannot turn up in a later
    // message.
    const unsigned long code = ERR_get_error();
    ERR_clear_error();
    if (code == 0) {
        return "unknown OpenSSL failure";
    }
    char buffer[256];
    ERR_error_string_n(code, buffer, sizeof buffer);
    return buffer;
}

} // namespace Jovanta::Utility::Internal
