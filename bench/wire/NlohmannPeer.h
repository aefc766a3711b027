#pragma once

// The same records read and written with nlohmann/json (ordered_json, hand-written conversions),
// as a peer to compare against. Only the benchmarks link it.

#include <string>
#include <string_view>

namespace Jovanta::Bench {

template <class T> T NlohmannDecode(std::string_view text);
template <class T> std::string NlohmannEncode(const T& record);

} // namespace Jovanta::Bench
