#pragma once

#include <cstdint>
#include <string_view>

namespace Jovanta::Bench {

/// Parses the text with simdjson's on-demand API and visits every value (strings unescaped,
/// numbers converted) without building any record: the limit a record decoder can approach.
/// Returns a checksum so the work cannot be optimised away; 0 when the text is not JSON.
std::uint64_t SimdjsonWalk(std::string_view text);

} // namespace Jovanta::Bench
