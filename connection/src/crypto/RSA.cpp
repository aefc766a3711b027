/*
 * Encrypts API text for the server and decrypts payloads made for the client, using RSA for a
 * short session secret and AES for the data. A payload is one RSA block as long as the modulus,
 * holding the AES key and IV, followed by the AES-encrypted gzip stream. Encryption compresses,
 * encrypts and then wraps the secret; decryption undoes this in reverse order. The two keys are
 * decoded from Base64 DER on first use under a shared mutex, and the outcome is kept, whether good
 * or bad.
 */
#include "jovanta/connection/RSA.h"

#include "internal/CryptoSupport.h"
#include "jovanta/connection/AESCrypto.h"
#include "jovanta/connection/GzipUtil.h"

#include <array>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

namespace Jovanta::Utility {

namespace {

constexpr std::size_t kAesKeyBytes = 32;
constexpr std::size_t kAesIvBytes = 16;
constexpr std::size_t kSessionBytes = kAesKeyBytes + kAesIvBytes;
// OAEP with SHA-1 spends two digests and two bytes of the block.
constexpr std::size_t kOaepSha1Overhead = 2 * 20 + 2;

struct PkeyDeleter {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct PkeyContextDeleter {
    void operator()(EVP_PKEY_CTX* context) const { EVP_PKEY_CTX_free(context); }
};
using PkeyContext = std::unique_ptr<EVP_PKEY_CTX, PkeyContextDeleter>;

// Call this after the encrypt or decrypt init and before the operation itself, since the settings
// belong to the initialised operation. Both directions use it because OAEP digest and MGF1 digest
// must match for a block to decrypt.
bool UseOaepSha1(EVP_PKEY_CTX* context) {
    return EVP_PKEY_CTX_set_rsa_padding(context, RSA_PKCS1_OAEP_PADDING) == 1 &&
           EVP_PKEY_CTX_set_rsa_oaep_md(context, EVP_sha1()) == 1 &&
           EVP_PKEY_CTX_set_rsa_mgf1_md(context, EVP_sha1()) == 1;
}

} // namespace

// A decoded key with its modulus length, which is also the length of the RSA block at the front of
// a payload.
struct RSA::Key {
    std::unique_ptr<EVP_PKEY, PkeyDeleter> pkey;
    std::size_t modulusBytes = 0;
};

RSA::RSA(std::string serverPublicKeyBase64, std::string clientPrivateKeyBase64,
         std::size_t maxPlainBytes)
    : m_publicKeyBase64(std::move(serverPublicKeyBase64)),
      m_privateKeyBase64(std::move(clientPrivateKeyBase64)), m_maxPlainBytes(maxPlainBytes) {}

// Defined here because Key is a complete type only in this file, and destroying the owned keys
// needs the full type.
RSA::~RSA() = default;

// Decodes the server's key on the first call and returns the stored result from then on. The
// pointer is used after the lock is released, which works because the stored key is not replaced
// once set.
const RSA::Key* RSA::RsaEncryptor() {
    std::lock_guard lock(m_mutex);
    if (m_encryptorTried) {
        return m_encryptor.get();
    }
    // Set before decoding, so a bad key is decoded and logged once and later calls get null
    // straight away.
    m_encryptorTried = true;
    const auto der = Internal::DecodeBase64(m_publicKeyBase64);
    // 0x30 is the DER tag of a SEQUENCE, the outer element of a SubjectPublicKeyInfo.
    if (!der || der->size() < 2 || (*der)[0] != 0x30) {
        qCWarning(lcCrypto, "RSA public key is not Base64 DER of a SubjectPublicKeyInfo");
        return nullptr;
    }
    const unsigned char* cursor = der->data();
    std::unique_ptr<EVP_PKEY, PkeyDeleter> pkey(
        d2i_PUBKEY(nullptr, &cursor, static_cast<long>(der->size())));
    // d2i_PUBKEY moves the cursor past what it read, so a cursor short of the end means trailing
    // bytes, which are refused. It also accepts other key types, hence the RSA check.
    if (!pkey || cursor != der->data() + der->size() ||
        EVP_PKEY_get_base_id(pkey.get()) != EVP_PKEY_RSA) {
        qCWarning(lcCrypto, "RSA public key cannot be decoded: %s",
                  Internal::TakeOpenSslError().c_str());
        return nullptr;
    }
    m_encryptor = std::make_unique<Key>();
    m_encryptor->modulusBytes = static_cast<std::size_t>(EVP_PKEY_get_size(pkey.get()));
    m_encryptor->pkey = std::move(pkey);
    return m_encryptor.get();
}

const RSA::Key* RSA::RsaDecryptor() {
    std::lock_guard lock(m_mutex);
    if (m_decryptorTried) {
        return m_decryptor.get();
    }
    m_decryptorTried = true;
    const auto der = Internal::DecodeBase64(m_privateKeyBase64);
    // The second byte must announce a long-form DER length: 0x81 is followed by one length byte,
    // 0x82 by two.
    if (!der || der->size() < 2 || (*der)[0] != 0x30 || ((*der)[1] != 0x81 && (*der)[1] != 0x82)) {
        qCCritical(lcCrypto, "Wrong RSA private key format: Cannot determine endian type");
        return nullptr;
    }
    // The contents start after tag, length marker and length bytes. In 30 82 04 A4 02 01 00 that
    // is offset 4, where the INTEGER 0 of the version is expected.
    const std::size_t versionAt = (*der)[1] == 0x81 ? 3 : 4;
    static constexpr std::array<std::uint8_t, 3> kVersionZero{0x02, 0x01, 0x00};
    // The size test comes first so that the comparison cannot read past the end of a short buffer.
    if (der->size() < versionAt + kVersionZero.size() ||
        !std::equal(kVersionZero.begin(), kVersionZero.end(), der->begin() + versionAt)) {
        qCWarning(lcCrypto, "RSA private key is not a version 0 PKCS #1 key");
        return nullptr;
    }
    const unsigned char* cursor = der->data();
    std::unique_ptr<EVP_PKEY, PkeyDeleter> pkey(
        d2i_PrivateKey(EVP_PKEY_RSA, nullptr, &cursor, static_cast<long>(der->size())));
    if (!pkey || cursor != der->data() + der->size()) {
        qCWarning(lcCrypto, "RSA private key cannot be decoded: %s",
                  Internal::TakeOpenSslError().c_str());
        return nullptr;
    }
    m_decryptor = std::make_unique<Key>();
    m_decryptor->modulusBytes = static_cast<std::size_t>(EVP_PKEY_get_size(pkey.get()));
    m_decryptor->pkey = std::move(pkey);
    return m_decryptor.get();
}

// Length of the RSA block alone, not of a whole payload: 256 for a 2048-bit key, and 0 if the key
// is unusable. The first call may decode the key.
int RSA::EncryptedBytes() {
    const Key* key = RsaEncryptor();
    return key ? static_cast<int>(key->modulusBytes) : 0;
}

CryptoResult<std::vector<std::uint8_t>> RSA::ApiDataEncrypt(std::string_view data) {
    using Result = CryptoResult<std::vector<std::uint8_t>>;
    const Key* key = RsaEncryptor();
    if (!key) {
        return Result::Failure("RSA: the server's public key is not usable");
    }
    // The block must hold 48 secret bytes plus 42 of OAEP overhead, 90 in all. A 1024-bit key has
    // 128 and passes; a 512-bit key has 64 and fails.
    if (key->modulusBytes < kSessionBytes + kOaepSha1Overhead) {
        return Result::Failure("RSA: a " + std::to_string(key->modulusBytes * 8) +
                               "-bit key cannot carry the AES key and IV with OAEP/SHA-1");
    }
    // A new key and IV are drawn for each payload. Bytes 0 to 31 are the key and 32 to 47 the IV,
    // and ApiDataDecrypt splits the block the same way.
    std::array<std::uint8_t, kSessionBytes> session{};
    if (RAND_bytes(session.data(), static_cast<int>(session.size())) != 1) {
        return Result::Failure("RSA: no random bytes: " + Internal::TakeOpenSslError());
    }
    const std::span<const std::uint8_t> aesKey(session.data(), kAesKeyBytes);
    const std::span<const std::uint8_t> aesIv(session.data() + kAesKeyBytes, kAesIvBytes);

    // Compression has to come before encryption, as encrypted bytes hardly compress.
    const auto zipped = GzipUtil::ZipString(data);
    auto body = AESCrypto::RawEncrypt(std::span<const std::uint8_t>(zipped), aesKey, aesIv);
    if (!body) {
        return Result::Failure(body.error());
    }

    PkeyContext context(EVP_PKEY_CTX_new(key->pkey.get(), nullptr));
    std::vector<std::uint8_t> payload(key->modulusBytes);
    // Goes in as the buffer's capacity and comes back as the number of bytes written.
    std::size_t blockLength = payload.size();
    if (!context || EVP_PKEY_encrypt_init(context.get()) != 1 || !UseOaepSha1(context.get()) ||
        EVP_PKEY_encrypt(context.get(), payload.data(), &blockLength, session.data(),
                         session.size()) != 1) {
        return Result::Failure("RSA: cannot encrypt the key block: " +
                               Internal::TakeOpenSslError());
    }
    payload.resize(blockLength);
    const auto& encrypted = body.value();
    // With a 2048-bit key and 100 zipped bytes, the body is 112 bytes after padding and the
    // payload 256 + 112 = 368.
    payload.insert(payload.end(), encrypted.begin(), encrypted.end());
    return payload;
}

CryptoResult<std::string> RSA::ApiDataDecrypt(std::span<const std::uint8_t> data) {
    using Result = CryptoResult<std::string>;
    const Key* key = RsaDecryptor();
    if (!key) {
        return Result::Failure("RSA: the client's private key is not usable");
    }
    if (data.size() < key->modulusBytes) {
        return Result::Failure("RSA: payload of " + std::to_string(data.size()) +
                               " bytes is shorter than the key block");
    }
    PkeyContext context(EVP_PKEY_CTX_new(key->pkey.get(), nullptr));
    // The length of the recovered secret is known only after decryption, so the buffer gets the
    // modulus length, which it cannot exceed.
    std::vector<std::uint8_t> session(key->modulusBytes);
    std::size_t sessionLength = session.size();
    if (!context || EVP_PKEY_decrypt_init(context.get()) != 1 || !UseOaepSha1(context.get()) ||
        EVP_PKEY_decrypt(context.get(), session.data(), &sessionLength, data.data(),
                         key->modulusBytes) != 1) {
        Internal::TakeOpenSslError();
        return Result::Failure("RSA: the key block does not decrypt");
    }
    if (sessionLength < kSessionBytes) {
        return Result::Failure("RSA: the key block holds no AES key and IV");
    }
    const std::span<const std::uint8_t> aesKey(session.data(), kAesKeyBytes);
    const std::span<const std::uint8_t> aesIv(session.data() + kAesKeyBytes, kAesIvBytes);
    // Everything after the RSA block is the AES body; its start follows from the client key's
    // modulus length, as the payload has no length field.
    auto zipped = AESCrypto::RawDecrypt(data.subspan(key->modulusBytes), aesKey, aesIv);
    if (!zipped) {
        return Result::Failure(zipped.error());
    }
    // The size limit from the constructor applies here, to the decompressed text and not to the
    // payload.
    return GzipUtil::UnZipString(std::span<const std::uint8_t>(zipped.value()), m_maxPlainBytes);
}

} // namespace Jovanta::Utility
