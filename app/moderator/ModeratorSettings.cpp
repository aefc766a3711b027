#include "ModeratorSettings.h"

#include "internal/ConfigFile.h"
#include "internal/DeploymentValues.h"
#include "jovanta/platform/RegularFile.h"
#include "jovanta/rehearsal/RehearsalOptions.h"
#include "ProgramOptions.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

// The folder is derived from the organization and application names, so both must be set before
// this is called, as main does ahead of Parse.
QString ModeratorSettings::DefaultConfigFile() {
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
           QStringLiteral("/jovanta-moderator.ini");
}

// The error pointer is written without a null check, so the caller must pass a real string; it is
// written only when the result is null.
std::optional<ModeratorSettings> ModeratorSettings::Parse(const QStringList& arguments,
                                                          QString* error) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("The moderator's tablet application for party entertainment.\n\n") +
        Jovanta::Programs::ProgramOptions::LoggingHelp());
    parser.addHelpOption();
    const QCommandLineOption version = Jovanta::Programs::ProgramOptions::Version();
    const QCommandLineOption verbose = Jovanta::Programs::ProgramOptions::Verbose();
    const QCommandLineOption config(QStringLiteral("config"),
                                    QStringLiteral("Config file (INI) with the server settings."),
                                    QStringLiteral("FILE"));
    const QCommandLineOption server(QStringLiteral("server"),
                                    QStringLiteral("Host and port of the server."),
                                    QStringLiteral("HOST:PORT"));
    const QCommandLineOption schema(QStringLiteral("schema"),
                                    QStringLiteral("Scheme of the HTTP API (https or http)."),
                                    QStringLiteral("SCHEME"));
    const QCommandLineOption image(QStringLiteral("image-server"),
                                   QStringLiteral("Host (and port) of the image host."),
                                   QStringLiteral("HOST[:PORT]"));
    const QCommandLineOption imageSchema(QStringLiteral("image-schema"),
                                         QStringLiteral("Scheme of the image host."),
                                         QStringLiteral("SCHEME"));
    const QCommandLineOption standIn(
        QStringLiteral("rehearsal-server"),
        QStringLiteral("A stand-in server started on its own (jovanta-rehearsal): its WebSocket "
                       "endpoint, HTTP API and image host, all plain (ws, http) on one port. "
                       "Takes the place of --server, --schema, --image-server and "
                       "--image-schema. The venue's stored store code and password are neither "
                       "read nor changed: the rehearsal's login is kept in memory."),
        QStringLiteral("HOST:PORT"));
    const QCommandLineOption rehearsal(
        QStringLiteral("rehearsal"),
        QStringLiteral("Start the stand-in server with its demo store and use it."));
    const QCommandLineOption rehearsalVideo(
        QStringLiteral("rehearsal-video"),
        QStringLiteral("With --rehearsal: stream the big screen over RTP (needs ffmpeg)."));
    const QCommandLineOption fixture(QStringLiteral("rehearsal-fixture"),
                                     QStringLiteral("With --rehearsal: the fixture to serve."),
                                     QStringLiteral("FILE"));
    const QCommandLineOption noVideo(QStringLiteral("no-video"),
                                     QStringLiteral("Do not play the screen video."));
    const QCommandLineOption rehearsalLogin(
        QStringLiteral("rehearsal-login"),
        QStringLiteral("With --rehearsal: log in to the demo store automatically."));
    const QCommandLineOption reportScreens(
        QStringLiteral("report-screens"),
        QStringLiteral("Print \"screen: <name>\" for every screen once it has started, the "
                       "screens laid over another included (option menu, option list, guest "
                       "list, leader setting)."));
    const QCommandLineOption screenshots(
        QStringLiteral("screenshots"),
        QStringLiteral("With --report-screens: save a picture of every screen in DIR."),
        QStringLiteral("DIR"));
    const QCommandLineOption exitFirstFrame(
        QStringLiteral("exit-after-first-frame"),
        QStringLiteral("Print \"first frame\" and quit once the login screen is drawn."));
    const QCommandLineOption exitMainMenu(
        QStringLiteral("exit-after-main-menu"),
        QStringLiteral("Print \"main menu: party <id>, guests <count>\" and quit once the main "
                       "menu is ready."));
    // The option objects are used again below to ask for their values. One that is not registered
    // here would count as not given, with only a warning from the parser.
    parser.addOptions({version, verbose, config, server, schema, image, imageSchema, standIn,
                       rehearsal, rehearsalVideo, fixture, noVideo, rehearsalLogin, reportScreens,
                       screenshots, exitFirstFrame, exitMainMenu});
    // Uses parse() and not process(), which would print and end the program by itself and needs
    // the application object. Here an unknown option or a missing value comes back as an error
    // text for the caller to print.
    if (!parser.parse(arguments)) {
        *error = parser.errorText() + QStringLiteral(" (see --help)");
        return std::nullopt;
    }
    // The program takes no plain arguments. Refusing them catches a value separated from its
    // option by mistake, or a switch typed without its dashes.
    if (!parser.positionalArguments().isEmpty()) {
        *error = QStringLiteral("unexpected argument: ") + parser.positionalArguments().front() +
                 QStringLiteral(" (see --help)");
        return std::nullopt;
    }

    ModeratorSettings settings;
    // Both spellings come from addHelpOption and lead to the same text. A help text that is not
    // empty is the sign for main to print it and end; the config file has not been read yet, so a
    // broken one cannot block the help.
    if (parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("help-all"))) {
        // Read before the application object exists, the parser cannot name the program itself.
        settings.helpText =
            parser.helpText().replace(QStringLiteral("<executable_name>"), arguments.value(0));
        return settings;
    }
    if (parser.isSet(version)) {
        settings.versionRequested = true;
        return settings;
    }
    settings.verbose = parser.isSet(verbose);
    // If the option is repeated, the parser returns the last value given.
    const QString configFile = parser.isSet(config) ? parser.value(config) : DefaultConfigFile();
    // The default file is optional; a named one, or one that is there, must be right.
    if (parser.isSet(config) || QFileInfo::exists(configFile)) {
        auto defines = ReadConfigFile(configFile, error);
        if (!defines) {
            return std::nullopt;
        }
        // Replaces the whole set and not single fields, so this has to come before the options are
        // laid over it.
        settings.defines = std::move(*defines);
    }
    // Copies one option into its field, but only after its form has been checked. An option that
    // is not given counts as success and leaves the value of the file or the default in place. For
    // example "--schema ftp" gives the error text '--schema: expected https or http, got "ftp"'.
    const auto take = [&parser, error](const QCommandLineOption& option, DeploymentValue kind,
                                       std::string& field) {
        if (!parser.isSet(option)) {
            return true;
        }
        const QString value = parser.value(option);
        if (const auto problem = DeploymentValueProblem(kind, value)) {
            *error = QStringLiteral("--%1: %2").arg(option.names().front(), *problem);
            return false;
        }
        field = value.toStdString();
        return true;
    };
    // The chain stops at the first bad option, so error describes that one. Fields set before it
    // do not matter, since the settings are dropped.
    if (!take(server, DeploymentValue::HostAndPort, settings.defines.CONNECTION_SERVER) ||
        !take(schema, DeploymentValue::Scheme, settings.defines.CONNECTION_SERVER_SCHEMA) ||
        !take(image, DeploymentValue::Host, settings.defines.IMAGE_SERVER) ||
        !take(imageSchema, DeploymentValue::Scheme, settings.defines.IMAGE_SERVER_SCHEMA)) {
        return std::nullopt;
    }
    if (parser.isSet(standIn)) {
        if (parser.isSet(server) || parser.isSet(schema) || parser.isSet(image) ||
            parser.isSet(imageSchema) || parser.isSet(rehearsal)) {
            *error = QStringLiteral("--rehearsal-server replaces --server, --schema, "
                                    "--image-server and --image-schema, and cannot go with "
                                    "--rehearsal (see --help)");
            return std::nullopt;
        }
        const QString address = parser.value(standIn);
        if (const auto problem = DeploymentValueProblem(DeploymentValue::HostAndPort, address)) {
            *error = QStringLiteral("--rehearsal-server: ") + *problem;
            return std::nullopt;
        }
        // The client speaks TLS to a port ending in 443; the stand-in server speaks plain.
        if (address.endsWith(QLatin1String("443"))) {
            *error = QStringLiteral("--rehearsal-server: the stand-in server speaks no TLS, and a "
                                    "port ending in 443 means TLS (%1)")
                         .arg(address);
            return std::nullopt;
        }
        settings.defines.CONNECTION_SERVER = address.toStdString();
        settings.defines.CONNECTION_SERVER_SCHEMA = "http";
        settings.defines.IMAGE_SERVER = address.toStdString();
        settings.defines.IMAGE_SERVER_SCHEMA = "http";
        settings.rehearsalServer = true;
    }
    settings.rehearsal = parser.isSet(rehearsal);
    settings.rehearsalVideo = parser.isSet(rehearsalVideo);
    // Empty when the option is missing, which stands for the demo fixture; screenshotDir below
    // likewise stays empty for no pictures.
    settings.rehearsalFixture = parser.value(fixture);
    settings.video = !parser.isSet(noVideo);
    settings.rehearsalLogin = parser.isSet(rehearsalLogin);
    settings.reportScreens = parser.isSet(reportScreens);
    settings.screenshotDir = parser.value(screenshots);
    settings.exitAfterFirstFrame = parser.isSet(exitFirstFrame);
    settings.exitAfterMainMenu = parser.isSet(exitMainMenu);
    // Asks whether the fixture option was given, not whether its value holds text, so even an
    // empty file name needs --rehearsal. As --rehearsal-server excludes --rehearsal, these three
    // cannot be combined with a server started on its own either.
    const bool withRehearsal =
        parser.isSet(rehearsalVideo) || parser.isSet(fixture) || settings.rehearsalLogin;
    if (withRehearsal && !settings.rehearsal) {
        *error = QStringLiteral("--rehearsal-video, --rehearsal-fixture and --rehearsal-login "
                                "need --rehearsal (see --help)");
        return std::nullopt;
    }
    // Comes before the screenshot check, so a refused fixture leaves no new folder behind.
    if (!settings.rehearsalFixture.isEmpty()) {
        // Its kind and size now, so that a FIFO or a device is refused before anything starts;
        // the stand-in server checks what the file holds.
        if (const auto problem = Jovanta::Platform::RegularFile::ReadProblem(
                settings.rehearsalFixture,
                Jovanta::Rehearsal::RehearsalOptions::kMaxFixtureBytes)) {
            *error = QStringLiteral("--rehearsal-fixture: ") + *problem;
            return std::nullopt;
        }
    }
    if (!settings.screenshotDir.isEmpty() && !settings.reportScreens) {
        *error = QStringLiteral("--screenshots needs --report-screens (see --help)");
        return std::nullopt;
    }
    if (!settings.screenshotDir.isEmpty()) {
        // Checked now, so that a run is not found without its pictures only at its end.
        QTemporaryFile probe(settings.screenshotDir + QStringLiteral("/.write-check-XXXXXX"));
        // The order matters: mkpath first creates the folder and its missing parents (an existing
        // folder is fine), and only open() creates the probe file in it. The probe is deleted when
        // it goes out of scope; the folder stays.
        if (!QDir().mkpath(settings.screenshotDir) || !probe.open()) {
            *error = QStringLiteral("--screenshots: cannot write to the folder \"%1\"")
                         .arg(settings.screenshotDir);
            return std::nullopt;
        }
    }
    return settings;
}
