/*
 * Encrypts and decrypts byte buffers with AES-256 in CBC mode through OpenSSL. The entry points
 * check that there is input, then both directions run through RunCipher, which checks the key and
 * IV sizes and makes a new context for each call, so calls share no cipher state. Text decryption
 * goes through the raw form and adds a UTF-8 check. Failures come back as results that carry a
 * message.
 */
#include "jovanta/connection/AESCrypto.h"

#include "internal/CryptoSupport.h"

#include <memory>
#include <openssl/evp.h>

namespace Jovanta::Utility {

namespace {

constexpr std::size_t kKeyBytes = AESCrypto::KeySize / 8;
constexpr std::size_t kIvBytes = AESCrypto::blockSize / 8;

struct CipherDeleter {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};

CryptoResult<AESCrypto::Bytes> RunCipher(AESCrypto::ByteView input, AESCrypto::ByteView key,
                                         AESCrypto::ByteView iv, bool encrypt) {
    using Result = CryptoResult<AESCrypto::Bytes>;
    if (key.size() != kKeyBytes) {
        return Result::Failure("AES: key must be 32 bytes, got " + std::to_string(key.size()));
    }
    if (iv.size() != kIvBytes) {
        return Result::Failure("AES: IV must be 16 bytes, got " + std::to_string(iv.size()));
    }
    // The context is released on every path, failures included.
    std::unique_ptr<EVP_CIPHER_CTX, CipherDeleter> context(EVP_CIPHER_CTX_new());
    if (!context || EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, key.data(),
                                      iv.data(), encrypt ? 1 : 0) != 1) {
        return Result::Failure("AES: " + Internal::TakeOpenSslError());
    }
    // The output outgrows the input by at most one block: with OpenSSL's default padding, 31 bytes
    // encrypt to 32, and 32 bytes to 48.
    AESCrypto::Bytes out(input.size() + kIvBytes);
    int written = 0;
    if (EVP_CipherUpdate(context.get(), out.data(), &written, input.data(),
                         static_cast<int>(input.size())) != 1) {
        return Result::Failure("AES: " + Internal::TakeOpenSslError());
    }
    int last = 0;
    // Final writes the padded last block when encrypting, and checks and strips the padding when
    // decrypting, so it must follow Update and continue where that stopped writing.
    if (EVP_CipherFinal_ex(context.get(), out.data() + written, &last) != 1) {
        // The detail is dropped for a fixed message, but the queue is still emptied so that a
        // later failure does not report this one.
        Internal::TakeOpenSslError();
        return Result::Failure(encrypt ? "AES: encryption failed"
                                       : "AES: bad padding or wrong key (cannot decrypt)");
    }
    out.resize(static_cast<std::size_t>(written + last));
    return out;
}

} // namespace

CryptoResult<AESCrypto::Bytes> AESCrypto::Encrypt(std::optional<std::string_view> text,
                                                  ByteView key, ByteView iv) {
    if (!text || text->empty()) {
        qCWarning(lcCrypto, "暗号化対象の文字列がnullです");
        return CryptoResult<Bytes>::Failure("AES: nothing to encrypt");
    }
    return RawEncrypt(ByteView(reinterpret_cast<const std::uint8_t*>(text->data()), text->size()),
                      key, iv);
}

CryptoResult<AESCrypto::Bytes> AESCrypto::RawEncrypt(std::optional<ByteView> bytes, ByteView key,
                                                     ByteView iv) {
    // Only a missing value is refused here. An empty span goes on and encrypts to one 16-byte
    // padding block, whereas Encrypt turns empty text away.
    if (!bytes) {
        qCWarning(lcCrypto, "暗号化対象のバイナリがnullです");
        return CryptoResult<Bytes>::Failure("AES: nothing to encrypt");
    }
    return RunCipher(*bytes, key, iv, true);
}

CryptoResult<std::string> AESCrypto::Decrypt(std::optional<ByteView> bytes, ByteView key,
                                             ByteView iv) {
    auto plain = RawDecrypt(bytes, key, iv);
    if (!plain) {
        return CryptoResult<std::string>::Failure(plain.error());
    }
    // Padding can look right by chance under a wrong key, so the bytes are checked before they are
    // handed out as text.
    if (!Internal::IsValidUtf8(plain.value())) {
        return CryptoResult<std::string>::Failure("AES: decrypted data is not UTF-8 text");
    }
    const Bytes& data = plain.value();
    return std::string(data.begin(), data.end());
}

CryptoResult<AESCrypto::Bytes> AESCrypto::RawDecrypt(std::optional<ByteView> bytes, ByteView key,
                                                     ByteView iv) {
    if (!bytes) {
        qCWarning(lcCrypto, "複合化対象のバイナリがnullです");
        return CryptoResult<Bytes>::Failure("AES: nothing to decrypt");
    }
    return RunCipher(*bytes, key, iv, false);
}

} // namespace Jovanta::Utility
