// jovanta-rehearsal: the stand-in server, image host and screen application with a demo store.
#include "HostAndPort.h"
#include "jovanta/rehearsal/RehearsalServer.h"
#include "ProgramOptions.h"
#include "ProgramVersion.h"

#include <cstdio>
#include <optional>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>

using Jovanta::Programs::HostAndPort;
using Jovanta::Programs::ProgramOptions;
using Jovanta::Rehearsal::RehearsalOptions;
using Jovanta::Rehearsal::RehearsalServer;

namespace {

/// A usage error: the message is shown and the program exits with this code.
constexpr int kUsageError = 2;

// Gives the port, or nothing when the text is not a whole number from 0 to 65535. Zero passes,
// since callers use it to ask for any free port.
std::optional<quint16> parsePort(const QString& text) {
    bool ok = false;
    // toUInt returns 0 on failure as well, so only `ok` tells a real "0" from an empty or
    // malformed text.
    const uint port = text.toUInt(&ok);
    // The upper bound has to be tested before the narrowing cast: 70000 fits a uint but would wrap
    // to port 4464 as a quint16.
    if (!ok || port > 65535) {
        return std::nullopt;
    }
    return static_cast<quint16>(port);
}

} // namespace

// Exit codes: 0 after help or version, 2 for a usage error, 1 when the server cannot start,
// otherwise whatever the event loop returns.
int main(int argc, char* argv[]) {
    // The glib event loop unregisters a socket's notifier in time linear in the number of
    // sockets: with thousands of phones connected, every broadcast would cost their square.
    qputenv("QT_NO_GLIB", "1");
    // Constructing the application picks the event dispatcher, so the environment variable must be
    // set before this line.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("jovanta-rehearsal"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral(
            "Stand-in server, image host and screen application for rehearsals and tests.\n\n") +
        ProgramOptions::LoggingHelp());
    const auto help = parser.addHelpOption();
    const QCommandLineOption version = ProgramOptions::Version();
    const QCommandLineOption verbose = ProgramOptions::Verbose();
    const QCommandLineOption listen(
        QStringLiteral("listen"),
        QStringLiteral("Address and port of the endpoints; an IPv6 address in brackets."),
        QStringLiteral("HOST:PORT"), QStringLiteral("127.0.0.1:3000"));
    const QCommandLineOption control(QStringLiteral("control-port"),
                                     QStringLiteral("Port of the loopback control API (0: any)."),
                                     QStringLiteral("PORT"), QStringLiteral("0"));
    // Has no default value here, so an unset option reads as an empty string; the code below asks
    // isSet() and fills in the demo path itself.
    const QCommandLineOption fixture(
        QStringLiteral("fixture"),
        QStringLiteral("Fixture with the store and its parties (default: the demo fixture, built "
                       "in; a copy is installed as share/jovanta/fixtures/demo.json)."),
        QStringLiteral("FILE"));
    const QCommandLineOption playTime(
        QStringLiteral("play-time"),
        QStringLiteral("Seconds the screen plays each step (from 0.001 to 3600)."),
        QStringLiteral("SECONDS"), QStringLiteral("3"));
    const QCommandLineOption seed(QStringLiteral("seed"),
                                  QStringLiteral("Seed of the simulated guests."),
                                  QStringLiteral("N"), QStringLiteral("1"));
    const QCommandLineOption video(
        QStringLiteral("video"), QStringLiteral("Stream the big screen over RTP (needs ffmpeg)."));
    const QCommandLineOption videoAddress(
        QStringLiteral("video-address"),
        QStringLiteral("HOST:PORT of the video stream (default: the fixture's, else a free port)."),
        QStringLiteral("HOST:PORT"));
    parser.addOptions(
        {version, verbose, listen, control, fixture, playTime, seed, video, videoAddress});

    QTextStream err(stderr);
    // Returns the exit code so that a caller can report and leave main in one statement. The text
    // reaches stderr when `err` is flushed on destruction at that return.
    const auto usage = [&err](const QString& message) {
        err << "jovanta-rehearsal: " << message << "\n";
        return kUsageError;
    };
    // parse() only reports failure, whereas process() would end the program itself with code 1.
    // The price is that help and version must be handled by hand below.
    if (!parser.parse(QCoreApplication::arguments())) {
        return usage(parser.errorText());
    }
    // showHelp() exits the process, so nothing after it runs. Help and version come before the
    // values are checked, so they work even beside a bad --seed.
    if (parser.isSet(help)) {
        parser.showHelp(0);
    }
    if (parser.isSet(version)) {
        QTextStream(stdout) << Jovanta::Programs::ProgramVersion::Text(
                                   QCoreApplication::applicationName())
                            << "\n";
        return 0;
    }
    if (!parser.positionalArguments().isEmpty()) {
        return usage(QStringLiteral("unexpected argument %1")
                         .arg(parser.positionalArguments().constFirst()));
    }

    RehearsalOptions options;
    // A listening socket binds an address: a host name is not looked up.
    const auto endpoint =
        HostAndPort::Parse(parser.value(listen), HostAndPort::Port::RequiredOrAny);
    // Two cases fail here: text that does not parse, and text that parses but whose host is not an
    // IP address. The dereferences below rely on this test.
    if (!endpoint || !endpoint->address()) {
        return usage(QStringLiteral("--listen wants an IP address and a port from 0 (any free one) "
                                    "to 65535 (an IPv6 address in brackets: [::1]:3000), got %1")
                         .arg(parser.value(listen)));
    }
    options.address = *endpoint->address();
    options.port = *endpoint->port();
    const auto controlPort = parsePort(parser.value(control));
    if (!controlPort) {
        return usage(QStringLiteral("--control-port wants a port from 0 to 65535, got %1")
                         .arg(parser.value(control)));
    }
    options.controlPort = *controlPort;
    // Shared by the two conversions below; each call overwrites it, so it must be tested before
    // the next one.
    bool ok = false;
    const double seconds = parser.value(playTime).toDouble(&ok);
    if (!ok || !RehearsalOptions::validPlayTime(seconds)) {
        return usage(QStringLiteral("--play-time wants seconds from 0.001 to 3600, got %1")
                         .arg(parser.value(playTime)));
    }
    options.playTimeSeconds = seconds;
    // Stored before the check, which does no harm: a failed conversion returns from main before
    // the options reach the server. Both -1 and 4294967296 fail.
    options.seed = parser.value(seed).toUInt(&ok);
    if (!ok) {
        return usage(QStringLiteral("--seed wants a number from 0 to 4294967295, got %1")
                         .arg(parser.value(seed)));
    }
    options.fixturePath =
        parser.isSet(fixture) ? parser.value(fixture) : RehearsalOptions::demoFixturePath();
    options.video = parser.isSet(video);
    if (parser.isSet(videoAddress)) {
        // Unlike --listen, port 0 is refused here, so an address given by hand must name its port.
        const auto stream =
            HostAndPort::Parse(parser.value(videoAddress), HostAndPort::Port::Required);
        if (!stream || !stream->address()) {
            return usage(QStringLiteral("--video-address wants an IP address and a port from 1 to "
                                        "65535 (an IPv6 address in brackets), got %1")
                             .arg(parser.value(videoAddress)));
        }
        // The parse above serves only as a check; the option is passed on as the user typed it.
        options.videoAddress = parser.value(videoAddress);
    }

    ProgramOptions::ApplyLogging(parser.isSet(verbose));

    RehearsalServer server(options);
    QTextStream out(stdout);
    // Connected before start() so that no line logged during start-up is missed. Qt::endl flushes
    // each line, which keeps the log current when stdout is a pipe or a file.
    QObject::connect(&server, &RehearsalServer::requestLogged, &server,
                     [&out](const QString& line) { out << line << Qt::endl; });
    // start() returns an error text on failure and an empty optional on success, so entering this
    // branch means the server is not running.
    if (const auto error = server.start()) {
        err << "jovanta-rehearsal: " << *error << "\n";
        return 1;
    }
    // An IPv6 address contains colons itself, so without brackets ::1 with port 3000 would read as
    // ::1:3000 instead of [::1]:3000.
    const QString host = options.address.protocol() == QAbstractSocket::IPv6Protocol
                             ? QLatin1Char('[') + options.address.toString() + QLatin1Char(']')
                             : options.address.toString();
    // The ports are asked of the server, not taken from the options, because a requested 0 says
    // nothing about the port actually bound.
    out << "listening on ws://" << host << ':' << server.port()
        << "/ (HTTP API and pictures on the same port)\n"
        << "control API on http://127.0.0.1:" << server.controlPort() << "/\n";
    if (!server.videoAddress().isEmpty()) {
        out << "big screen video on rtp://" << server.videoAddress() << "\n";
    }
    // Says where the password is, not what it is. The closing Qt::endl also flushes the lines
    // above, which end in a plain newline.
    out << "store code " << server.storeCode() << "; its password is in "
        << (parser.isSet(fixture) ? QFileInfo(server.fixturePath()).absoluteFilePath()
                                  : QStringLiteral("the demo fixture (share/jovanta/fixtures/"
                                                   "demo.json of the installed programs)"))
        << Qt::endl;
    return QCoreApplication::exec();
}
