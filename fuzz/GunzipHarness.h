#pragma once

#include <cstddef>
#include <cstdint>

namespace Jovanta::Fuzz {

/// Whether gunzip keeps its promises on one input. Byte 0 picks what the rest is, bytes 1 and 2
/// the output cap (in steps of 4 bytes, so up to 256 KiB):
/// - even: a gzip stream. The result must be what a plain zlib inflate of the stream gives when
///   that is UTF-8 text within the cap, and a failure otherwise (never more than the cap).
/// - odd: a text, compressed first. It must come back unchanged when it is UTF-8 within the cap,
///   and fail otherwise.
/// Either way the Base64 form of the same bytes must give the same answer.
bool GunzipKeepsItsPromises(const std::uint8_t* data, std::size_t size);

} // namespace Jovanta::Fuzz
