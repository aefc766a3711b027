#pragma once

#include <cstddef>
#include <cstdint>

namespace Jovanta::Fuzz {

/// What one HTTP body did to the record it was read as.
enum class ReplyOutcome {
    Refused,  // not that record: the call fails with the decoding error
    Marker,   // a time-out or failure marker: a fresh record with result ERROR
    Decoded,  // a record that survives its own encoding
    Mismatch, // a fault: the record did not survive its encoding, the codec and its full parser
              // read the text differently, or a marker did not give the plain ERROR record
};

/// The first byte picks the body record of the HTTP API (the replies the role clients read and
/// the requests the stand-in reads), the rest is the body text. A reply is read the way a typed
/// call reads it, markers included.
ReplyOutcome DecodeHttpBody(const std::uint8_t* data, std::size_t size);

} // namespace Jovanta::Fuzz
