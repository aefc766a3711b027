/*
 * Chooses the role object for a name, checks the numeric role options and runs the stdin command
 * lines for all roles. RunCommandLine splits a line into an operation and a JSON object, deals
 * with quit, close and reconnect itself, and looks up everything else in the role's CommandTable.
 * Handlers report bad arguments through the CommandArgs they are given, and the error is printed
 * here, in one place. A bad line does not end the session; only quit returns false.
 */
#include "RoleCommands.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <QJsonDocument>
#include <QJsonObject>

namespace Jovanta::Cli {

namespace {

using Utility::Server::JovantaServer;

void PrintError(const QString& op, const QString& message) {
    CliOutput::Error(op + ": " + message);
}

} // namespace

QStringList RoleNames() {
    return {"moderator", "controller", "screen", "manager", "register"};
}

void AddRoleOptions(QCommandLineParser& parser) {
    parser.addOptions({
        {"id", "Id sent as t: the controller number for a controller (default 1).", "number"},
        {"party", "Party id of a controller's connection (default 0); the party a script is of.",
         "id"},
        {"name", "Guest name a controller connects with (sent as n).", "text"},
    });
}

std::unique_ptr<RoleCommands> MakeRoleCommands(const QString& role,
                                               Utility::Server::NetworkThread& network,
                                               Utility::Server::ConnectionSettings settings,
                                               Utility::Server::DeviceInfo device) {
    // Names are compared exactly, so "Moderator" finds no role. Every branch returns, which is why
    // settings and device can be moved in each of them.
    if (role == "moderator") {
        return MakeModeratorCommands(network, std::move(settings), std::move(device));
    }
    if (role == "controller") {
        return MakeControllerCommands(network, std::move(settings), std::move(device));
    }
    if (role == "screen") {
        return MakeScreenCommands(network, std::move(settings), std::move(device));
    }
    if (role == "manager") {
        return MakeManagerCommands(network, std::move(settings), std::move(device));
    }
    if (role == "register") {
        return MakeRegisterCommands(network, std::move(settings), std::move(device));
    }
    return nullptr;
}

std::optional<QString> CheckRoleOptions(const QCommandLineParser& parser) {
    for (const QString& name : {QStringLiteral("id"), QStringLiteral("party")}) {
        if (!parser.isSet(name)) {
            continue;
        }
        const QString text = parser.value(name);
        bool ok = false;
        // Parsed wider than the 32 bits allowed, so that 3000000000 is reported as out of range
        // and not as something other than a number.
        const qlonglong value = text.toLongLong(&ok);
        // toLongLong alone would also take "+5" or surrounding spaces, which this refuses. A
        // leading minus is let through so that -5 gets the range message below.
        const bool digits =
            !text.isEmpty() && std::all_of(text.begin() + (text.startsWith('-') ? 1 : 0),
                                           text.end(), [](QChar c) { return c.isDigit(); });
        if (!ok || !digits) {
            return QStringLiteral("--%1: expected a whole number, got \"%2\"").arg(name, text);
        }
        if (value < 0 || value > std::numeric_limits<std::int32_t>::max()) {
            return QStringLiteral("--%1: %2 is out of range (0 to %3)")
                .arg(name, text)
                .arg(std::numeric_limits<std::int32_t>::max());
        }
    }
    return std::nullopt;
}

int IntOption(const QCommandLineParser& parser, const QString& name, int fallback) {
    if (!parser.isSet(name)) {
        return fallback;
    }
    bool ok = false;
    const int value = parser.value(name).toInt(&ok);
    // Falls back silently when the text is not an int, so a typing mistake is reported only if
    // CheckRoleOptions has looked at the options first.
    return ok ? value : fallback;
}

bool RunCommandLine(const QString& rawLine, JovantaServer& client, const CommandTable& table) {
    const QString line = rawLine.trimmed();
    if (line.isEmpty()) {
        return true;
    }
    const qsizetype space = line.indexOf(' ');
    const QString op = space < 0 ? line : line.left(space);
    if (op == "quit") {
        return false;
    }
    // A bare operation counts as one with an empty object, so "getControllers" needs no braces.
    // Only the first space splits the line; spaces inside the JSON stay untouched.
    const QByteArray argText = space < 0 ? QByteArray("{}") : line.mid(space + 1).toUtf8();
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(argText, &parseError);
    // Covers two cases: text that does not parse, and valid JSON of another kind. For [1] the
    // parser reports no error, hence the separate "not an object" wording.
    if (!document.isObject()) {
        PrintError(op,
                   "arguments must be one JSON object (" +
                       (parseError.error == QJsonParseError::NoError ? QString("not an object")
                                                                     : parseError.errorString()) +
                       ")");
        return true;
    }
    CommandArgs args(document.object());
    // Handled before the tables are searched, so a role cannot give these names a meaning of its
    // own.
    if (op == "close" || op == "reconnect") {
        if (!args.ok()) {
            PrintError(op, args.error);
            return true;
        }
        op == "close" ? client.Close() : client.ReConnect();
        return true;
    }
    if (const auto call = table.calls.find(op); call != table.calls.end()) {
        // The call reads its arguments first and starts only when they are all well.
        call->second(args);
        if (!args.error.isEmpty()) {
            PrintError(op, args.error);
        }
        return true;
    }
    const auto send = table.sends.find(op);
    if (send == table.sends.end()) {
        CliOutput::Error("unknown operation: " + op);
        return true;
    }
    const std::string rid = send->second(args);
    // Checked before the empty id, because a handler also returns an empty string when its
    // arguments were bad, and that case needs its error line.
    if (!args.error.isEmpty()) {
        PrintError(op, args.error);
        return true;
    }
    if (rid.empty()) {
        // Not sent; the command said why on its own line.
        return true;
    }
    CliOutput::Line({{"event", "rid"}, {"op", op}, {"rid", QString::fromStdString(rid)}});
    return true;
}

} // namespace Jovanta::Cli
