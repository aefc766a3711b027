// jovanta-rehearsal: the stand-in server, image host and screen application with a demo store.
#include "jovanta/rehearsal/RehearsalServer.h"

#include <cstdio>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QTextStream>

using Jovanta::Rehearsal::RehearsalOptions;
using Jovanta::Rehearsal::RehearsalServer;

namespace {

bool parseListen(const QString& text, RehearsalOptions& options) {
    const auto colon = text.lastIndexOf(QLatin1Char(':'));
    if (colon <= 0) {
        return false;
    }
    bool ok = false;
    const uint port = text.mid(colon + 1).toUInt(&ok);
    QHostAddress address;
    if (!ok || port > 65535 || !address.setAddress(text.left(colon))) {
        return false;
    }
    options.address = address;
    options.port = static_cast<quint16>(port);
    return true;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("jovanta-rehearsal"));
    // The server reads the moderator's scripts through a model of its own; that model's notes
    // on every contents state are not this program's output.
    QLoggingCategory::setFilterRules(QStringLiteral("jovanta.model.info=false"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Stand-in server, image host and screen application for rehearsals and tests."));
    parser.addHelpOption();
    const QCommandLineOption listen(QStringLiteral("listen"),
                                    QStringLiteral("Address and port of the endpoints."),
                                    QStringLiteral("HOST:PORT"), QStringLiteral("127.0.0.1:3000"));
    const QCommandLineOption control(QStringLiteral("control-port"),
                                     QStringLiteral("Port of the loopback control API (0: any)."),
                                     QStringLiteral("PORT"), QStringLiteral("0"));
    const QCommandLineOption fixture(
        QStringLiteral("fixture"), QStringLiteral("Fixture with the store and its parties."),
        QStringLiteral("FILE"), QStringLiteral(JOVANTA_REHEARSAL_FIXTURE));
    const QCommandLineOption playTime(QStringLiteral("play-time"),
                                      QStringLiteral("Seconds the screen plays each step."),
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
    parser.process(app);

    QTextStream err(stderr);
    RehearsalOptions options;
    if (!parseListen(parser.value(listen), options)) {
        err << "jovanta-rehearsal: --listen wants HOST:PORT, got " << parser.value(listen) << "\n";
        return 2;
    }
    bool ok = false;
    options.controlPort = static_cast<quint16>(parser.value(control).toUInt(&ok));
    const double seconds = parser.value(playTime).toDouble(&ok);
    if (!ok || seconds <= 0) {
        err << "jovanta-rehearsal: --play-time wants a positive number of seconds\n";
        return 2;
    }
    options.playTimeSeconds = seconds;
    options.seed = parser.value(seed).toUInt(&ok);
    if (!ok) {
        err << "jovanta-rehearsal: --seed wants a number\n";
        return 2;
    }
    options.fixturePath = parser.value(fixture);
    options.video = parser.isSet(video);
    options.videoAddress = parser.value(videoAddress);

    RehearsalServer server(options);
    QTextStream out(stdout);
    QObject::connect(&server, &RehearsalServer::requestLogged, &server,
                     [&out](const QString& line) { out << line << Qt::endl; });
    if (const auto error = server.start()) {
        err << "jovanta-rehearsal: " << *error << "\n";
        return 1;
    }
    out << "listening on ws://" << options.address.toString() << ':' << server.port()
        << "/ (HTTP API and pictures on the same port)\n"
        << "control API on http://127.0.0.1:" << server.controlPort() << "/\n"
        << "store code " << server.storeCode() << "; its password is in "
        << QFileInfo(server.fixturePath()).absoluteFilePath() << Qt::endl;
    return QCoreApplication::exec();
}
