/*
 * Runs the files of a JSON parsing corpus through Decode and judges each by the prefix of its
 * name. A file is decoded both as the bare envelope and as a party notification, and the verdict
 * must hold for both. Violations are gathered with a reason and compared with an empty list at the
 * end. The test is skipped when the corpus folder does not exist.
 */
#include "jovanta/wire/JsonCodec.h"
#include "jovanta/wire/WireRecords.h"
#include "RecordSamples.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace Jovanta::Server::DataType {
namespace {

namespace fs = std::filesystem;
using Server::Test::Differences;

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Skips the four JSON white space characters and looks at the first other byte; an empty or blank
// text counts as no object.
bool TopLevelIsObject(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    return first != std::string::npos && text[first] == '{';
}

// The public JSON parsing corpus: n_ files must be refused, y_ files that are objects must decode
// to the default envelope (none of them carries an envelope key), nothing may crash or hang.
TEST(JsonCorpus, EveryParsingCase_DecodeAsNotification_VerdictHolds) {
    const fs::path folder = fs::path(JOVANTA_SHARED_TESTDATA) / "json-test-suite" / "test_parsing";
    if (!fs::is_directory(folder)) {
        GTEST_SKIP() << "corpus not present: " << folder;
    }
    std::vector<std::string> wrong;
    bool sawAny = false;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        const std::string text = ReadAll(entry.path());
        sawAny = true;
        // Decoded before the name is examined, so files with neither prefix are run too, though
        // their result is not judged.
        const auto base = Decode<WebsocketReceiveBase>(text);
        const auto party = Decode<RecievePartyInfo>(text);
        if (name.starts_with("n_")) {
            if (base.ok() || party.ok()) {
                wrong.push_back(name + ": accepted");
            }
        } else if (name.starts_with("y_") && TopLevelIsObject(text)) {
            if (!base.ok() || !party.ok()) {
                // Reports the envelope's failure first and the party's only if the envelope was
                // accepted.
                wrong.push_back(name +
                                ": refused: " + (base.ok() ? party.error() : base.error()).message);
            } else if (!Differences(base.value(), WebsocketReceiveBase{}).empty() ||
                       !Differences(party.value(), RecievePartyInfo{}).empty()) {
                wrong.push_back(name + ": not the default envelope");
            }
        } else if (name.starts_with("y_") && (base.ok() || party.ok())) {
            // Valid JSON whose top level is a list or a plain value must still be refused.
            wrong.push_back(name + ": accepted although not an object");
        }
    }
    EXPECT_TRUE(sawAny) << "empty corpus folder " << folder;
    EXPECT_EQ(wrong, std::vector<std::string>{});
}

} // namespace
} // namespace Jovanta::Server::DataType
