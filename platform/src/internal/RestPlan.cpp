#include "RestPlan.h"

#include <algorithm>

namespace Jovanta::Platform::Detail {

namespace {

// A timer may fire a little early on some systems: the frame that follows a second must see it.
constexpr std::int64_t kPastTheSecondMs = 2;

} // namespace

int RestMilliseconds(std::optional<std::int64_t> dueInNs, std::int64_t wallClockMs) {
    std::int64_t wait = 1000 - wallClockMs % 1000 + kPastTheSecondMs;
    if (dueInNs) {
        // Rounded up: a frame that comes early would find the action not yet due and rest again.
        wait = std::min(wait, (std::max<std::int64_t>(*dueInNs, 0) + 999'999) / 1'000'000);
    }
    return static_cast<int>(std::max<std::int64_t>(wait, 1));
}

} // namespace Jovanta::Platform::Detail
