// jovanta-cli: a command-line client of the connection library. Connects as one role,
// prints every notification and connection event as one JSON object per line on stdout, and
// reads commands from stdin ("operation {json arguments}"). Diagnostics go to stderr.

#include "CliOutput.h"
#include "jovanta/connection/JovantaServer.h"
#include "jovanta/connection/NetworkThread.h"
#include "RoleCommands.h"
#include "ScriptCommand.h"

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QSslCertificate>
#include <QTimer>
#include <string>
#include <thread>

namespace {

using Jovanta::Cli::CliOutput;
using Jovanta::Utility::Server::ConnectionEvent;

// There is no default case, so a compiler can warn when a new kind is not handled; the return
// after the switch covers a value outside the listed ones.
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
    return "unknown";
}

QString WithSlash(QString base) {
    return base.endsWith('/') ? base : base + '/';
}

int Fail(const QString& message) {
    std::fprintf(stderr, "jovanta-cli: %s\n", qPrintable(message));
    return 2;
}

} // namespace

// Options are checked in stages, and each failure returns before any connection is made. After
// that the program is either a single script run, which returns its own status, or a role session:
// handlers are installed, the role is opened, a second thread reads stdin, and the event loop runs
// until the input ends or a command asks to stop.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("jovanta-cli");

    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Connects to the service as one role; notifications and connection events are printed "
        "as JSON lines, commands are read from stdin as \"operation {json arguments}\".\n"
        "The password is read from a file or an environment variable, never from the command "
        "line.");
    parser.addHelpOption();
    parser.addPositionalArgument("role",
                                 "The role to play: " + Jovanta::Cli::RoleNames().join(", ") +
                                     "; or script, to write a party's whole script.");
    const QCommandLineOption server(
        "server", "WebSocket server HOST:PORT (port ending in 443: wss).", "host:port");
    const QCommandLineOption store("store", "Store code.", "code");
    const QCommandLineOption passwordEnv("password-env",
                                         "Environment variable holding the password "
                                         "(default JOVANTA_PASSWORD).",
                                         "name", "JOVANTA_PASSWORD");
    const QCommandLineOption passwordFile("password-file", "File whose first line is the password.",
                                          "path");
    const QCommandLineOption forceLogin("force-login", "Log out another device holding the login.");
    const QCommandLineOption wsBase("ws-base", "WebSocket base address, overriding --server.",
                                    "url");
    const QCommandLineOption apiBase("api-base", "HTTP API base address.", "url");
    const QCommandLineOption imageBase("image-base", "Image host base address.", "url");
    const QCommandLineOption caFile("ca-file", "Extra trusted certificate authorities (PEM).",
                                    "path");
    const QCommandLineOption deviceId("device-id", "Device id sent as d.", "id", "jovanta-cli");
    const QCommandLineOption localIp("ip", "Local address sent as ip.", "address");
    parser.addOptions({server, store, passwordEnv, passwordFile, forceLogin, wsBase, apiBase,
                       imageBase, caFile, deviceId, localIp});
    Jovanta::Cli::AddRoleOptions(parser);
    Jovanta::Cli::AddScriptOptions(parser);
    // Every usage error ends with status 2, as in the other programs (process() would use 1).
    if (!parser.parse(QCoreApplication::arguments())) {
        return Fail(parser.errorText() + " (see --help)");
    }
    // Tested before the role is checked, so --help works on its own. showHelp ends the process and
    // does not return.
    if (parser.isSet("help")) {
        parser.showHelp(0);
    }
    if (const auto error = Jovanta::Cli::CheckRoleOptions(parser)) {
        return Fail(*error);
    }

    const QStringList roles = Jovanta::Cli::RoleNames();
    const QStringList positional = parser.positionalArguments();
    // script is not among the role names, so it is recognised separately; the options check below
    // needs to know which of the two was chosen.
    const bool script = positional.size() == 1 && positional.front() == "script";
    if (!script && (positional.size() != 1 || !roles.contains(positional.front()))) {
        return Fail("the role is one of " + roles.join(", ") + ", or script (see --help)");
    }
    if (const auto error = Jovanta::Cli::CheckScriptOptions(parser, script)) {
        return Fail(*error);
    }
    // A fixture needs neither store, server nor password, so this case leaves before those are
    // demanded.
    if (script && Jovanta::Cli::ScriptReadsFixture(parser)) {
        return Jovanta::Cli::RunScript(parser, std::nullopt);
    }
    if (!parser.isSet(store) || (!parser.isSet(server) && !parser.isSet(wsBase))) {
        return Fail(script ? "script reads --fixture, or --store and --server (or --ws-base)"
                           : "--store and --server (or --ws-base) are required");
    }

    // The file wins over the environment variable when both are given. Its first line is trimmed
    // at both ends, which drops the line break but also any outer spaces in the password; the
    // variable's value is taken as it is.
    std::string password;
    if (parser.isSet(passwordFile)) {
        QFile file(parser.value(passwordFile));
        if (!file.open(QIODevice::ReadOnly)) {
            return Fail("cannot read the password file");
        }
        password = QString::fromUtf8(file.readLine()).trimmed().toStdString();
    } else {
        password = qEnvironmentVariable(qPrintable(parser.value(passwordEnv))).toStdString();
    }
    // Covers an unset variable as well as an empty or blank first line in the file.
    if (password.empty()) {
        return Fail("no password: set " + parser.value(passwordEnv) + " or give --password-file");
    }

    Jovanta::Utility::Server::ConnectionSettings settings;
    // The settings are changed only for options that were given, so the defaults of
    // ConnectionSettings hold for the rest. The API and WebSocket bases get a closing slash; the
    // image base is passed as typed.
    if (parser.isSet(apiBase)) {
        settings.apiServer = WithSlash(parser.value(apiBase)).toStdString();
    }
    if (parser.isSet(imageBase)) {
        settings.imgServer = parser.value(imageBase).toStdString();
    }
    if (parser.isSet(caFile)) {
        QFile file(parser.value(caFile));
        if (!file.open(QIODevice::ReadOnly)) {
            return Fail("cannot read the certificate file");
        }
        const QByteArray pem = file.readAll();
        // A file that holds no certificate would silently trust nothing extra.
        const auto certificates = QSslCertificate::fromData(pem, QSsl::Pem);
        // One unreadable certificate is enough to refuse the whole file, even if others in it were
        // parsed.
        if (certificates.isEmpty() ||
            std::any_of(certificates.begin(), certificates.end(),
                        [](const QSslCertificate& c) { return c.isNull(); })) {
            return Fail("--ca-file: " + parser.value(caFile) + " holds no PEM certificate");
        }
        settings.extraCaCertificatesPem = pem.toStdString();
    }
    if (parser.isSet(wsBase)) {
        settings.wsServer = WithSlash(parser.value(wsBase)).toStdString();
    }

    const auto device = Jovanta::Utility::Server::DeviceInfo::Fixed(
        parser.value(deviceId).toStdString(), parser.value(localIp).toStdString());
    // With --ws-base the server is handed over empty, because the address is already in the
    // settings. The role path below applies the same precedence by not calling changeServer.
    if (script) {
        return Jovanta::Cli::RunScript(
            parser,
            Jovanta::Preview::ServerLogin{
                settings, parser.isSet(wsBase) ? "" : parser.value(server).toStdString(),
                parser.value(store).toStdString(), password, parser.isSet(forceLogin), device});
    }

    // Declared before the role so that it is destroyed after it, since the role was made with a
    // reference to it.
    Jovanta::Utility::Server::NetworkThread network;
    const auto role = Jovanta::Cli::MakeRoleCommands(parser.positionalArguments().front(), network,
                                                     settings, device);
    Jovanta::Utility::Server::JovantaServer& client = role->client();
    if (parser.isSet(server) && !parser.isSet(wsBase)) {
        client.changeServer(parser.value(server).toStdString());
    }
    // Installed before Open, so that events raised while connecting are printed too. Fields
    // without content are left out of the line: a close code of 0, an empty flag or an empty text.
    client.setConnectionEventHandler([](const ConnectionEvent& event) {
        QJsonObject line{{"event", EventName(event.kind)}};
        if (event.closeCode != 0) {
            line["code"] = event.closeCode;
        }
        // The attempt number is printed for these two kinds only; a planned reconnect appears
        // without it.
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
    });

    // Comes before Open for the same reason as the event handler: a notification that arrives
    // right after the login must find its printer in place.
    role->PrintNotifications();
    const std::string rid =
        role->Open(parser, {parser.value(store).toStdString(), password, parser.isSet(forceLogin)});
    CliOutput::Line({{"event", "login"}, {"rid", QString::fromStdString(rid)}});

    // Must run on the main thread, because it uses the client and starts a timer. The lambda is
    // copied into the reader thread, but app and client are held by reference and belong to main.
    auto finish = [&app, &client] {
        client.Close();
        // Leave the close frame time to go out before the connection is torn down.
        QTimer::singleShot(300, &app, &QCoreApplication::quit);
    };
    // getline blocks, so stdin is read away from the event loop. Both the end of input and a
    // command for which Run returns false lead to finish, so piped input closes the session by
    // itself.
    std::thread reader([&app, &role, finish] {
        std::string line;
        while (std::getline(std::cin, line)) {
            const QString text = QString::fromStdString(line);
            bool more = true;
            // The command runs on the main thread while the reader waits for it. This keeps
            // commands in input order and keeps the reference to the local variable more valid.
            // Lines read before app.exec starts wait until the loop runs. Called from the main
            // thread itself, this would deadlock.
            QMetaObject::invokeMethod(
                &app, [&role, text, &more] { more = role->Run(text); },
                Qt::BlockingQueuedConnection);
            if (!more) {
                break;
            }
        }
        QMetaObject::invokeMethod(&app, finish, Qt::QueuedConnection);
    });
    // Destroying a thread that is still joinable would terminate the process, and joining here
    // would keep the event loop from starting.
    reader.detach();
    return app.exec();
}
