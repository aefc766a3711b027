// jovanta-cli script as a process: the demo fixture to a page and to JSON, and what it says and
// returns when it is given too little, too much or a file it cannot write.
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>

namespace {

// exitCode starts at -1, a value no case here expects, so a run that never finished cannot pass
// for one that returned 0, 1 or 2.
struct CliRun {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// The word script is put in front of the arguments, so callers list just the options that follow
// it. The call blocks until the process has ended or the time limit is reached.
CliRun cli(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral(JOVANTA_CLI), QStringList{"script"} + arguments);
    CliRun run;
    // waitForFinished also returns false when the process could not be started. The second wait
    // reaps the killed process before QProcess is destroyed. ADD_FAILURE is used because the
    // ASSERT macros cannot appear in a function that returns a value.
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        ADD_FAILURE() << "jovanta-cli script did not finish";
        return run;
    }
    // exitCode() has no meaning after a crash, so a crash is reported as -1.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

const QString kFixture = QStringLiteral(JOVANTA_REHEARSAL_FIXTURE);

TEST(ScriptCommand, DemoFixture_PageWrittenWellFormed) {
    QTemporaryDir dir;
    const QString out = dir.filePath("script.html");
    const CliRun run = cli({"--fixture", kFixture, "--out", out});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    QFile file(out);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The page is read as XML rather than as lenient HTML, so one unclosed tag is enough to fail.
    // An error also ends the loop, as atEnd() then turns true; hasError() below tells the two
    // endings apart.
    QXmlStreamReader reader(&file);
    int articles = 0;
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == u"article") {
            ++articles;
        }
    }
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    EXPECT_GT(articles, 200);
}

TEST(ScriptCommand, Json_EveryContentWithItsStepsToStandardOutput) {
    // No --out is given here, so the JSON is expected in run.out.
    const CliRun run = cli({"--fixture", kFixture, "--format", "json", "--party", "1"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const auto document = QJsonDocument::fromJson(run.out);
    ASSERT_TRUE(document.isObject());
    const auto contents = document.object()["contents"].toArray();
    // The count is exact: a fixture that gives party 1 another content needs this number changed
    // too. Being an ASSERT, it also keeps the loop below from passing over an empty list.
    ASSERT_EQ(contents.size(), 7);
    for (const auto& content : contents) {
        // A missing steps key reads as an empty array, so it fails here just as an empty list
        // does.
        EXPECT_FALSE(content.toObject()["steps"].toArray().isEmpty())
            << content.toObject()["typeName"].toString().toStdString();
    }
    EXPECT_EQ(document.object()["partyId"].toInt(), 1);
}

// One bad call: the options after script, the exit code due, and a fragment that standard error
// must contain, not the whole message.
struct Refusal {
    const char* name;
    QStringList arguments;
    int exitCode;
    const char* says;
};

// GoogleTest finds this by its name and prints the case name when a test fails, instead of the raw
// bytes of the struct.
void PrintTo(const Refusal& r, std::ostream* os) {
    *os << r.name;
}

class ScriptCommandRefuses : public testing::TestWithParam<Refusal> {};

TEST_P(ScriptCommandRefuses, ClearErrorAndExitCode) {
    const auto& refusal = GetParam();
    const CliRun run = cli(refusal.arguments);
    EXPECT_EQ(run.exitCode, refusal.exitCode) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(refusal.says)) << run.err.toStdString();
    // A refusal leaves standard output empty, so a caller that pipes it gets no partial page or
    // JSON.
    EXPECT_TRUE(run.out.isEmpty());
}

// Code 2 goes with options that are wrong in themselves, such as the format pdf. Code 1 goes with
// valid options whose work then fails, such as party 99 in a fixture that can be read. The lambda
// turns each name into part of the test name, so names must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptCommandRefuses,
    testing::Values(
        Refusal{"NoSource", {}, 2, "--fixture"},
        Refusal{"UnknownFormat", {"--fixture", kFixture, "--format", "pdf"}, 2, "html or json"},
        Refusal{"TwoSources", {"--fixture", kFixture, "--server", "127.0.0.1:1"}, 2, "exclude"},
        Refusal{"MissingFixture", {"--fixture", "/nonexistent/demo.json"}, 1, "cannot read"},
        Refusal{"UnknownParty", {"--fixture", kFixture, "--party", "99"}, 1, "no party 99"},
        Refusal{"UnwritableOut",
                {"--fixture", kFixture, "--out", "/nonexistent/dir/x.html"},
                1,
                "cannot write"}),
    [](const auto& info) { return std::string(info.param.name); });

// This starts the process itself because cli() would put script first, and here the first argument
// has to be the role.
TEST(ScriptCommand, ScriptOptionGivenToARole_UsageError) {
    QProcess process;
    process.start(QStringLiteral(JOVANTA_CLI), {"moderator", "--out", "x.html"});
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 2);
    EXPECT_TRUE(process.readAllStandardError().contains("script subcommand"));
}

TEST(ScriptCommand, WriteFails_FileThatWasThereKept) {
    QTemporaryDir dir;
    const QString out = dir.filePath("script.html");
    {
        // The inner scope closes the file, which flushes the text to disk before the other process
        // runs.
        QFile file(out);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("earlier");
    }
    // A party that does not exist: nothing is written over the earlier file.
    const CliRun run = cli({"--fixture", kFixture, "--party", "99", "--out", out});
    EXPECT_EQ(run.exitCode, 1);
    QFile file(out);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "earlier");
}

} // namespace
