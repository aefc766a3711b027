// The three programs at their edges, run with no display at all (no DISPLAY, no platform
// chosen): bad options, addresses and files each end the program with its exit code and a
// message naming them, --version and --help work, nothing hangs on a FIFO or reads a device,
// and nothing that is not a regular file is replaced.
#include <gtest/gtest.h>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <sys/stat.h>

namespace {

// The outcome of one program run. The initial values describe a run that did not end normally; no
// case expects the exit code -1, so such a run cannot pass as a good one.
struct Run {
    bool finished = false;
    int exitCode = -1;
    QString out;
    QString err;
};

/// The files the cases name, made once per case in a folder of their own.
class Files {
public:
    // Makes the special files before a program starts. The checks are EXPECT because the ASSERT
    // macros return a value and cannot be used in a constructor.
    Files() {
        m_fifo = m_dir.filePath(QStringLiteral("fifo"));
        // Nothing opens the other end of the FIFO, so a program that opened it for plain reading
        // would block until the time limit in RunProgram.
        EXPECT_EQ(::mkfifo(QFile::encodeName(m_fifo).constData(), 0600), 0);
        m_deviceLink = m_dir.filePath(QStringLiteral("device"));
        // A link to the device, not the device itself, so a program that replaced its output file
        // would swap the link inside the temporary folder. Check looks for that afterwards.
        EXPECT_TRUE(QFile::link(QStringLiteral("/dev/null"), m_deviceLink));
        m_empty = Write(QStringLiteral("empty.txt"), "");
        m_large = m_dir.filePath(QStringLiteral("large.json"));
        QFile large(m_large);
        // Sparse: the size is past the fixture cap without writing it.
        EXPECT_TRUE(large.open(QIODevice::WriteOnly) && large.resize(64 * 1024 * 1024 + 1));
    }

    // The file is closed and flushed when the local QFile goes out of scope, before its path is
    // used.
    QString Write(const QString& name, const QByteArray& bytes) {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    /// `text` with the placeholders @FIFO@, @DEVICE@, @FOLDER@, @EMPTY@, @LARGE@ and @DIR@ put in.
    QString Expand(QString text) const {
        // Works on the by-value copy, each replace handing on the same string. The last pattern
        // takes in the slash, so @DIR@/none.json becomes the temporary folder's path followed by
        // /none.json, a file that does not exist. @FOLDER@ gives that same folder without a slash,
        // for cases that name a folder where a file is wanted.
        return text.replace(QLatin1String("@FIFO@"), m_fifo)
            .replace(QLatin1String("@DEVICE@"), m_deviceLink)
            .replace(QLatin1String("@FOLDER@"), m_dir.path())
            .replace(QLatin1String("@EMPTY@"), m_empty)
            .replace(QLatin1String("@LARGE@"), m_large)
            .replace(QLatin1String("@DIR@/"), m_dir.path() + QLatin1Char('/'));
    }
    // Expands item by item, so a path stays one argument even if it holds blanks.
    QStringList Expand(const QStringList& list) const {
        QStringList out;
        for (const QString& item : list) {
            out << Expand(item);
        }
        return out;
    }

    const QString& Fifo() const { return m_fifo; }
    const QString& DeviceLink() const { return m_deviceLink; }
    // Files does not create this folder, so a program started with it as config home finds no
    // default config file there.
    QString Config() const { return m_dir.filePath(QStringLiteral("config")); }

private:
    // Deletes the folder and all the files above when Files is destroyed, so the object has to
    // outlive both the program and the checks made after it.
    QTemporaryDir m_dir;
    QString m_fifo;
    QString m_deviceLink;
    QString m_empty;
    QString m_large;
};

/// Runs `program` with no window system to reach; 30 s at most, then it counts as hung.
Run RunProgram(const QString& program, const QStringList& arguments, const Files& files,
               bool stdoutToFullDevice = false) {
    // Starts from a copy of the test's own environment and changes just the copy, so the test
    // process keeps its variables.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Besides the display variables this drops QT_LOGGING_RULES, since rules set by the caller
    // could change what a program prints on standard error.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "QT_LOGGING_RULES"}) {
        environment.remove(QLatin1String(name));
    }
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), files.Config());
    // Overrides a value the caller may have set, so the outcome does not depend on the machine's
    // environment.
    environment.insert(QStringLiteral("JOVANTA_PASSWORD"), QStringLiteral("pw"));
    QProcess process;
    process.setProcessEnvironment(environment);
    if (stdoutToFullDevice) {
        // Writes to /dev/full fail as if the disk were full. Output sent there is not captured, so
        // run.out stays empty and such a case can check just the exit code and standard error.
        process.setStandardOutputFile(QStringLiteral("/dev/full"));
    }
    process.start(program, arguments);
    Run run;
    // QProcess reads both output pipes while it waits, so a program that prints a lot does not
    // stall on a full pipe. The result is also false when the program could not be started.
    run.finished = process.waitForFinished(30000);
    if (!run.finished) {
        process.kill();
        // Waits again after the kill so that the process is collected before the QProcess object
        // is destroyed.
        process.waitForFinished(5000);
    }
    // exitCode() means something only after a normal exit; a crash or the kill above is reported
    // as -1.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// One table row: a command line and what the program must answer. The rows leave the last member
// out unless they need it, which its default allows.
struct Case {
    const char* name;
    QStringList arguments;
    int exitCode;
    /// Texts standard output and standard error must hold (placeholders as in `Files`).
    QString inOut;
    QString inErr;
    bool stdoutToFullDevice = false;
};

// googletest finds this through the namespace of Case and prints the row's name in failure
// messages; without it the value would be shown as raw bytes.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

// Becomes the last part of the test's name, as in
// Table/CliCommandLine.NoDisplay_ExitCodeAndMessage/Help. googletest takes only letters, digits
// and underscores here, and a name may appear once per table.
std::string CaseName(const testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

// Runs one row and compares the exit code and both outputs, then looks at the special files. It
// makes its own Files, so a row cannot see what another row did to them. The placeholders are
// expanded in the expected texts as well as in the arguments, because messages quote the real
// paths.
void Check(const QString& program, const Case& c) {
    Files files;
    const Run run = RunProgram(program, files.Expand(c.arguments), files, c.stdoutToFullDevice);
    // Stops here on a hang, since the exit code and the output of a killed program would only add
    // misleading failures.
    ASSERT_TRUE(run.finished) << "hung: " << run.err.toStdString();
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err.toStdString();
    // An empty expected text is contained in any output, so a row that leaves it empty makes no
    // demand on that stream.
    EXPECT_TRUE(run.out.contains(files.Expand(c.inOut))) << run.out.toStdString();
    EXPECT_TRUE(run.err.contains(files.Expand(c.inErr))) << run.err.toStdString();
    // A FIFO or device named as a file is left as it was.
    struct stat status {};
    // stat() reads the file's type without opening it, so this does not block on the FIFO. It must
    // succeed before status can be looked at.
    ASSERT_EQ(::stat(QFile::encodeName(files.Fifo()).constData(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
    // A program that wrote a new file and renamed it over the given path would leave a regular
    // file here instead of the link.
    EXPECT_TRUE(QFileInfo(files.DeviceLink()).isSymLink());
    EXPECT_EQ(QFileInfo(files.DeviceLink()).symLinkTarget(), QStringLiteral("/dev/null"));
}

// Starts with a blank because each table puts the program's name in front, and stops before the
// revision itself, which differs from build to build. The rows search for it as a part of the
// output, so the open end does no harm.
const QString kVersion = QStringLiteral(" v0.0.1 (connection library v0.1.0, revision ");
// A usable fixture, its path set by the build. The rows that test output use it so that reading
// succeeds and the failure comes from the place written to.
const QString kFixture = QStringLiteral(JOVANTA_DEMO_FIXTURE);

// Each program has a class of its own, so its table is run against that program alone while Case
// and Check are shared.
class ModeratorCommandLine : public testing::TestWithParam<Case> {};

TEST_P(ModeratorCommandLine, NoDisplay_ExitCodeAndMessage) {
    Check(QStringLiteral(JOVANTA_MODERATOR_EXE), GetParam());
}

// Every refusal in this table ends with exit code 2, fixture files included, because the moderator
// counts a bad fixture as a bad option. ToolkitOptionsPassOver puts Qt's own options before
// --version and expects them not to be reported as unknown. ServerPathAndQuery ends in a valid
// port, so the host part has to be what is refused.
INSTANTIATE_TEST_SUITE_P(
    Table, ModeratorCommandLine,
    testing::Values(
        Case{"Version", {"--version"}, 0, "jovanta-moderator" + kVersion, ""},
        Case{"Help", {"--help"}, 0, "QT_LOGGING_RULES", ""},
        Case{"ToolkitOptionsPassOver",
             {"-platform", "offscreen", "-reverse", "--version"},
             0,
             "jovanta-moderator" + kVersion,
             ""},
        Case{"HelpNamesVerbose", {"--help"}, 0, "--verbose", ""},
        Case{"UnknownOption", {"--bogus"}, 2, "", "Unknown option 'bogus'"},
        Case{"StrayArgument", {"stray"}, 2, "", "unexpected argument: stray"},
        Case{"ServerNoPort", {"--server", "foo"}, 2, "", "--server: expected HOST:PORT"},
        Case{"ServerPortBeyond", {"--server", "venue.local:65536"}, 2, "", "--server"},
        Case{"ServerPortZero", {"--server", "venue.local:0"}, 2, "", "--server"},
        Case{"ServerPathAndQuery", {"--server", "a b/c?d:3000"}, 2, "", "--server"},
        Case{"ServerBareIpv6", {"--server", "::1:3000"}, 2, "", "--server"},
        Case{"ServerBadIpv4", {"--server", "300.1.2.3:3000"}, 2, "", "--server"},
        Case{"ConfigMissing", {"--config", "@DIR@/none.ini"}, 2, "", "not found"},
        Case{"ConfigFolder", {"--config", "@FOLDER@"}, 2, "", "is not a file"},
        Case{"ConfigFifo", {"--config", "@FIFO@"}, 2, "", "is not a file"},
        Case{"ConfigDevice", {"--config", "/dev/zero"}, 2, "", "is not a file"},
        Case{"ConfigEmpty", {"--config", "@EMPTY@"}, 2, "", "is empty"},
        Case{"FixtureDevice",
             {"--rehearsal", "--rehearsal-fixture", "/dev/zero"},
             2,
             "",
             "--rehearsal-fixture: \"/dev/zero\" is a character device, not a regular file"},
        Case{"FixtureFifo",
             {"--rehearsal", "--rehearsal-fixture", "@FIFO@"},
             2,
             "",
             "\"@FIFO@\" is a FIFO, not a regular file"},
        Case{"FixtureFolder",
             {"--rehearsal", "--rehearsal-fixture", "@FOLDER@"},
             2,
             "",
             "is a folder"},
        Case{"FixtureTooLarge",
             {"--rehearsal", "--rehearsal-fixture", "@LARGE@"},
             2,
             "",
             "is larger than 64 MiB"},
        Case{"FixtureMissing",
             {"--rehearsal", "--rehearsal-fixture", "@DIR@/none.json"},
             2,
             "",
             "No such file"}),
    CaseName);

// The same checks for the rehearsal program, which takes its fixture and its listening address as
// options of its own.
class RehearsalCommandLine : public testing::TestWithParam<Case> {};

TEST_P(RehearsalCommandLine, NoDisplay_ExitCodeAndMessage) {
    Check(QStringLiteral(JOVANTA_REHEARSAL_EXE), GetParam());
}

// Bad options end with 2 here, but a fixture that cannot be read ends with 1, unlike in the
// moderator's table. The play times are both positive numbers that are too small: 0.0009 seconds
// is 0.9 milliseconds. The fixture rows add a listening address with port 0, which leaves the
// choice of a free port to the system, so no fixed port has to be free on the machine.
INSTANTIATE_TEST_SUITE_P(
    Table, RehearsalCommandLine,
    testing::Values(
        Case{"Version", {"--version"}, 0, "jovanta-rehearsal" + kVersion, ""},
        Case{"Help", {"--help"}, 0, "QT_LOGGING_RULES", ""},
        Case{"PlayTimeTiny", {"--play-time", "1e-300"}, 2, "", "--play-time wants seconds from"},
        Case{"PlayTimeBelowAMillisecond", {"--play-time", "0.0009"}, 2, "", "--play-time"},
        Case{"ListenHostName", {"--listen", "venue.local:3000"}, 2, "", "--listen"},
        Case{"ListenPortBeyond", {"--listen", "127.0.0.1:65536"}, 2, "", "--listen"},
        Case{"ListenNoPort", {"--listen", "127.0.0.1"}, 2, "", "--listen"},
        Case{"VideoAddressPortZero", {"--video-address", "127.0.0.1:0"}, 2, "", "--video-address"},
        Case{"FixtureDevice",
             {"--fixture", "/dev/zero", "--listen", "127.0.0.1:0"},
             1,
             "",
             "\"/dev/zero\" is a character device, not a regular file"},
        Case{"FixtureFifo",
             {"--fixture", "@FIFO@", "--listen", "127.0.0.1:0"},
             1,
             "",
             "is a FIFO, not a regular file"},
        Case{"FixtureFolder",
             {"--fixture", "@FOLDER@", "--listen", "127.0.0.1:0"},
             1,
             "",
             "is a folder, not a regular file"},
        Case{"FixtureTooLarge",
             {"--fixture", "@LARGE@", "--listen", "127.0.0.1:0"},
             1,
             "",
             "is larger than 64 MiB"}),
    CaseName);

// For the command line tool the exit code tells two kinds of failure apart: 2 for options that are
// refused, which includes an unusable password or CA file, and 1 when a script's fixture, its
// output file or standard output fails. The rows with a FIFO or device after --out rely on the end
// of Check, which proves that the refusal came before anything was replaced.
class CliCommandLine : public testing::TestWithParam<Case> {};

// The three rows that end in true reach this call with standard output on the full device: they
// must end with 1 and say so on standard error, rather than report success for output that was
// lost.
TEST_P(CliCommandLine, NoDisplay_ExitCodeAndMessage) {
    Check(QStringLiteral(JOVANTA_CLI_EXE), GetParam());
}

// The role cases name a server on the discard port of this machine, where nothing answers.
INSTANTIATE_TEST_SUITE_P(
    Table, CliCommandLine,
    testing::Values(
        Case{"Version", {"--version"}, 0, "jovanta-cli" + kVersion, ""},
        Case{"Help", {"--help"}, 0, "QT_LOGGING_RULES", ""},
        Case{"ServerPortBeyond",
             {"moderator", "--store", "S", "--server", "127.0.0.1:65536"},
             2,
             "",
             "--server: expected HOST:PORT with a port from 1 to 65535, got \"127.0.0.1:65536\""},
        Case{"ServerPortZero",
             {"moderator", "--store", "S", "--server", "127.0.0.1:0"},
             2,
             "",
             "--server: expected HOST:PORT"},
        Case{"ServerNoPort",
             {"moderator", "--store", "S", "--server", "venue.local"},
             2,
             "",
             "--server: expected HOST:PORT"},
        Case{"ServerPathAndQuery",
             {"moderator", "--store", "S", "--server", "a b/c?d"},
             2,
             "",
             "--server: expected HOST:PORT"},
        Case{"WsBaseNotAUrl",
             {"screen", "--store", "S", "--ws-base", "notaurl"},
             2,
             "",
             "--ws-base: expected SCHEME://HOST"},
        Case{"WsBaseHttp",
             {"screen", "--store", "S", "--ws-base", "http://127.0.0.1:9/"},
             2,
             "",
             "--ws-base"},
        Case{"WsBaseWithQuery",
             {"screen", "--store", "S", "--ws-base", "ws://127.0.0.1:9/?w=x"},
             2,
             "",
             "--ws-base"},
        Case{"WsBaseWithUser",
             {"screen", "--store", "S", "--ws-base", "ws://me@127.0.0.1:9/"},
             2,
             "",
             "--ws-base"},
        Case{"ApiBaseWebSocket",
             {"manager", "--store", "S", "--server", "127.0.0.1:9", "--api-base", "ws://h/"},
             2,
             "",
             "--api-base"},
        Case{"PasswordFileDevice",
             {"moderator", "--store", "S", "--server", "127.0.0.1:9", "--password-file",
              "/dev/zero"},
             2,
             "",
             "--password-file: \"/dev/zero\" is a character device, not a regular file"},
        Case{"PasswordFileFifo",
             {"moderator", "--store", "S", "--server", "127.0.0.1:9", "--password-file", "@FIFO@"},
             2,
             "",
             "is a FIFO"},
        Case{"PasswordFileEmpty",
             {"moderator", "--store", "S", "--server", "127.0.0.1:9", "--password-file", "@EMPTY@"},
             2,
             "",
             "holds no password"},
        Case{"CaFileFifo",
             {"moderator", "--store", "S", "--server", "127.0.0.1:9", "--ca-file", "@FIFO@"},
             2,
             "",
             "--ca-file: \"@FIFO@\" is a FIFO"},
        Case{"ScriptFixtureDevice",
             {"script", "--fixture", "/dev/zero"},
             1,
             "",
             "\"/dev/zero\" is a character device"},
        Case{"ScriptFixtureFifo", {"script", "--fixture", "@FIFO@"}, 1, "", "is a FIFO"},
        Case{"ScriptFixtureTooLarge",
             {"script", "--fixture", "@LARGE@"},
             1,
             "",
             "is larger than 64 MiB"},
        Case{"ScriptOutFifo",
             {"script", "--fixture", kFixture, "--out", "@FIFO@"},
             1,
             "",
             "--out: \"@FIFO@\" is a FIFO, not a regular file: it is not replaced"},
        Case{"ScriptOutDevice",
             {"script", "--fixture", kFixture, "--out", "@DEVICE@"},
             1,
             "",
             "--out: \"@DEVICE@\" is a character device"},
        Case{"ScriptOutFolder",
             {"script", "--fixture", kFixture, "--out", "@FOLDER@"},
             1,
             "",
             "is a folder"},
        Case{"ScriptToFullDevice",
             {"script", "--fixture", kFixture},
             1,
             "",
             "cannot write to standard output",
             true},
        Case{"RoleToFullDevice",
             {"controller", "--store", "S", "--server", "127.0.0.1:9"},
             1,
             "",
             "cannot write to standard output",
             true},
        Case{"ScriptJsonToFullDevice",
             {"script", "--fixture", kFixture, "--format", "json"},
             1,
             "",
             "cannot write to standard output",
             true}),
    CaseName);

} // namespace
