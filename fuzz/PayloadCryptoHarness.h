#pragma once

#include <cstddef>
#include <cstdint>

namespace Jovanta::Fuzz {

/// Whether the payload ciphers keep their promises on one input. Byte 0 picks the check:
/// 0 AES round trip: key, IV, a corruption (position, mask), then the plain bytes; decryption
///   gives the bytes back, and the corrupted ciphertext never gives them back.
/// 1 AES with any key and IV lengths (bytes 1 and 2) on any ciphertext: a wrong length always
///   fails, and what decrypts is shorter than the ciphertext by 1 to 16 bytes.
/// 2 A payload with a valid key block whose AES body holds the rest as its gzip stream: the
///   payload gives what gunzip gives for those bytes, under the cap byte 1 picks.
/// 3 Payload round trip of the rest as text, with byte 1 the cap and mask and bytes 2 and 3 the
///   position of a corruption: the text comes back
///   when it is UTF-8 within the cap, and a corrupted payload fails or gives the same text.
/// 4 The rest as a payload: it fails, or gives UTF-8 text within the cap.
bool PayloadCryptoKeepsItsPromises(const std::uint8_t* data, std::size_t size);

} // namespace Jovanta::Fuzz
