#include "FixtureLoadHarness.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <QGuiApplication>
#include <string>
#include <vector>

namespace Jovanta::Fuzz {
namespace {

namespace fs = std::filesystem;

// Every seed of the fixture-loader fuzzer, replayed through the same harness with any compiler;
// the fuzzer itself needs clang (the fuzz preset).
TEST(FixtureLoadSeeds, EverySeed_LoadsSoundOrIsRefusedWithAReason) {
    int seeds = 0;
    for (const auto& entry : fs::directory_iterator(JOVANTA_FIXTURE_FUZZ_CORPUS)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                              std::istreambuf_iterator<char>()};
        ++seeds;
        EXPECT_EQ(FixtureLoadProblem(bytes.data(), bytes.size()), std::nullopt)
            << entry.path().filename();
    }
    EXPECT_GT(seeds, 0);
}

} // namespace
} // namespace Jovanta::Fuzz

// Pictures are painted: the test needs a GUI application object, never a display.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
