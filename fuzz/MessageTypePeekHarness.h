#pragma once

#include <cstddef>
#include <cstdint>

namespace Jovanta::Fuzz {

/// Whether dispatch's quick read of `messageType` picks the kind the codec reads from the same
/// text: on every text the codec accepts as a notification envelope, both give the same number.
/// A text the codec refuses is refused again by the record's own decoding, whatever the quick
/// read said, so it may read anything there.
bool PeekAgreesWithCodec(const std::uint8_t* data, std::size_t size);

} // namespace Jovanta::Fuzz
