#pragma once

#include <cstddef>
#include <cstdint>

namespace Jovanta::Fuzz {

/// Whether the bytes of a downloaded picture, kept as Base64 the way the picture cache keeps them,
/// decode without fault: the guest row's thumbnail is null or at most the thumbnail side on
/// either side, in a format the rows draw, and the prize picture decoder takes the same text.
/// Needs a QGuiApplication (the image plugins may draw text).
bool PictureBytesDecodeSafely(const std::uint8_t* data, std::size_t size);

} // namespace Jovanta::Fuzz
