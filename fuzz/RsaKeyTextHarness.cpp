/*
 * Builds an RSA object from two arbitrary key texts cut out of the input and checks that it either
 * works or refuses with a reason. It encrypts a fixed text with these keys and tries to decrypt
 * the result, then tries a payload made with the harness's own pair.
 */
#include "RsaKeyTextHarness.h"

#include "HarnessKeys.h"
#include "internal/CryptoSupport.h"
#include "jovanta/connection/RSA.h"

#include <algorithm>
#include <QByteArray>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Jovanta::Fuzz {
namespace {

using Utility::RSA;
using View = std::span<const std::uint8_t>;

constexpr std::string_view kText = "{\"storeCode\":\"S1\"}";
constexpr std::size_t kAesBlockBytes = 16;

std::string KeyText(View bytes, bool isDer) {
    const QByteArray raw(reinterpret_cast<const char*>(bytes.data()),
                         static_cast<qsizetype>(bytes.size()));
    // Raw DER bytes would seldom be valid Base64, so the flag lets mutated DER get past the text
    // decoding to the key parser.
    return (isDer ? raw.toBase64() : raw).toStdString();
}

/// A payload for the harness's own private key, made once.
const std::vector<std::uint8_t>& HarnessPayload() {
    static const std::vector<std::uint8_t> payload = [] {
        RSA own{std::string(HarnessKeys::publicKey), std::string(HarnessKeys::privateKey)};
        return own.ApiDataEncrypt(kText).value();
    }();
    return payload;
}

// Failure with a reason is fine, since the two keys need not belong together; a wrong text is not.
bool DecryptsToTextOrFails(RSA& keys, View payload) {
    const auto decrypted = keys.ApiDataDecrypt(payload);
    return decrypted.ok() ? decrypted.value() == kText : !decrypted.error().empty();
}

} // namespace

bool RsaKeyTextsFailCleanly(const std::uint8_t* data, std::size_t size) {
    if (size < 3) {
        return true;
    }
    const View rest(data + 3, size - 3);
    // The split is capped at the bytes left: 0x0100 asks for 256, but with 100 left the public key
    // takes all and the private key text is empty.
    const std::size_t split =
        std::min<std::size_t>(std::size_t{data[1]} << 8 | data[2], rest.size());
    RSA keys(KeyText(rest.subspan(0, split), (data[0] & 1) != 0),
             KeyText(rest.subspan(split), (data[0] & 2) != 0));

    const int blockBytes = keys.EncryptedBytes();
    if (blockBytes < 0) {
        return false;
    }
    const auto encrypted = keys.ApiDataEncrypt(kText);
    if (!encrypted.ok()) {
        if (encrypted.error().empty()) {
            return false;
        }
    } else {
        const std::size_t length = encrypted.value().size();
        const auto block = static_cast<std::size_t>(blockBytes);
        // A successful encryption proves a usable public key, so a block length of 0 contradicts
        // it.
        if (blockBytes == 0 || length <= block || (length - block) % kAesBlockBytes != 0 ||
            !DecryptsToTextOrFails(keys, View(encrypted.value()))) {
            return false;
        }
    }
    return DecryptsToTextOrFails(keys, View(HarnessPayload()));
}

} // namespace Jovanta::Fuzz
