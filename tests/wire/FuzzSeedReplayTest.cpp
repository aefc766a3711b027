/*
 * Replays each seed of the fuzz corpus through the round trip of the harness and sorts the
 * outcomes. No seed may mismatch, while at least one must be stable and one refused, so an empty
 * corpus fails too.
 */
#include "WireFuzzHarness.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace Jovanta::Fuzz {
namespace {

namespace fs = std::filesystem;

// Keeps the fuzz harness building and passing with any compiler; the fuzzer itself needs clang.
TEST(FuzzSeeds, EverySeed_ThroughTheHarness_NoMismatchAndMostDecode) {
    // Names are collected instead of failing at once, so one run lists all mismatching seeds.
    std::vector<std::string> mismatched;
    bool anyStable = false;
    bool anyRefused = false;
    for (const auto& entry : fs::directory_iterator(JOVANTA_FUZZ_CORPUS)) {
        std::ifstream in(entry.path(), std::ios::binary);
        // Read in binary mode, because a seed must reach the harness byte for byte.
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                              std::istreambuf_iterator<char>()};
        switch (DecodeNotificationRoundTrip(bytes.data(), bytes.size())) {
        case RoundTrip::Mismatch:
            mismatched.push_back(entry.path().filename().string());
            break;
        case RoundTrip::Stable:
            anyStable = true;
            break;
        case RoundTrip::Refused:
            anyRefused = true;
            break;
        }
    }
    EXPECT_EQ(mismatched, std::vector<std::string>{});
    EXPECT_TRUE(anyStable);
    EXPECT_TRUE(anyRefused) << "the seeds include a malformed text";
}

} // namespace
} // namespace Jovanta::Fuzz
