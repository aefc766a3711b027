/*
 * Checks how many milliseconds a loop may rest before the next due action or the next full second
 * of the wall clock, whichever is sooner.
 */
#include "internal/RestPlan.h"

#include <gtest/gtest.h>
#include <string>

namespace Jovanta::Platform::Detail {
namespace {

struct RestCase {
    std::string name;
    std::optional<std::int64_t> dueInNs;
    std::int64_t wallClockMs;
    int expectedMs;
    friend void PrintTo(const RestCase& c, std::ostream* out) { *out << c.name; }
};

class RestPlan : public testing::TestWithParam<RestCase> {};

TEST_P(RestPlan, DueActionAndWallClock_RestMilliseconds_WaitsForWhicheverComesFirst) {
    EXPECT_EQ(RestMilliseconds(GetParam().dueInNs, GetParam().wallClockMs), GetParam().expectedMs);
}

// At 1'000'250 ms the next second is 750 ms away and 752 is expected, so the rest ends 2 ms past
// the second. Due times round up, so as not to wake early, and the result is at least 1 even when
// overdue.
INSTANTIATE_TEST_SUITE_P(
    Cases, RestPlan,
    testing::Values(RestCase{"NothingDueJustPastTheNextSecond", std::nullopt, 1'000'250, 752},
                    RestCase{"NothingDueOnTheSecond", std::nullopt, 2'000'000, 1002},
                    RestCase{"DueBeforeTheSecond", 300'000'000, 1'000'000, 300},
                    RestCase{"DueAfterTheSecond", 900'000'000, 1'000'500, 502},
                    RestCase{"PartOfAMillisecondRoundsUp", 300'000'001, 1'000'000, 301},
                    RestCase{"DueNowWaitsOneMillisecond", 0, 1'000'000, 1},
                    RestCase{"OverdueWaitsOneMillisecond", -5'000'000, 1'000'000, 1}),
    [](const auto& info) { return info.param.name; });

} // namespace
} // namespace Jovanta::Platform::Detail
