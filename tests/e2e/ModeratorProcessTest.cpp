// The built jovanta-moderator as a separate process, offscreen: its command line, and the
// rehearsal from the login screen to the main menu as the program reports it on stdout.

#include "LargePartyFixture.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// The exit code means something only when finished is true, so a caller has to check finished
// first. The -1 stands for a program that did not end normally.
struct ProcessRun {
    bool finished = false;
    int exitCode = -1;
    QString out;
    QString err;
};

/// Runs the program to its end, 60 s at most (killed after that); `platform` is the window
/// system it is given.
ProcessRun RunModerator(const QStringList& arguments,
                        const QString& platform = QStringLiteral("offscreen")) {
    // The folder is deleted when this function returns, which is after the process has ended or
    // been killed. Created new for each run, it also keeps the runs from sharing settings.
    QTemporaryDir config;
    QProcess process;
    // The child gets the caller's whole environment with a few changes, so that it still finds its
    // libraries and, through PATH, a program such as ffmpeg.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    // Without these two removals a run on a desktop would pass its real display on to the child,
    // and the case that asks for "xcb" would not show that help works with no display.
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // Software rendering, so that the offscreen window can be grabbed on any machine.
    environment.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
    // No config file of the user's is read.
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    process.setProcessEnvironment(environment);
    // The arguments go to the program as a list, with no shell between, so a path with spaces
    // needs no quoting.
    process.start(QStringLiteral(JOVANTA_MODERATOR_EXE), arguments);
    ProcessRun run;
    // This is false after the 60 s, and also when the program could not be started at all.
    run.finished = process.waitForFinished(60000);
    if (!run.finished) {
        process.kill();
        // kill() only asks for the end. The second wait lets the process really go, and what it
        // printed until then can still be read below, which a failing test shows.
        process.waitForFinished(5000);
    }
    // After a crash or a kill, exitCode() is not valid, so the status is looked at first.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// Each row is a process run of its own. Help ends with 0 and its text on stdout; a refused command
// line ends with 2 and a message on stderr that names the problem.
TEST(ModeratorProcess, CommandLine_HelpOrBadOptions_ExitCodeAndMessage) {
    struct Case {
        const char* name;
        QStringList arguments;
        int exitCode;
        QString inOut;
        QString inErr;
        // Being last and having a default, it can be left out of a row. Only the row without a
        // display sets it.
        QString platform = QStringLiteral("offscreen");
    };
    QTemporaryDir dir;
    // This file serves two rows: as a config file with an unknown key, and as a screenshot folder
    // that cannot be used because it is a file.
    const QString misspelled = dir.filePath(QStringLiteral("misspelled.ini"));
    QFile file(misspelled);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[server]\nconection=venue.local:3000\n");
    // Closing writes the buffered text out; the child process could otherwise read an empty file.
    file.close();
    // The messages are matched by a part only, so their wording may change around it. The port
    // 70000 is refused because the highest possible one is 65535.
    const Case cases[] = {
        {"Help", {"--help"}, 0, "--rehearsal-login", ""},
        // No display to show a window on: help needs none.
        {"HelpWithoutDisplay", {"--help"}, 0, "--rehearsal-login", "", "xcb"},
        {"UnknownOption", {"--bogus"}, 2, "", "bogus"},
        {"UnexpectedArgument", {"stray"}, 2, "", "unexpected argument: stray"},
        {"RehearsalOptionAlone", {"--rehearsal-login"}, 2, "", "need --rehearsal"},
        {"MissingConfigFile", {"--config", "/nonexistent/moderator.ini"}, 2, "", "not found"},
        {"ConfigFileMisspelledKey", {"--config", misspelled}, 2, "", misspelled + "\", line 2"},
        {"ConfigFileIsFolder", {"--config", dir.path()}, 2, "", "is not a file"},
        {"ServerWithoutPort", {"--server", "venue.local"}, 2, "", "--server: expected HOST:PORT"},
        {"ScreenshotsWithoutReport", {"--screenshots", "/tmp"}, 2, "", "--report-screens"},
        {"ScreenshotsNotWritable",
         {"--report-screens", "--screenshots", misspelled},
         2,
         "",
         "--screenshots: cannot write"},
        {"HelpNamesStandInOption", {"--help"}, 0, "--rehearsal-server", ""},
        {"StandInWithoutPort", {"--rehearsal-server", "127.0.0.1"}, 2, "", "HOST:PORT"},
        {"StandInBadPort", {"--rehearsal-server", "127.0.0.1:70000"}, 2, "", "HOST:PORT"},
        {"StandInTlsPort", {"--rehearsal-server", "127.0.0.1:8443"}, 2, "", "no TLS"},
        {"StandInAndServer",
         {"--rehearsal-server", "127.0.0.1:3000", "--server", "127.0.0.1:3001"},
         2,
         "",
         "replaces --server"},
        {"StandInAndRehearsal",
         {"--rehearsal-server", "127.0.0.1:3000", "--rehearsal"},
         2,
         "",
         "--rehearsal"},
    };
    for (const auto& c : cases) {
        // Names the row in a failure message. A run that does not finish ends the whole test,
        // while a wrong code or text lets the next rows run.
        SCOPED_TRACE(c.name);
        const ProcessRun run = RunModerator(c.arguments, c.platform);
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err.toStdString();
        EXPECT_TRUE(run.out.contains(c.inOut)) << run.out.toStdString();
        EXPECT_TRUE(run.err.contains(c.inErr)) << run.err.toStdString();
    }
}

class ModeratorRehearsalProcess : public testing::TestWithParam<bool> {};

TEST_P(ModeratorRehearsalProcess, DemoLogin_Rehearsal_ReportsScreensUpToMainMenuWithGuests) {
    const bool video = GetParam();
    if (video && QStandardPaths::findExecutable(QStringLiteral("ffmpeg")).isEmpty()) {
        GTEST_SKIP() << "ffmpeg is not installed: the stand-in server cannot stream the video";
    }
    // Each parameter has its own folder, so neither run deletes the other's pictures.
    const QString shots = QStringLiteral(JOVANTA_E2E_OUTPUT "/process-") +
                          (video ? QStringLiteral("video") : QStringLiteral("plain"));
    // Pictures of an earlier run have to go first, or the check at the end could pass on an old
    // file.
    QDir(shots).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(shots));
    // The test relies on the program ending by itself after the main menu. If it stays open, it is
    // killed after 60 s and the test fails.
    QStringList arguments = {
        "--rehearsal", "--rehearsal-login",     "--report-screens", "--screenshots",
        shots,         "--exit-after-main-menu"};
    arguments << (video ? QStringLiteral("--rehearsal-video") : QStringLiteral("--no-video"));

    const ProcessRun run = RunModerator(arguments);
    ASSERT_TRUE(run.finished) << run.out.toStdString() << run.err.toStdString();
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Other output lines are dropped, then the list is compared as a whole: a screen that is
    // missing, reported twice or in another order fails.
    const QStringList screens = lines.filter(QRegularExpression(QStringLiteral("^screen: ")));
    EXPECT_EQ(screens, (QStringList{"screen: TopCanvas", "screen: MainMenuCanvas"}))
        << run.out.toStdString();
    // Both numbers must start with 1 to 9: "party 1, guests 12" matches, "party 1, guests 0" does
    // not.
    const QRegularExpression menu(
        QStringLiteral("^main menu: party [1-9][0-9]*, guests [1-9][0-9]*$"));
    // back() must not be called on an empty list, so this has to stop the test.
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(menu.match(lines.back()).hasMatch()) << run.out.toStdString();
    for (const char* screen : {"TopCanvas", "MainMenuCanvas"}) {
        // The file is named after the screen, as in TopCanvas.png. One that was created but left
        // empty fails too.
        const QFileInfo picture(shots + QLatin1Char('/') + screen + QStringLiteral(".png"));
        EXPECT_TRUE(picture.isFile() && picture.size() > 0) << screen;
    }
}

// A party list of this size arrives in several WebSocket frames, cut wherever the stand-in's
// frame size falls, also inside a character of a Japanese name.
TEST(ModeratorProcess, PartyOf3000Guests_Rehearsal_MainMenuShowsEveryGuest) {
    const QByteArray fixture = JovantaE2e::LargePartyFixture(3000, false);
    ASSERT_FALSE(fixture.isEmpty());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("party3000.json"));
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(fixture);
    // The program reads this file from another process, so it must be complete on disk before the
    // run starts.
    out.close();

    const ProcessRun run =
        RunModerator({"--rehearsal", "--rehearsal-login", "--rehearsal-fixture", path,
                      "--report-screens", "--no-video", "--exit-after-main-menu"});
    ASSERT_TRUE(run.finished) << run.out.toStdString() << run.err.toStdString();
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_FALSE(lines.isEmpty());
    // The count is exact here, unlike the pattern in the test above: 2999 guests would fail.
    EXPECT_EQ(lines.back(), QStringLiteral("main menu: party 1, guests 3000"))
        << run.out.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Video, ModeratorRehearsalProcess, testing::Values(false, true),
                         [](const auto& info) {
                             // Gives the two runs readable names ending in /NoVideo and /WithVideo
                             // instead of /0 and /1.
                             return info.param ? std::string("WithVideo") : std::string("NoVideo");
                         });

} // namespace
