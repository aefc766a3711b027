#pragma once

#include <cstddef>
#include <cstdint>

namespace Jovanta::Fuzz {

/// What one input did to the notification decoder.
enum class RoundTrip {
    Refused,  // the text was not a notification: fine
    Stable,   // decoded, re-encoded, decoded again to the same record
    Mismatch, // a codec fault: the record did not survive its own encoding, or the codec and
              // its full parser alone read the text differently
};

/// The first byte picks the notification type (the bare envelope included), the rest is the
/// text. The codec and its full parser alone must agree on the text. A text that decodes is
/// encoded, decoded again and encoded again; both texts must match.
RoundTrip DecodeNotificationRoundTrip(const std::uint8_t* data, std::size_t size);

} // namespace Jovanta::Fuzz
