#include "MessageTypePeekHarness.h"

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

// Keeps the differential harness building and passing with any compiler; the fuzzer itself
// needs clang (the fuzz preset).
TEST(MessageTypePeekSeeds, EverySeed_PeekAndCodec_AgreeOnTheKind) {
    std::vector<std::string> disagreeing;
    int seeds = 0;
    for (const auto& entry : fs::directory_iterator(JOVANTA_PEEK_FUZZ_CORPUS)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                              std::istreambuf_iterator<char>()};
        ++seeds;
        if (!PeekAgreesWithCodec(bytes.data(), bytes.size())) {
            disagreeing.push_back(entry.path().filename().string());
        }
    }
    EXPECT_GT(seeds, 0);
    EXPECT_EQ(disagreeing, std::vector<std::string>{});
}

} // namespace
} // namespace Jovanta::Fuzz
