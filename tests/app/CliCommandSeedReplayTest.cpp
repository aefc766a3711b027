#include "CliCommandHarness.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace Jovanta::Fuzz {
namespace {

namespace fs = std::filesystem;

// Every seed of jovanta-cli's stdin fuzzer, replayed through the same harness with any compiler;
// the fuzzer itself needs clang (the fuzz preset).
TEST(CliCommandSeeds, EverySeed_EachLineSkippedAnsweredOrSent) {
    CliCommandRig rig;
    int seeds = 0;
    for (const auto& entry : fs::directory_iterator(JOVANTA_CLI_FUZZ_CORPUS)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                              std::istreambuf_iterator<char>()};
        ++seeds;
        EXPECT_EQ(rig.Feed(bytes.data(), bytes.size()), std::nullopt) << entry.path().filename();
    }
    EXPECT_GT(seeds, 0);
}

} // namespace
} // namespace Jovanta::Fuzz
