#include "ModelFeedHarness.h"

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

std::vector<std::uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

std::optional<std::string> Feed(ModelFeedRig& rig, const std::string& text) {
    const auto bytes = Bytes(text);
    return rig.Feed(bytes.data(), bytes.size());
}

// Every seed of the model fuzzer, replayed through the same harness with any compiler; the
// fuzzer itself needs clang (the fuzz preset).
TEST(ModelFeedSeeds, EverySeed_ModelKeepsItsPromises) {
    ModelFeedRig rig;
    int seeds = 0;
    for (const auto& entry : fs::directory_iterator(JOVANTA_MODEL_FUZZ_CORPUS)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in),
                               std::istreambuf_iterator<char>()};
        ++seeds;
        EXPECT_EQ(Feed(rig, text), std::nullopt) << entry.path().filename();
    }
    EXPECT_GT(seeds, 0);
}

} // namespace
} // namespace Jovanta::Fuzz
