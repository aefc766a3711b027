#pragma once

#include <cstdint>
#include <optional>

namespace Jovanta::Platform::Detail {

/// How long a resting frame loop waits before its next frame, in milliseconds: until the first
/// due action (`dueInNs` of frame time from now, when there is one) or just past the next whole
/// second of the wall clock (`wallClockMs` since the epoch), whichever comes first; at least 1.
int RestMilliseconds(std::optional<std::int64_t> dueInNs, std::int64_t wallClockMs);

} // namespace Jovanta::Platform::Detail
