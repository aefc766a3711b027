#pragma once

#include <string_view>

namespace Jovanta::Fuzz {

/// A throwaway 1024-bit key pair made for the payload harnesses alone, in the forms the payload
/// settings use: Base64 DER of a SubjectPublicKeyInfo and of a PKCS #1 private key.
struct HarnessKeys {
    static const std::string_view publicKey;
    static const std::string_view privateKey;
};

} // namespace Jovanta::Fuzz
