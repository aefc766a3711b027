// jovanta-rehearsal: the stand-in server, image host and screen application with a demo store.
#include "jovanta/rehearsal/RehearsalServer.h"

#include <cstdio>
#include <optional>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QTextStream>

using Jovanta::Rehearsal::RehearsalOptions;
using Jovanta::Rehearsal::RehearsalServer;

namespace {

/// A usage error: the message is shown and the program exits with this code.
constexpr int kUsageError = 2;

struct Endpoint {
    QHostAddress address;
    quint16 port = 0;
};

std::optional<quint16> parsePort(const QString& text) {
    bool ok = false;
    const uint port = text.toUInt(&ok);
    if (!ok || port > 65535) {
        return std::nullopt;
    }
    return static_cast<quint16>(port);
}

/// "HOST:PORT" with an IPv4 address, or "[IPv6]:PORT": an IPv6 address is
/// always bracketed, so its last group is never read as the port.
std::optional<Endpoint> parseEndpoint(const QString& text) {
    QString host;
    QString port;
    if (text.startsWith(QLatin1Char('['))) {
        const auto close = text.indexOf(QLatin1String("]:"));
        if (close < 0) {
            return std::nullopt;
        }
        host = text.mid(1, close - 1);
        port = text.mid(close + 2);
    } else {
        const auto colon = text.lastIndexOf(QLatin1Char(':'));
        if (colon <= 0 || text.left(colon).contains(QLatin1Char(':'))) {
            return std::nullopt;
        }
        host = text.left(colon);
        port = text.mid(colon + 1);
    }
    Endpoint endpoint;
    const auto number = parsePort(port);
    if (!number || !endpoint.address.setAddress(host)) {
        return std::nullopt;
    }
    endpoint.port = *number;
    return endpoint;
}

} // namespace

int main(int argc, char* argv[]) {
    // The glib event loop unregisters a socket's notifier in time linear in the number of
    // sockets: with thousands of phones connected, every broadcast would cost their square.
    qputenv("QT_NO_GLIB", "1");
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("jovanta-rehearsal"));
    // The server reads the moderator's scripts through a model of its own; that model's notes
    // on every contents state are not this program's output.
    QLoggingCategory::setFilterRules(QStringLiteral("jovanta.model.info=false"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Stand-in server, image host and screen application for rehearsals and tests."));
    const auto help = parser.addHelpOption();
    const QCommandLineOption listen(
        QStringLiteral("listen"),
        QStringLiteral("Address and port of the endpoints; an IPv6 address in brackets."),
        QStringLiteral("HOST:PORT"), QStringLiteral("127.0.0.1:3000"));
    const QCommandLineOption control(QStringLiteral("control-port"),
                                     QStringLiteral("Port of the loopback control API (0: any)."),
                                     QStringLiteral("PORT"), QStringLiteral("0"));
    const QCommandLineOption fixture(
        QStringLiteral("fixture"),
        QStringLiteral("Fixture with the store and its parties (default: the demo fixture, built "
                       "in; a copy is installed as share/jovanta/fixtures/demo.json)."),
        QStringLiteral("FILE"));
    const QCommandLineOption playTime(
        QStringLiteral("play-time"),
        QStringLiteral("Seconds the screen plays each step (above 0, at most 3600)."),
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
    parser.addOptions({listen, control, fixture, playTime, seed, video, videoAddress});

    QTextStream err(stderr);
    const auto usage = [&err](const QString& message) {
        err << "jovanta-rehearsal: " << message << "\n";
        return kUsageError;
    };
    if (!parser.parse(QCoreApplication::arguments())) {
        return usage(parser.errorText());
    }
    if (parser.isSet(help)) {
        parser.showHelp(0);
    }
    if (!parser.positionalArguments().isEmpty()) {
        return usage(QStringLiteral("unexpected argument %1")
                         .arg(parser.positionalArguments().constFirst()));
    }

    RehearsalOptions options;
    const auto endpoint = parseEndpoint(parser.value(listen));
    if (!endpoint) {
        return usage(QStringLiteral("--listen wants HOST:PORT or [IPv6]:PORT, got %1")
                         .arg(parser.value(listen)));
    }
    options.address = endpoint->address;
    options.port = endpoint->port;
    const auto controlPort = parsePort(parser.value(control));
    if (!controlPort) {
        return usage(QStringLiteral("--control-port wants a port from 0 to 65535, got %1")
                         .arg(parser.value(control)));
    }
    options.controlPort = *controlPort;
    bool ok = false;
    const double seconds = parser.value(playTime).toDouble(&ok);
    if (!ok || !RehearsalOptions::validPlayTime(seconds)) {
        return usage(QStringLiteral("--play-time wants seconds above 0 and at most 3600, got %1")
                         .arg(parser.value(playTime)));
    }
    options.playTimeSeconds = seconds;
    options.seed = parser.value(seed).toUInt(&ok);
    if (!ok) {
        return usage(QStringLiteral("--seed wants a number from 0 to 4294967295, got %1")
                         .arg(parser.value(seed)));
    }
    options.fixturePath =
        parser.isSet(fixture) ? parser.value(fixture) : RehearsalOptions::demoFixturePath();
    options.video = parser.isSet(video);
    if (parser.isSet(videoAddress)) {
        if (!parseEndpoint(parser.value(videoAddress))) {
            return usage(QStringLiteral("--video-address wants HOST:PORT, got %1")
                             .arg(parser.value(videoAddress)));
        }
        options.videoAddress = parser.value(videoAddress);
    }

    RehearsalServer server(options);
    QTextStream out(stdout);
    QObject::connect(&server, &RehearsalServer::requestLogged, &server,
                     [&out](const QString& line) { out << line << Qt::endl; });
    if (const auto error = server.start()) {
        err << "jovanta-rehearsal: " << *error << "\n";
        return 1;
    }
    const QString host = options.address.protocol() == QAbstractSocket::IPv6Protocol
                             ? QLatin1Char('[') + options.address.toString() + QLatin1Char(']')
                             : options.address.toString();
    out << "listening on ws://" << host << ':' << server.port()
        << "/ (HTTP API and pictures on the same port)\n"
        << "control API on http://127.0.0.1:" << server.controlPort() << "/\n";
    if (!server.videoAddress().isEmpty()) {
        out << "big screen video on rtp://" << server.videoAddress() << "\n";
    }
    out << "store code " << server.storeCode() << "; its password is in "
        << (parser.isSet(fixture) ? QFileInfo(server.fixturePath()).absoluteFilePath()
                                  : QStringLiteral("the demo fixture (share/jovanta/fixtures/"
                                                   "demo.json of the installed programs)"))
        << Qt::endl;
    return QCoreApplication::exec();
}
