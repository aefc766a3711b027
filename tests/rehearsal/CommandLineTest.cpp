// jovanta-rehearsal's options and fixture checked at start: every usage error is refused with a
// message naming the option and exit code 2; a fixture that is not what it should be is refused
// before the server listens.
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <string>

namespace {

// What a finished run leaves behind. The exit code starts at -1, which is neither of the codes
// expected here, so a run that never finished can't pass for a refusal.
struct Run {
    int exitCode = -1;
    std::string err;
};

// Runs the real program to its end and collects its error output. waitForFinished also gives false
// when the program could not be started, so both cases end in the default Run.
Run rehearsal(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral(JOVANTA_REHEARSAL_EXE), arguments);
    // The limit matters because a server that accepts its input goes on running: a wrongly
    // accepted option or fixture shows as a failure after 20 seconds instead of a hang.
    if (!process.waitForFinished(20000)) {
        process.kill();
        // Waits for the killed process to end, so that QProcess isn't destroyed while it still
        // runs.
        process.waitForFinished();
        return {};
    }
    return {process.exitCode(), process.readAllStandardError().toStdString()};
}

// `message` is a piece of text the error output has to contain, not the whole output.
struct UsageCase {
    const char* name;
    QStringList arguments;
    std::string message;
    friend void PrintTo(const UsageCase& c, std::ostream* out) { *out << c.name; }
};

// Adds nothing to its base; it exists so that the suite has a name of its own and its own
// parameter type.
class Usage : public testing::TestWithParam<UsageCase> {};

TEST_P(Usage, BadOption_ExitTwoNamingIt) {
    const auto& c = GetParam();
    const auto run = rehearsal(c.arguments);
    // 2 stands for a wrong command line, while a refused fixture gives 1, so the two kinds of
    // refusal can't be mistaken for each other.
    EXPECT_EQ(run.exitCode, 2) << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
}

// Each row breaks one rule. "inf" and "nan" can be read as floating-point numbers, and nan
// compares false with any bound, so a check by comparison alone may miss it. 1e308 is finite but
// far above an hour. 70000 exceeds 65535, the highest port, and cut to 16 bits would become 4464.
// "::1:4000" can be read as an address with a port or as one whole IPv6 address.
INSTANTIATE_TEST_SUITE_P(
    Table, Usage,
    testing::Values(
        UsageCase{"PlayTimeInfinite", {"--play-time", "inf"}, "--play-time"},
        UsageCase{"PlayTimeNotANumber", {"--play-time", "nan"}, "--play-time"},
        UsageCase{"PlayTimeBeyondAnHour", {"--play-time", "1e308"}, "--play-time"},
        UsageCase{"ControlPortBeyondTheRange", {"--control-port", "70000"}, "--control-port"},
        UsageCase{"StrayArgument", {"--seed", "3", "extra"}, "unexpected argument extra"},
        UsageCase{"BareIpv6Listen", {"--listen", "::1:4000"}, "--listen"},
        UsageCase{"UnknownOption", {"--play-tme", "2"}, "play-tme"},
        UsageCase{"VideoAddressWithoutPort", {"--video-address", "127.0.0.1"}, "--video-address"}),
    [](const auto& info) { return std::string(info.param.name); });

// `text` holds one or more top-level JSON members without the outer braces; the test puts them
// after the store.
struct FixtureCase {
    const char* name;
    const char* text;
    std::string message;
    friend void PrintTo(const FixtureCase& c, std::ostream* out) { *out << c.name; }
};

class Fixture : public testing::TestWithParam<FixtureCase> {};

// A store entry common to all cases, so that the expected message concerns the members that follow
// it.
constexpr const char* kStore =
    R"("store": {"storeCode": "T1", "password": "p", "multicastAddress": ""})";

TEST_P(Fixture, Malformed_RefusedBeforeListening) {
    const auto& c = GetParam();
    // Removes the directory and the fixture in it at the end of the test, also when an ASSERT
    // returns early.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("fixture.json"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // For PartyNotAnObject the file reads {"store": {...},"parties": [7]}.
    file.write(QByteArray("{") + kStore + "," + c.text + "}");
    // Closing writes out what is still buffered; the other process could otherwise read an
    // incomplete file.
    file.close();
    // Port 0 lets the system choose a free port, so runs side by side don't collide if a fixture
    // is accepted after all.
    const auto run = rehearsal({"--fixture", path, "--listen", "127.0.0.1:0"});
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
}

// Messages name the place by its position from 0, so parties[0] is the first entry whatever its
// partyId. In PrizeEntryNotAnObject the party has the id 0, so an entry wrongly read as party 0
// would find its party and the expected message would be missing. The number 1 written as text is
// refused, not converted, and content names must match in upper and lower case.
INSTANTIATE_TEST_SUITE_P(
    Table, Fixture,
    testing::Values(
        FixtureCase{"PartiesAnObject", R"("parties": {"partyId": 1})",
                    "parties: an object is not a list"},
        FixtureCase{"DuplicatePartyIds", R"("parties": [{"partyId": 4}, {"partyId": 4}])",
                    "party 4 is listed twice"},
        FixtureCase{"MisspeltTopLevelKey", R"("partyConfig": [])",
                    "top level: unknown key \"partyConfig\""},
        FixtureCase{"PartyStatus99", R"("parties": [{"partyId": 1, "status": 99}])",
                    "parties[0].status: 99 is not one of the codes"},
        FixtureCase{"PartyNotAnObject", R"("parties": [7])", "parties[0]: 7 is not an object"},
        FixtureCase{"ConfigOfNoParty",
                    R"("parties": [{"partyId": 1}], "partyConfigs": [{"partyId": 2}])",
                    "partyConfigs[0].partyId: no party 2"},
        FixtureCase{"PrizeEntryNotAnObject", R"("parties": [{"partyId": 0}], "prizePictures": [7])",
                    "prizePictures[0]: 7 is not an object"},
        FixtureCase{"PrizePartyAsText",
                    R"("parties": [{"partyId": 1}],
                       "prizePictures": [{"partyId": "1", "labels": ["a"]}])",
                    "prizePictures[0].partyId: \"1\" is not a whole number"},
        FixtureCase{"PrizeContentMisspelt",
                    R"("parties": [{"partyId": 1}],
                       "prizePictures": [{"partyId": 1, "content": "teamquiz", "labels": []}])",
                    "prizePictures[0].content: \"teamquiz\" is not one of \"quiz\", \"teamQuiz\""},
        FixtureCase{"PrizeLabelsNotAList",
                    R"("parties": [{"partyId": 1}],
                       "prizePictures": [{"partyId": 1, "labels": "a"}])",
                    "prizePictures[0].labels: \"a\" is not a list"},
        FixtureCase{"PrizeOfNoParty",
                    R"("parties": [{"partyId": 1}],
                       "prizePictures": [{"partyId": 2, "labels": ["a"]}])",
                    "prizePictures[0].partyId: no party 2"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
