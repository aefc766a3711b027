#pragma once

#include "CliOutput.h"
#include "CommandArgs.h"
#include "jovanta/connection/AsyncResult.h"
#include "jovanta/connection/ConnectionSettings.h"
#include "jovanta/connection/DeviceInfo.h"
#include "jovanta/connection/JovantaServer.h"
#include "jovanta/wire/enum/MessageType.h"
#include "jovanta/wire/JsonCodec.h"

#include <functional>
#include <map>
#include <memory>
#include <QCommandLineParser>
#include <QString>
#include <QStringList>
#include <string>

namespace Jovanta::Utility::Server {
class NetworkThread;
}

namespace Jovanta::Cli {

/// What every role's login takes from the command line and the environment.
struct RoleLogin {
    std::string storeCode;
    std::string password;
    bool forceLogin = false;
};

/// One role jovanta-cli can play: its client, its notification printers, its login and its
/// stdin commands ("operation {json arguments}").
class RoleCommands {
public:
    virtual ~RoleCommands() = default;

    virtual Utility::Server::JovantaServer& client() = 0;
    /// Prints every notification the role can receive as a JSON line.
    virtual void PrintNotifications() = 0;
    /// Opens the role's connection, reading the role's own options from `parser`; returns the
    /// connection's request id.
    virtual std::string Open(const QCommandLineParser& parser, const RoleLogin& login) = 0;
    /// Runs one stdin command line; false when it asks to quit.
    virtual bool Run(const QString& line) = 0;
};

/// The names of the roles, for the help text: "moderator", "controller", "screen", "manager",
/// "register".
QStringList RoleNames();

/// Adds the options only some roles read: --id, --party and --name.
void AddRoleOptions(QCommandLineParser& parser);

/// The role named `role` on `network`, or null when there is no such role.
std::unique_ptr<RoleCommands> MakeRoleCommands(const QString& role,
                                               Utility::Server::NetworkThread& network,
                                               Utility::Server::ConnectionSettings settings,
                                               Utility::Server::DeviceInfo device);

/// The stdin commands of a role: requests (printed with their rid) and HTTP calls (which print
/// their own response line when it arrives).
struct CommandTable {
    std::map<QString, std::function<std::string(CommandArgs&)>> sends;
    std::map<QString, std::function<void(CommandArgs&)>> calls;
};

/// Runs one command line against `table`; "close", "reconnect" and "quit" are common to every
/// role. False when the line asks to quit.
bool RunCommandLine(const QString& line, Utility::Server::JovantaServer& client,
                    const CommandTable& table);

/// The numeric value of the role option `name` (--id, --party), or `fallback` when not given.
int IntOption(const QCommandLineParser& parser, const QString& name, int fallback);

/// Prints `result` as a response line of `op` when it is ready, or an error line.
template <class Response>
void PrintWhenReady(const QString& op, const Utility::Server::AsyncResult<Response>& result) {
    result.onReady([op, result] {
        if (result.ok()) {
            CliOutput::LineWithData({{"event", "response"}, {"op", op}},
                                    ::Jovanta::Server::DataType::Encode(result.value()));
        } else {
            CliOutput::Error(op + ": " + QString::fromStdString(result.error()));
        }
    });
}

/// A handler that prints each notification of `type` as a JSON line.
template <class Record>
Utility::Server::RecieveHandler<Record>
NotificationPrinter(::Jovanta::Server::Enum::MessageType type) {
    return [type](const Record& record) {
        CliOutput::LineWithData(
            {{"event", "notification"}, {"messageType", static_cast<int>(type)}},
            ::Jovanta::Server::DataType::Encode(record));
    };
}

/// Prints the four notifications every role receives.
void PrintCoreNotifications(Utility::Server::JovantaServer& client);

std::unique_ptr<RoleCommands> MakeControllerCommands(Utility::Server::NetworkThread& network,
                                                     Utility::Server::ConnectionSettings settings,
                                                     Utility::Server::DeviceInfo device);
std::unique_ptr<RoleCommands> MakeScreenCommands(Utility::Server::NetworkThread& network,
                                                 Utility::Server::ConnectionSettings settings,
                                                 Utility::Server::DeviceInfo device);
std::unique_ptr<RoleCommands> MakeManagerCommands(Utility::Server::NetworkThread& network,
                                                  Utility::Server::ConnectionSettings settings,
                                                  Utility::Server::DeviceInfo device);
std::unique_ptr<RoleCommands> MakeRegisterCommands(Utility::Server::NetworkThread& network,
                                                   Utility::Server::ConnectionSettings settings,
                                                   Utility::Server::DeviceInfo device);

} // namespace Jovanta::Cli
