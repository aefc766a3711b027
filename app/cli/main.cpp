// jovanta-cli: a command-line client of the connection library. Connects as one role,
// prints every notification and connection event as one JSON object per line on stdout, and
// reads commands from stdin ("operation {json arguments}"). Diagnostics go to stderr.

#include "CliOutput.h"
#include "ConnectionOptions.h"
#include "ExportFixtureCommand.h"
#include "jovanta/connection/JovantaServer.h"
#include "jovanta/connection/NetworkThread.h"
#include "ProgramOptions.h"
#include "ProgramVersion.h"
#include "RoleCommands.h"
#include "ScriptCommand.h"

#include <cstdio>
#include <iostream>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTimer>
#include <string>
#include <thread>

namespace {

using Jovanta::Cli::CliOutput;
using Jovanta::Cli::ConnectionOptions;
using Jovanta::Programs::ProgramOptions;
using Jovanta::Utility::Server::ConnectionEvent;

// Turns an event kind into the word printed in the "event" field of its line, so whoever reads
// stdout depends on these strings staying as they are.
QString EventName(ConnectionEvent::Kind kind) {
    switch (kind) {
    case ConnectionEvent::Kind::Opened:
        return "open";
    case ConnectionEvent::Kind::Closed:
        return "close";
    case ConnectionEvent::Kind::Refused:
        return "refused";
    case ConnectionEvent::Kind::ReconnectPlanned:
        return "reconnect-planned";
    case ConnectionEvent::Kind::ReconnectAttempt:
        return "reconnect-attempt";
    case ConnectionEvent::Kind::ReconnectFailed:
        return "reconnect-failed";
    case ConnectionEvent::Kind::Error:
        return "connection-error";
    }
    // Reached only by a value outside the cases above; the line is then still printed, with this
    // name.
    return "unknown";
}

// Returns the usage-error status itself, so a caller prints and ends with one `return Fail(...)`.
// The text goes to stderr, which keeps stdout to the JSON lines.
int Fail(const QString& message) {
    std::fprintf(stderr, "jovanta-cli: %s\n", qPrintable(message));
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    // Made first because QCoreApplication::arguments() below and the event loop at the end both
    // need it.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("jovanta-cli");

    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Connects to the service as one role; notifications and connection events are printed "
        "as JSON lines, commands are read from stdin as \"operation {json arguments}\".\n"
        "The password is read from a file or an environment variable, never from the command "
        "line.\n\n" +
        ProgramOptions::LoggingHelp());
    parser.addHelpOption();
    const QCommandLineOption version = ProgramOptions::Version();
    const QCommandLineOption verbose = ProgramOptions::Verbose();
    parser.addPositionalArgument("role",
                                 "The role to play: " + Jovanta::Cli::RoleNames().join(", ") +
                                     "; or script, to write a party's whole script; or "
                                     "export-fixture, to write a party as a fixture the stand-in "
                                     "server plays.");
    const QCommandLineOption store("store", "Store code.", "code");
    const QCommandLineOption forceLogin("force-login", "Log out another device holding the login.");
    const QCommandLineOption deviceId("device-id", "Device id sent as d.", "id", "jovanta-cli");
    const QCommandLineOption localIp("ip", "Local address sent as ip.", "address");
    parser.addOptions({version, verbose, store, forceLogin, deviceId, localIp});
    ConnectionOptions::Add(parser);
    Jovanta::Cli::AddRoleOptions(parser);
    Jovanta::Cli::AddScriptOptions(parser);
    Jovanta::Cli::AddExportFixtureOptions(parser);
    // Every usage error ends with status 2, as in the other programs (process() would use 1).
    if (!parser.parse(QCoreApplication::arguments())) {
        return Fail(parser.errorText() + " (see --help)");
    }
    // parse(), unlike process(), does not act on --help, so it is answered here; showHelp ends the
    // process. This and --version come before the checks below, so neither needs a role.
    if (parser.isSet("help")) {
        parser.showHelp(0);
    }
    if (parser.isSet(version)) {
        std::printf("%s\n", qPrintable(Jovanta::Programs::ProgramVersion::Text("jovanta-cli")));
        return 0;
    }
    ProgramOptions::ApplyLogging(parser.isSet(verbose));
    if (const auto error = Jovanta::Cli::CheckRoleOptions(parser)) {
        return Fail(*error);
    }

    const QStringList roles = Jovanta::Cli::RoleNames();
    const QStringList positional = parser.positionalArguments();
    // Both words count only as the sole positional argument: "script extra" has two, leaves both
    // flags false and is refused by the check below.
    const bool script = positional.size() == 1 && positional.front() == "script";
    const bool exportFixture = positional.size() == 1 && positional.front() == "export-fixture";
    if (!script && !exportFixture &&
        (positional.size() != 1 || !roles.contains(positional.front()))) {
        return Fail("the role is one of " + roles.join(", ") +
                    ", or script or export-fixture (see --help)");
    }
    // export-fixture reads --out and --party too, and checks its options itself.
    if (const auto error = exportFixture ? std::optional<QString>()
                                         : Jovanta::Cli::CheckScriptOptions(parser, script)) {
        return Fail(*error);
    }
    // Asked in every mode, with the flag telling it whether export-fixture was chosen.
    if (const auto error = Jovanta::Cli::CheckExportFixtureOptions(parser, exportFixture)) {
        return Fail(*error);
    }
    // A script from a fixture needs no login, so it leaves before the store and server are
    // demanded, and passes no login on.
    if (script && Jovanta::Cli::ScriptReadsFixture(parser)) {
        return Jovanta::Cli::RunScript(parser, std::nullopt);
    }
    if (!parser.isSet(store) || !ConnectionOptions::NameAServer(parser)) {
        return Fail(script ? "script reads --fixture, or --store and --server (or --ws-base)"
                           : "--store and --server (or --ws-base) are required");
    }
    // Holds either an error text or the options; the error is looked at first, since std::get
    // below would throw on it.
    auto read = ConnectionOptions::Read(parser);
    if (const auto* error = std::get_if<QString>(&read)) {
        return Fail(*error);
    }
    const ConnectionOptions connection = std::get<ConnectionOptions>(std::move(read));

    const auto forceLoginValue = parser.isSet(forceLogin)
                                     ? Jovanta::Utility::Server::ForceLogin::Yes
                                     : Jovanta::Utility::Server::ForceLogin::No;
    const auto device = Jovanta::Utility::Server::DeviceInfo::Fixed(
        parser.value(deviceId).toStdString(), parser.value(localIp).toStdString());
    // Both commands return their own status from here, before the role, the stdin reader and the
    // event loop below exist.
    if (script || exportFixture) {
        const Jovanta::Preview::ServerLogin login{
            connection.settings, connection.server, parser.value(store).toStdString(),
            connection.password, forceLoginValue,   device};
        return script ? Jovanta::Cli::RunScript(parser, login)
                      : Jovanta::Cli::RunExportFixture(parser, login);
    }

    // Declared before the role that is built on it: locals are destroyed in reverse order, so the
    // role goes first.
    Jovanta::Utility::Server::NetworkThread network;
    const auto role = Jovanta::Cli::MakeRoleCommands(parser.positionalArguments().front(), network,
                                                     connection.settings, device);
    Jovanta::Utility::Server::JovantaServer& client = role->client();
    // With no server named, the client keeps what it got from the connection settings.
    if (!connection.server.empty()) {
        client.changeServer(connection.server);
    }
    // Set before Open, so that the first events of the connection are printed too. Fields at 0 or
    // empty are left out: a Closed event with code 1000 and no texts gives just "event" and
    // "code".
    client.setConnectionEventHandler([&client, &role](const ConnectionEvent& event) {
        QJsonObject line{{"event", EventName(event.kind)}};
        if (event.closeCode != 0) {
            line["code"] = event.closeCode;
        }
        // For these two kinds the count is written even when it is 0; for the others it is not
        // written at all.
        if (event.kind == ConnectionEvent::Kind::ReconnectAttempt ||
            event.kind == ConnectionEvent::Kind::ReconnectFailed) {
            line["failedAttempts"] = event.attempt;
        }
        if (!event.flag.empty()) {
            line["flag"] = QString::fromStdString(event.flag);
        }
        if (!event.text.empty()) {
            line["text"] = QString::fromStdString(event.text);
        }
        CliOutput::Line(line);
        // Asked after the line is out, so the event that ended the connection is printed before
        // the role reacts to it.
        if (!client.IsAlive()) {
            role->ConnectionDown();
        }
    });

    role->PrintNotifications();
    // Connection events are printed from the network thread, so their lines can come before the
    // "login" line below.
    const std::string rid = role->Open(
        parser, {parser.value(store).toStdString(), connection.password, forceLoginValue});
    CliOutput::Line({{"event", "login"}, {"rid", QString::fromStdString(rid)}});

    // Has to run on the main thread, whose event loop serves the timer; the reader thread
    // therefore posts it instead of calling it.
    auto finish = [&app, &client] {
        client.Close();
        // Leave the close frame time to go out before the connection is torn down.
        QTimer::singleShot(300, &app, &QCoreApplication::quit);
    };
    // std::getline blocks until a line comes, so stdin has its own thread and the main thread
    // stays free for the event loop. The end of the input and a command that makes Run return
    // false both leave the loop and lead to `finish`.
    std::thread reader([&app, &role, finish] {
        std::string line;
        while (std::getline(std::cin, line)) {
            const QString text = QString::fromStdString(line);
            bool more = true;
            // The command runs on the main thread while this one waits. The wait is what lets the
            // lambda write to the local `more`, and it keeps commands in input order, one at a
            // time. Called from the main thread itself, a blocking queued call would deadlock.
            QMetaObject::invokeMethod(
                &app, [&role, text, &more] { more = role->Run(text); },
                Qt::BlockingQueuedConnection);
            if (!more) {
                break;
            }
        }
        QMetaObject::invokeMethod(&app, finish, Qt::QueuedConnection);
    });
    // A std::thread still joinable when destroyed would terminate the program, and joining here
    // would keep app.exec() from ever starting to serve the reader's calls.
    reader.detach();
    // Runs until the quit() that `finish` plans, which makes the status 0.
    const int status = app.exec();
    // The handlers run on the network thread and reach into the role, which is destroyed
    // before its client: they end here, while the role is whole.
    client.StopConnection();
    return status;
}
