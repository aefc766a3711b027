#pragma once

#include <cstddef>
#include <cstdint>

namespace Jovanta::Fuzz {

/// Whether a guest picture path that the client accepts for download keeps the download on the
/// image host: the address names that host alone (no user, port, query or fragment), and the path
/// the host reads (percent-decoded once) stays under the base, in the party's folder or the preset
/// one, without dot segments, backslashes or bytes that are not printable on the wire.
/// The input is "store code\nparty id\npath"; without two line breaks it is a path of party 12 of
/// store "S1". A path the client refuses passes: it is never fetched.
bool AcceptedPictureStaysOnImageHost(const std::uint8_t* data, std::size_t size);

} // namespace Jovanta::Fuzz
