/*
 * Runs each connection fuzz harness over its stored seed files as an ordinary parameterized test.
 * The table pairs a corpus folder with a check function; the test reads each file of that folder
 * as raw bytes, hands them to the check and collects the names of those it turns down. Folders are
 * looked up under JOVANTA_FUZZ_DIR.
 */
#include "GunzipHarness.h"
#include "HttpReplyHarness.h"
#include "PayloadCryptoHarness.h"
#include "PicturePathHarness.h"
#include "RsaKeyTextHarness.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace Jovanta::Fuzz {
namespace {

namespace fs = std::filesystem;

// Keeps each harness of the connection library building and passing its seeds with any
// compiler; the fuzzers themselves need clang (the fuzz preset).
struct Corpus {
    const char* folder;
    bool (*passes)(const std::uint8_t* data, std::size_t size);
};

// GoogleTest finds this by argument-dependent lookup; without it a failure would print the struct
// as raw bytes.
void PrintTo(const Corpus& corpus, std::ostream* out) {
    *out << corpus.folder;
}

const Corpus kCorpora[] = {
    {"corpus-http-reply",
     [](const std::uint8_t* data, std::size_t size) {
         return DecodeHttpBody(data, size) != ReplyOutcome::Mismatch;
     }},
    {"corpus-picture-path", AcceptedPictureStaysOnImageHost},
    {"corpus-gunzip", GunzipKeepsItsPromises},
    {"corpus-payload-crypto", PayloadCryptoKeepsItsPromises},
    {"corpus-rsa-key-text", RsaKeyTextsFailCleanly},
};

class ConnectionFuzzSeeds : public testing::TestWithParam<Corpus> {};

TEST_P(ConnectionFuzzSeeds, EverySeed_PassesItsHarness) {
    const fs::path folder = fs::path(JOVANTA_FUZZ_DIR) / GetParam().folder;
    std::vector<std::string> failing;
    int seeds = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                              std::istreambuf_iterator<char>()};
        ++seeds;
        // Names are gathered instead of stopping at the first bad seed, so one run lists them all.
        if (!GetParam().passes(bytes.data(), bytes.size())) {
            failing.push_back(entry.path().filename().string());
        }
    }
    // An empty folder would otherwise pass without having checked anything.
    EXPECT_GT(seeds, 0) << folder;
    EXPECT_EQ(failing, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Harnesses, ConnectionFuzzSeeds, testing::ValuesIn(kCorpora),
                         [](const testing::TestParamInfo<Corpus>& info) {
                             std::string name = info.param.folder;
                             // Test names may not hold hyphens: corpus-http-reply becomes
                             // corpushttpreply.
                             std::erase(name, '-');
                             return name;
                         });

} // namespace
} // namespace Jovanta::Fuzz
