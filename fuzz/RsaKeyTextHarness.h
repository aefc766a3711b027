#pragma once

#include <cstddef>
#include <cstdint>

namespace Jovanta::Fuzz {

/// Whether the payload keys, read from any setting texts, fail cleanly or work. Byte 0: bit 0
/// says the public key is raw DER (the harness writes its Base64) rather than the text itself,
/// bit 1 the same for the private key; bytes 1 and 2 say where the public key ends in the rest.
/// With the keys so read: no key block length but a real one or 0; no payload without a usable
/// public key; a payload is a key block and whole AES blocks; a payload the pair itself made
/// decrypts to the text or fails, and a payload made with the harness's own key pair too.
bool RsaKeyTextsFailCleanly(const std::uint8_t* data, std::size_t size);

} // namespace Jovanta::Fuzz
