#include "RoleCommands.h"

#include "jovanta/connection/JovantaModerator.h"
#include "jovanta/wire/WireRecords.h"
#include "ModeratorCommands.h"

namespace Jovanta::Cli {

namespace {

namespace DataType = ::Jovanta::Server::DataType;
namespace Enum = ::Jovanta::Server::Enum;
using Utility::Server::JovantaModerator;
using Utility::Server::JovantaServer;

/// The moderator role over the moderator's own command set.
class ModeratorRole : public RoleCommands {
public:
    ModeratorRole(Utility::Server::NetworkThread& network,
                  Utility::Server::ConnectionSettings settings, Utility::Server::DeviceInfo device)
        : m_client(network, std::move(settings), std::move(device)), m_commands(m_client) {}

    JovantaServer& client() override { return m_client; }
    void PrintNotifications() override { m_commands.PrintNotifications(); }
    std::string Open(const QCommandLineParser&, const RoleLogin& login) override {
        return m_client.open(1, login.storeCode, nullptr, login.password,
                             login.forceLogin ? "true" : "false");
    }
    bool Run(const QString& line) override { return m_commands.Run(line); }

private:
    JovantaModerator m_client;
    ModeratorCommands m_commands;
};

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
        {"party", "Party id of a controller's connection (default 0).", "id"},
        {"name", "Guest name a controller connects with (sent as n).", "text"},
    });
}

std::unique_ptr<RoleCommands> MakeRoleCommands(const QString& role,
                                               Utility::Server::NetworkThread& network,
                                               Utility::Server::ConnectionSettings settings,
                                               Utility::Server::DeviceInfo device) {
    if (role == "moderator") {
        return std::make_unique<ModeratorRole>(network, std::move(settings), std::move(device));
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

int IntOption(const QCommandLineParser& parser, const QString& name, int fallback) {
    if (!parser.isSet(name)) {
        return fallback;
    }
    bool ok = false;
    const int value = parser.value(name).toInt(&ok);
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
    const QByteArray argText = space < 0 ? QByteArray("{}") : line.mid(space + 1).toUtf8();
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(argText, &parseError);
    if (!document.isObject()) {
        PrintError(op,
                   "arguments must be one JSON object (" +
                       (parseError.error == QJsonParseError::NoError ? QString("not an object")
                                                                     : parseError.errorString()) +
                       ")");
        return true;
    }
    CommandArgs args(document.object());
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
    if (!args.error.isEmpty()) {
        PrintError(op, args.error);
        return true;
    }
    CliOutput::Line({{"event", "rid"}, {"op", op}, {"rid", QString::fromStdString(rid)}});
    return true;
}

void PrintCoreNotifications(JovantaServer& client) {
    using MT = Enum::MessageType;
    client.setRecieveActiveApiResponse(
        NotificationPrinter<DataType::RecieveActiveApiResponse>(MT::ACTIVE_API_RESPONSE));
    client.setRecievePartyInfoEvent(
        NotificationPrinter<DataType::RecievePartyInfo>(MT::PARTY_INFO));
    client.setRecievePartyConfigEvent(
        NotificationPrinter<DataType::RecievePartyConfig>(MT::PARTY_CONFIG));
    client.setRecieveApplicationInfo(
        NotificationPrinter<DataType::RecieveApplicationInfo>(MT::APPLICATION_INFO));
}

} // namespace Jovanta::Cli
