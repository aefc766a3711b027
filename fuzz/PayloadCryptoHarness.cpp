/*
 * Runs one of five checks on the payload ciphers and reports whether the outcome was the one the
 * rules demand. The entry function picks the check by the first byte, and each check then cuts its
 * own parameters off the front and treats the remainder as plain, cipher or gzip bytes. An input
 * too short for those parameters counts as passed. The checks on whole payloads share two static
 * RSA objects, one per output cap, and the gzip check also reuses one key block, so the key texts
 * are not handed over again for each input.
 */
#include "PayloadCryptoHarness.h"

#include "HarnessKeys.h"
#include "internal/CryptoSupport.h"
#include "jovanta/connection/AESCrypto.h"
#include "jovanta/connection/GzipUtil.h"
#include "jovanta/connection/RSA.h"

#include <algorithm>
#include <array>
#include <memory>
#include <openssl/evp.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>
#include <span>
#include <string>
#include <vector>

namespace Jovanta::Fuzz {
namespace {

using Utility::AESCrypto;
using Utility::GzipUtil;
using Bytes = std::vector<std::uint8_t>;
using View = std::span<const std::uint8_t>;

constexpr std::size_t kKeyBytes = 32;
constexpr std::size_t kIvBytes = 16;
constexpr std::size_t kBlockBytes = 16;
// A text of 257 bytes already exceeds this cap, so short inputs can reach the decoder's size
// limit.
constexpr std::size_t kSmallCap = 256;

bool IsUtf8(View bytes) {
    return Utility::Internal::IsValidUtf8(bytes);
}

View AsView(std::string_view text) {
    return View(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

/// The payload decoders under test, one per cap: byte 1 of an input picks one.
Utility::RSA& Payloads(bool smallCap) {
    // The first call builds both objects, whichever is asked for; later calls hand out the same
    // two.
    static Utility::RSA small{std::string(HarnessKeys::publicKey),
                              std::string(HarnessKeys::privateKey), kSmallCap};
    static Utility::RSA large{std::string(HarnessKeys::publicKey),
                              std::string(HarnessKeys::privateKey)};
    return smallCap ? small : large;
}

// Must agree with how Payloads builds its objects: the large one is given no cap, so the gzip
// default is taken as its limit.
std::size_t CapOf(bool smallCap) {
    return smallCap ? kSmallCap : GzipUtil::DefaultMaxOutputBytes;
}

/// A fixed AES key and IV and their key block under the harness's public key, made once.
struct Session {
    // Bytes 0 to 31 are the key and bytes 32 to 47 the IV; the key block encrypts the 48 bytes in
    // this order.
    std::array<std::uint8_t, kKeyBytes + kIvBytes> keyAndIv{};
    Bytes keyBlock;
};

const Session& FixedSession() {
    static const Session session = [] {
        Session made;
        for (std::size_t i = 0; i < made.keyAndIv.size(); ++i) {
            // The values wrap at 256: 1, 8, 15 and so on up to 253 at i = 36, then 4 at i = 37.
            made.keyAndIv[i] = static_cast<std::uint8_t>(i * 7 + 1);
        }
        const auto der = Utility::Internal::DecodeBase64(HarnessKeys::publicKey);
        // d2i_PUBKEY moves the pointer it reads through, so it is given a separate cursor.
        const unsigned char* cursor = der->data();
        std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
            d2i_PUBKEY(nullptr, &cursor, static_cast<long>(der->size())), EVP_PKEY_free);
        std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> context(
            EVP_PKEY_CTX_new(key.get(), nullptr), EVP_PKEY_CTX_free);
        made.keyBlock.resize(static_cast<std::size_t>(EVP_PKEY_get_size(key.get())));
        // Goes in as the room in the buffer and comes back as the bytes written, to which the
        // block is then cut.
        std::size_t length = made.keyBlock.size();
        EVP_PKEY_encrypt_init(context.get());
        // The padding mode has to be set before the OAEP digests, which OpenSSL refuses in any
        // other mode. Padding and digests must be those the decoder expects, or PayloadOfGzipBytes
        // would build payloads that cannot be opened.
        EVP_PKEY_CTX_set_rsa_padding(context.get(), RSA_PKCS1_OAEP_PADDING);
        EVP_PKEY_CTX_set_rsa_oaep_md(context.get(), EVP_sha1());
        EVP_PKEY_CTX_set_rsa_mgf1_md(context.get(), EVP_sha1());
        EVP_PKEY_encrypt(context.get(), made.keyBlock.data(), &length, made.keyAndIv.data(),
                         made.keyAndIv.size());
        made.keyBlock.resize(length);
        return made;
    }();
    return session;
}

// A refusal without a text counts as a broken promise, just as a success would where a failure is
// due.
bool FailsWithReason(const auto& result) {
    return !result.ok() && !result.error().empty();
}

bool AesRoundTrip(View input) {
    // 51 bytes of parameters come first; an input of exactly 51 bytes leaves an empty plain text,
    // which is still checked.
    if (input.size() < kKeyBytes + kIvBytes + 3) {
        return true;
    }
    const View key = input.subspan(0, kKeyBytes);
    const View iv = input.subspan(kKeyBytes, kIvBytes);
    // High byte first: 0x01 0x02 gives 258, which the modulo below turns into index 2 of a 32-byte
    // ciphertext.
    const std::size_t position =
        std::size_t{input[kKeyBytes + kIvBytes]} << 8 | input[kKeyBytes + kIvBytes + 1];
    // A mask of 0 would leave the ciphertext as it was, and the corruption check would then fail
    // wrongly.
    const std::uint8_t mask = std::max<std::uint8_t>(input[kKeyBytes + kIvBytes + 2], 1);
    const View plain = input.subspan(kKeyBytes + kIvBytes + 3);

    const auto encrypted = AESCrypto::RawEncrypt(plain, key, iv);
    // The padding adds 1 to 16 bytes, so 0 and 15 plain bytes give 16, and 16 give 32.
    if (!encrypted.ok() ||
        encrypted.value().size() != (plain.size() / kBlockBytes + 1) * kBlockBytes) {
        return false;
    }
    const View cipher(encrypted.value());
    const auto decrypted = AESCrypto::RawDecrypt(cipher, key, iv);
    if (!decrypted.ok() || !std::ranges::equal(decrypted.value(), plain)) {
        return false;
    }
    const auto text = AESCrypto::Decrypt(cipher, key, iv);
    // The text variant must refuse plain bytes that are not UTF-8, although the raw variant above
    // returned them.
    if (IsUtf8(plain) ? !text.ok() || !std::ranges::equal(AsView(text.value()), plain)
                      : !FailsWithReason(text)) {
        return false;
    }
    const std::string_view plainText(reinterpret_cast<const char*>(plain.data()), plain.size());
    const auto fromText = AESCrypto::Encrypt(plainText, key, iv);
    // The text variant refuses an empty text, whereas RawEncrypt turns one into a single padding
    // block.
    if (plain.empty() ? !FailsWithReason(fromText)
                      : !fromText.ok() || fromText.value() != encrypted.value()) {
        return false;
    }
    Bytes corrupted = encrypted.value();
    corrupted[position % corrupted.size()] ^= mask;
    const auto garbled = AESCrypto::RawDecrypt(View(corrupted), key, iv);
    // The padding may still look right after the change, so success is allowed as long as the
    // bytes differ.
    return garbled.ok() ? !std::ranges::equal(garbled.value(), plain) : FailsWithReason(garbled);
}

bool AesAnyLengths(View input) {
    if (input.size() < 2) {
        return true;
    }
    // Both lengths are cut to the bytes there are: with 10 bytes of input and a first byte of 32,
    // the key gets 8 bytes and the IV none.
    const std::size_t keyLength = std::min<std::size_t>(input[0] % 64, input.size() - 2);
    const std::size_t ivLength = std::min<std::size_t>(input[1] % 32, input.size() - 2 - keyLength);
    const View key = input.subspan(2, keyLength);
    const View iv = input.subspan(2 + keyLength, ivLength);
    const View cipher = input.subspan(2 + keyLength + ivLength);
    const bool lengthsRight = keyLength == kKeyBytes && ivLength == kIvBytes;

    const auto decrypted = AESCrypto::RawDecrypt(cipher, key, iv);
    // The same bytes serve as plain text here, so one input tries the length rules in both
    // directions.
    const auto encrypted = AESCrypto::RawEncrypt(cipher, key, iv);
    if (!lengthsRight) {
        return FailsWithReason(decrypted) && FailsWithReason(encrypted);
    }
    // With the right lengths encryption has no reason to fail, while decryption may still refuse
    // the size or the padding.
    if (!encrypted.ok()) {
        return false;
    }
    if (!decrypted.ok()) {
        return !decrypted.error().empty();
    }
    const std::size_t length = decrypted.value().size();
    // A 32-byte ciphertext may give 16 to 31 bytes; an empty or partial block must not decrypt at
    // all.
    return !cipher.empty() && cipher.size() % kBlockBytes == 0 && length < cipher.size() &&
           length + kBlockBytes >= cipher.size();
}

bool PayloadOfGzipBytes(View input) {
    if (input.empty()) {
        return true;
    }
    const bool smallCap = (input[0] & 1) != 0;
    const View zipped = input.subspan(1);
    const Session& session = FixedSession();
    const View keyAndIv(session.keyAndIv);
    const auto body = AESCrypto::RawEncrypt(zipped, keyAndIv.subspan(0, kKeyBytes),
                                            keyAndIv.subspan(kKeyBytes, kIvBytes));
    if (!body.ok()) {
        return false;
    }
    // A payload is the encrypted key block followed directly by the AES body.
    Bytes payload = session.keyBlock;
    payload.insert(payload.end(), body.value().begin(), body.value().end());

    const auto fromPayload = Payloads(smallCap).ApiDataDecrypt(View(payload));
    // Gunzip on the bare bytes is the yardstick: where it fails, over the cap included, the
    // payload must fail too.
    const auto fromGunzip = GzipUtil::UnZipString(zipped, CapOf(smallCap));
    if (fromGunzip.ok()) {
        return fromPayload.ok() && fromPayload.value() == fromGunzip.value();
    }
    return FailsWithReason(fromPayload);
}

bool PayloadRoundTrip(View input) {
    if (input.size() < 3) {
        return true;
    }
    const bool smallCap = (input[0] & 1) != 0;
    const std::size_t position = std::size_t{input[1]} << 8 | input[2];
    // Bit 0 of this byte is the cap and the seven bits above it the mask: 0x07 gives the small cap
    // and mask 3, while 0 and 1 both give mask 1.
    const std::uint8_t mask = std::max<std::uint8_t>(input[0] >> 1, 1);
    const View plain = input.subspan(3);
    const std::string text(plain.begin(), plain.end());
    Utility::RSA& payloads = Payloads(smallCap);

    const auto encrypted = payloads.ApiDataEncrypt(text);
    const std::size_t blockBytes = static_cast<std::size_t>(payloads.EncryptedBytes());
    // At least one whole AES block must follow the key block.
    if (!encrypted.ok() || encrypted.value().size() <= blockBytes ||
        (encrypted.value().size() - blockBytes) % kBlockBytes != 0) {
        return false;
    }
    // Encryption takes the text in any case; the limits apply on the way back. Under the small
    // cap, 257 ASCII bytes must encrypt and then be refused.
    const bool comesBack = IsUtf8(plain) && plain.size() <= CapOf(smallCap);
    const auto decrypted = payloads.ApiDataDecrypt(View(encrypted.value()));
    if (comesBack ? !decrypted.ok() || decrypted.value() != text : !FailsWithReason(decrypted)) {
        return false;
    }
    Bytes corrupted = encrypted.value();
    corrupted[position % corrupted.size()] ^= mask;
    // No authentication tag: the key block's padding and the gzip trailer's CRC must catch it.
    // Only bytes past the end of the gzip stream may change without a failure.
    const auto garbled = payloads.ApiDataDecrypt(View(corrupted));
    // A text that was refused before the corruption must not appear after it, hence the test of
    // comesBack.
    return garbled.ok() ? comesBack && garbled.value() == text : FailsWithReason(garbled);
}

bool AnyPayload(View input) {
    if (input.empty()) {
        return true;
    }
    const bool smallCap = (input[0] & 1) != 0;
    const auto decrypted = Payloads(smallCap).ApiDataDecrypt(input.subspan(1));
    if (!decrypted.ok()) {
        return FailsWithReason(decrypted);
    }
    return decrypted.value().size() <= CapOf(smallCap) && IsUtf8(AsView(decrypted.value()));
}

} // namespace

bool PayloadCryptoKeepsItsPromises(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return true;
    }
    const View rest(data + 1, size - 1);
    // The modulo gives every first byte a check: 5 picks the same one as 0.
    switch (data[0] % 5) {
    case 0:
        return AesRoundTrip(rest);
    case 1:
        return AesAnyLengths(rest);
    case 2:
        return PayloadOfGzipBytes(rest);
    case 3:
        return PayloadRoundTrip(rest);
    default:
        return AnyPayload(rest);
    }
}

} // namespace Jovanta::Fuzz
