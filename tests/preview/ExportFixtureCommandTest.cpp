// jovanta-cli export-fixture as a process against stand-in servers started by the test: a party
// exported, played by a stand-in of its own and exported again gives the same files, its photos
// and prizes as files beside it and never the server's password; bad options are refused.
#include "jovanta/rehearsal/RehearsalServer.h"

#include <gtest/gtest.h>
#include <memory>
#include <QBuffer>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

namespace Jovanta::Rehearsal {
namespace {

// Handed to the command as the password to write into the exported fixture. A server that plays
// the export then expects it, so the second export of a round trip logs in with it.
const QString kFixturePassword = QStringLiteral("rehearsal-only-7");

// QCoreApplication keeps using argc and argv by reference, so they are static and outlive it. The
// object is created once, on the first call, and is not deleted; an application that already
// exists is used instead. Both helpers below call this, so a test may start with either.
void ensureApplication() {
    static int argc = 1;
    static char name[] = "export-fixture-test";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app =
        QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
    (void)app;
}

struct CliRun {
    // Stays -1 when the process crashed or had to be killed, so neither can pass for an expected
    // exit code.
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

/// Runs jovanta-cli export-fixture while this process's stand-in servers answer it.
CliRun exportFixture(const QStringList& arguments, const QString& password) {
    ensureApplication();
    QProcess process;
    auto environment = QProcessEnvironment::systemEnvironment();
    // Both passwords travel in the environment: the first logs in to the server, the second goes
    // into the exported file.
    environment.insert(QStringLiteral("JOVANTA_PASSWORD"), password);
    environment.insert(QStringLiteral("JOVANTA_FIXTURE_PASSWORD"), kFixturePassword);
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(JOVANTA_CLI), QStringList{"export-fixture"} + arguments);
    QDeadlineTimer deadline(60000);
    // waitForFinished() alone would block this thread without running its event loop, and a server
    // living here could not answer the command, which would then wait in vain. Short turns of both
    // keep the requests served and notice the exit, for up to 60 seconds.
    while (process.state() != QProcess::NotRunning && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        process.waitForFinished(10);
    }
    CliRun run;
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished();
        ADD_FAILURE() << "jovanta-cli export-fixture did not finish";
        return run;
    }
    // The exit code means nothing after a crash, so only a normal exit passes it on.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

std::unique_ptr<RehearsalServer> serve(const QString& fixture) {
    ensureApplication();
    RehearsalOptions options;
    // Port 0 lets the system pick a free port, so tests do not collide; they read the real one
    // from port() afterwards.
    options.port = 0;
    options.controlPort = 0;
    options.fixturePath = fixture;
    auto server = std::make_unique<RehearsalServer>(options);
    // A start that fails returns the reason. It is recorded as a test failure and the caller gets
    // null, which each test asserts on before using the server.
    if (auto error = server->start()) {
        ADD_FAILURE() << error->toStdString();
        return nullptr;
    }
    return server;
}

QByteArray read(const QString& path) {
    QFile file(path);
    // EXPECT and not ASSERT, because a fatal assertion can only be used in a function returning
    // void. A file that does not open fails the test and reads as empty.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

/// Every file below `folder`, by its path relative to it, with its bytes.
std::map<QString, QByteArray> files(const QString& folder) {
    std::map<QString, QByteArray> found;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Relative paths leave out the export folder's own name, so two exports in different
        // folders can be compared with a plain equality of the maps, contents included.
        found[QDir(folder).relativeFilePath(path)] = read(path);
    }
    return found;
}

QByteArray jpeg(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkMagenta);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return bytes;
}

// The name becomes the suffix of the test's name, so it has to be letters and digits. The store
// and password are those of the source fixture, which the first export logs in with.
struct Party {
    const char* name;
    /// Writes the source fixture into the folder and names it.
    std::function<QString(const QDir&)> fixture;
    QString store;
    QString password;
};

class RoundTrip : public testing::TestWithParam<Party> {};

TEST_P(RoundTrip, ExportPlayExport_SameFixtureAndPictures) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString source = GetParam().fixture(QDir(dir.path()));
    auto first = serve(source);
    ASSERT_TRUE(first);
    // The folder does not exist yet; the command has to create it.
    const QString a = dir.filePath("a/party.json");
    const auto one = exportFixture({"--server", QStringLiteral("127.0.0.1:%1").arg(first->port()),
                                    "--store", GetParam().store, "--party", "1", "--out", a},
                                   GetParam().password);
    ASSERT_EQ(one.exitCode, 0) << one.err.toStdString();

    auto second = serve(a);
    ASSERT_TRUE(second);
    const QString b = dir.filePath("b/party.json");
    // The same store and party, but with the password the first export wrote into its fixture. A
    // successful login shows that the exported file can be served as it is.
    const auto two = exportFixture({"--server", QStringLiteral("127.0.0.1:%1").arg(second->port()),
                                    "--store", GetParam().store, "--party", "1", "--out", b},
                                   kFixturePassword);
    ASSERT_EQ(two.exitCode, 0) << two.err.toStdString();

    const auto exported = files(dir.filePath("a"));
    // Compares the whole folders, the JSON as well as the pictures, byte for byte. Anything that
    // varies between runs, such as a time or an unstable order, would break this.
    EXPECT_EQ(files(dir.filePath("b")), exported);
    const QByteArray text = read(a);
    EXPECT_FALSE(text.contains(GetParam().password.toUtf8())) << "the server's password";
    const auto root = QJsonDocument::fromJson(text).object();
    EXPECT_EQ(root["store"]["password"].toString(), kFixturePassword);

    // What the source fixture holds arrives in the export.
    const auto original = QJsonDocument::fromJson(read(source)).object();
    const auto party = root["parties"][0].toObject();
    // Guests and questions are compared by number only, since the export may write their fields
    // differently from the source.
    EXPECT_EQ(party["guests"].toArray().size(), original["parties"][0]["guests"].toArray().size());
    EXPECT_EQ(root["partyConfigs"][0]["quiz"]["questions"].toArray().size(),
              original["partyConfigs"][0]["quiz"]["questions"].toArray().size());
    EXPECT_EQ(root["partyConfigs"][0]["quiz"]["batsuGame"],
              original["partyConfigs"][0]["quiz"]["batsuGame"]);
    // Every guest with a photo, drawn or a file, has it as a file beside the export.
    const auto sourceGuests = original["parties"][0]["guests"].toArray();
    // Guests are matched by index, so the export must keep their order. A guest missing from it
    // reads as an empty photo name, which fails for any guest that has a picture or photo in the
    // source.
    for (qsizetype i = 0; i < sourceGuests.size(); ++i) {
        const auto before = sourceGuests[i].toObject();
        const QString photo = party["guests"][i]["photo"].toString();
        if (before["picture"].toString().isEmpty() && before["photo"].toString().isEmpty()) {
            EXPECT_TRUE(photo.isEmpty()) << i;
        } else {
            // The photo name is relative to the exported fixture, the same form as the keys of the
            // map, so it can be looked up directly.
            EXPECT_TRUE(exported.contains(photo)) << i << " " << photo.toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Parties, RoundTrip,
    testing::Values(Party{"Demo", [](const QDir&) { return RehearsalOptions::demoFixturePath(); },
                          "DEMO01", "rehearse-2026"},
                    Party{"ExampleWithAPhotoFile",
                          [](const QDir& dir) {
                              QFile in(
                                  QStringLiteral(JOVANTA_SOURCE_DIR "/docs/fixtures/example.json"));
                              EXPECT_TRUE(in.open(QIODevice::ReadOnly));
                              auto root = QJsonDocument::fromJson(in.readAll()).object();
                              auto parties = root["parties"].toArray();
                              auto party = parties[0].toObject();
                              auto guests = party["guests"].toArray();
                              auto guest = guests[0].toObject();
                              // Qt's JSON arrays and objects are values, so this changes a copy.
                              // The guest has to be put back into the array, the array into the
                              // party, and so on up to the root, or the written fixture would lack
                              // the photo.
                              guest["photo"] = "groom.jpg";
                              guests[0] = guest;
                              party["guests"] = guests;
                              parties[0] = party;
                              root["parties"] = parties;
                              QFile photo(dir.filePath("src/groom.jpg"));
                              // Opening a file for writing does not create its folder, so this
                              // comes before both opens; the QFile above has not touched the disk
                              // yet.
                              QDir().mkpath(dir.filePath("src"));
                              EXPECT_TRUE(photo.open(QIODevice::WriteOnly));
                              photo.write(jpeg(64, 80));
                              QFile out(dir.filePath("src/party.json"));
                              EXPECT_TRUE(out.open(QIODevice::WriteOnly));
                              out.write(QJsonDocument(root).toJson());
                              // Both files are flushed and closed by their destructors as the
                              // lambda returns, before the server reads them.
                              return out.fileName();
                          },
                          "EXAMPLE", "rehearse-example"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ExportFixture, RealPhotoFile_ExportedAsTheSameBytes) {
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath("src"));
    QFile in(QStringLiteral(JOVANTA_SOURCE_DIR "/docs/fixtures/example.json"));
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    QByteArray text = in.readAll();
    // Adds the photo to guest 3 in the text itself. If the example's spelling of that line
    // changes, nothing is replaced and the checks on the photo below fail.
    text.replace("\"guestId\": 3,", "\"guestId\": 3, \"photo\": \"sasaki.jpg\",");
    const QByteArray photo = jpeg(120, 90);
    {
        // The files live in a block of their own so that they are closed, and their contents
        // written out, before the server starts.
        QFile file(dir.filePath("src/sasaki.jpg"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(photo);
        QFile fixture(dir.filePath("src/party.json"));
        ASSERT_TRUE(fixture.open(QIODevice::WriteOnly));
        fixture.write(text);
    }
    auto server = serve(dir.filePath("src/party.json"));
    ASSERT_TRUE(server);
    const auto run =
        exportFixture({"--server", QStringLiteral("127.0.0.1:%1").arg(server->port()), "--store",
                       "EXAMPLE", "--party", "1", "--out", dir.filePath("out/party.json")},
                      "rehearse-example");
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const auto root = QJsonDocument::fromJson(read(dir.filePath("out/party.json"))).object();
    // Index 2 is the third guest, the one with id 3 that was given the photo.
    const auto guest = root["parties"][0]["guests"][2].toObject();
    EXPECT_EQ(guest["picture"].toString(), "/EXAMPLE/1/guest_3.jpg");
    // JPEG is lossy, so equal bytes show that the picture was passed on as it was and not decoded
    // and encoded again.
    EXPECT_EQ(read(dir.filePath("out/" + guest["photo"].toString())), photo);
}

struct Refusal {
    const char* name;
    // PORT and DIR stand for the server's port and the temporary folder, which are known only when
    // the test runs.
    QStringList arguments;
    int exitCode;
    const char* message;
};

class Refused : public testing::TestWithParam<Refusal> {};

TEST_P(Refused, ExitCodeAndMessage) {
    QTemporaryDir dir;
    auto server = serve(RehearsalOptions::demoFixturePath());
    ASSERT_TRUE(server);
    QStringList arguments;
    // Taken by value because replace() changes the string in place. It replaces every match,
    // case-sensitively, so other arguments must not contain PORT or DIR in capitals.
    for (QString argument : GetParam().arguments) {
        arguments
            << argument.replace("PORT", QString::number(server->port())).replace("DIR", dir.path());
    }
    const auto run = exportFixture(arguments, "rehearse-2026");
    EXPECT_EQ(run.exitCode, GetParam().exitCode) << run.err.toStdString();
    // The message only has to occur somewhere in the error output, so text around it may change.
    EXPECT_NE(run.err.indexOf(GetParam().message), -1) << run.err.toStdString();
    EXPECT_FALSE(QFile::exists(dir.filePath("party.json")));
}

// Exit code 2 is for a command line that is refused, 1 for a valid one whose party the store does
// not have. The server runs for every row, so a refusal cannot come from a failed connection.
INSTANTIATE_TEST_SUITE_P(
    Table, Refused,
    testing::Values(Refusal{"NoOut",
                            {"--server", "127.0.0.1:PORT", "--store", "DEMO01", "--party", "1"},
                            2,
                            "export-fixture needs --out"},
                    Refusal{"NoParty",
                            {"--server", "127.0.0.1:PORT", "--store", "DEMO01", "--out",
                             "DIR/party.json"},
                            2,
                            "export-fixture needs --party"},
                    Refusal{"AFixtureGiven",
                            {"--server", "127.0.0.1:PORT", "--store", "DEMO01", "--party", "1",
                             "--out", "DIR/party.json", "--fixture", "x.json"},
                            2,
                            "--fixture belongs to the script subcommand"},
                    Refusal{"NoSuchParty",
                            {"--server", "127.0.0.1:PORT", "--store", "DEMO01", "--party", "9",
                             "--out", "DIR/party.json"},
                            1,
                            "the store has no party 9"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace Jovanta::Rehearsal
