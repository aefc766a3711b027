#pragma once

#include "jovanta/connection/CryptoResult.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Jovanta::Utility {

/// The encrypted API payload: an RSA-OAEP (SHA-1) block holding a fresh AES key and IV, followed by
/// the AES-256-CBC encryption of the gzip stream of the text. The two keys are deployment settings
/// (Base64 DER: the server's SubjectPublicKeyInfo and our PKCS #1 private key), decoded on first
/// use.
class RSA {
public:
    /// `maxPlainBytes` caps the text a payload may unpack to (a deployment setting).
    RSA(std::string serverPublicKeyBase64, std::string clientPrivateKeyBase64,
        std::size_t maxPlainBytes = 64 * 1024 * 1024);
    ~RSA();
    RSA(const RSA&) = delete;
    RSA& operator=(const RSA&) = delete;

    CryptoResult<std::vector<std::uint8_t>> ApiDataEncrypt(std::string_view data);
    /// Fails cleanly, also on a payload whose text would be longer than the cap.
    CryptoResult<std::string> ApiDataDecrypt(std::span<const std::uint8_t> data);

    /// Length of the RSA block: the modulus length of the server's key (64, 128 or 256), 0 when
    /// that key cannot be decoded.
    int EncryptedBytes();

private:
    struct Key;
    const Key* RsaEncryptor();
    const Key* RsaDecryptor();

    std::string m_publicKeyBase64;
    std::string m_privateKeyBase64;
    std::size_t m_maxPlainBytes;
    std::mutex m_mutex;
    bool m_encryptorTried = false;
    bool m_decryptorTried = false;
    std::unique_ptr<Key> m_encryptor;
    std::unique_ptr<Key> m_decryptor;
};

} // namespace Jovanta::Utility
