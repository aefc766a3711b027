#pragma once

#include "CliOutput.h"
#include "CommandArgs.h"
#include "jovanta/connection/AsyncResult.h"
#include "jovanta/connection/ConnectionSettings.h"
#include "jovanta/connection/DeviceInfo.h"
#include "jovanta/connection/ForceLogin.h"
#include "jovanta/connection/JovantaServer.h"
#include "jovanta/wire/enum/MessageType.h"
#include "jovanta/wire/JsonCodec.h"
#include "jovanta/wire/WireRecords.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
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
    Utility::Server::ForceLogin forceLogin = Utility::Server::ForceLogin::No;
};

/// One role jovanta-cli can play: its client, its notification printers, its login and its
/// stdin commands ("operation {json arguments}").
class RoleCommands {
public:
    virtual ~RoleCommands() = default;

    virtual Utility::Server::JovantaServer& client() = 0;
    /// Prints every notification the role can receive as a JSON line.
    virtual void PrintNotifications() = 0;
    /// The connection is down (lost or closed); from the network thread.
    virtual void ConnectionDown() {}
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

/// Why the role options given cannot be used (a number that is not a whole number in range), or
/// nothing when they can.
std::optional<QString> CheckRoleOptions(const QCommandLineParser& parser);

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

/// Prints each notification `client` has a handler for as a JSON line.
template <class Client> void PrintClientNotifications(Client& client) {
    namespace DataType = ::Jovanta::Server::DataType;
    using MT = ::Jovanta::Server::Enum::MessageType;
    client.setRecieveActiveApiResponse(
        NotificationPrinter<DataType::RecieveActiveApiResponse>(MT::ACTIVE_API_RESPONSE));
    client.setRecievePartyInfoEvent(
        NotificationPrinter<DataType::RecievePartyInfo>(MT::PARTY_INFO));
    client.setRecievePartyConfigEvent(
        NotificationPrinter<DataType::RecievePartyConfig>(MT::PARTY_CONFIG));
    client.setRecieveApplicationInfo(
        NotificationPrinter<DataType::RecieveApplicationInfo>(MT::APPLICATION_INFO));
    if constexpr (requires { client.setRecieveControllerInfoEvent(nullptr); }) {
        client.setRecieveControllerInfoEvent(
            NotificationPrinter<DataType::RecieveControllerInfo>(MT::CONTROLLER_INFO));
    }
    if constexpr (requires { client.setRecieveContentsInfoEvent(nullptr); }) {
        client.setRecieveContentsInfoEvent(
            NotificationPrinter<DataType::RecieveContentsInfo>(MT::CONTENTS_INFO));
    }
    if constexpr (requires { client.setRecieveQuizRankingAll(nullptr); }) {
        client.setRecieveQuizRankingAll(
            NotificationPrinter<DataType::RecieveRankingAllInfo>(MT::RANKING_ALL_INFO));
    }
    if constexpr (requires { client.setRecieveQuizRankingTeam(nullptr); }) {
        client.setRecieveQuizRankingTeam(
            NotificationPrinter<DataType::RecieveRankingTeamInfo>(MT::RANKING_TEAM_INFO));
    }
    // The group ranking and the group quiz go by two names across the clients.
    if constexpr (requires { client.setRecieveQuizRankingGroup(nullptr); }) {
        client.setRecieveQuizRankingGroup(
            NotificationPrinter<DataType::RecieveRankingGroupInfo>(MT::RANKING_GROUP_INFO));
    }
    if constexpr (requires { client.setRecieveRankingGroup(nullptr); }) {
        client.setRecieveRankingGroup(
            NotificationPrinter<DataType::RecieveRankingGroupInfo>(MT::RANKING_GROUP_INFO));
    }
    if constexpr (requires { client.setRecieveGroupQuiz(nullptr); }) {
        client.setRecieveGroupQuiz(NotificationPrinter<DataType::RecieveGroupQuiz>(MT::GROUP_QUIZ));
    }
    if constexpr (requires { client.setRecieveGroupQuizEvent(nullptr); }) {
        client.setRecieveGroupQuizEvent(
            NotificationPrinter<DataType::RecieveGroupQuiz>(MT::GROUP_QUIZ));
    }
    if constexpr (requires { client.setRecieveBingoResult(nullptr); }) {
        client.setRecieveBingoResult(
            NotificationPrinter<DataType::RecieveBingoResult>(MT::BINGO_RESULT_INFO));
    }
    if constexpr (requires { client.setRecieveStoreMaster(nullptr); }) {
        client.setRecieveStoreMaster(
            NotificationPrinter<DataType::RecieveStoreMaster>(MT::STORE_MASTER));
    }
    if constexpr (requires { client.setRecieveGuestUpdateInfo(nullptr); }) {
        client.setRecieveGuestUpdateInfo(
            NotificationPrinter<DataType::RecieveGuestUpdateInfo>(MT::GUEST_UPDATE_FLAG));
    }
}

/// Adds the requests several roles send with the same arguments, for those `client` has.
template <class Client> void AddSharedSends(CommandTable& table, Client& client) {
    namespace DataType = ::Jovanta::Server::DataType;
    namespace Enum = ::Jovanta::Server::Enum;
    if constexpr (requires { client.callController(0); }) {
        table.sends.emplace("callController", [&client](CommandArgs& a) {
            const int controllerId = a.reqInt("controllerId");
            return a.ok() ? client.callController(controllerId) : std::string();
        });
    }
    if constexpr (requires { client.editParty(DataType::Party{}); }) {
        table.sends.emplace("editParty", [&client](CommandArgs& a) {
            const auto party = a.record<DataType::Party>("party");
            return a.ok() ? client.editParty(party) : std::string();
        });
    }
    if constexpr (requires { client.editPartyConfig(DataType::PartyConfig{}); }) {
        table.sends.emplace("editPartyConfig", [&client](CommandArgs& a) {
            const auto config = a.record<DataType::PartyConfig>("partyConfig");
            return a.ok() ? client.editPartyConfig(config) : std::string();
        });
    }
    if constexpr (requires { client.editAnswer(0, std::optional<Enum::Button>{}); }) {
        table.sends.emplace("editAnswer", [&client](CommandArgs& a) {
            const int partyId = a.reqInt("partyId");
            const auto button = a.optEnum<Enum::Button>("answerButton");
            return a.ok() ? client.editAnswer(partyId, button) : std::string();
        });
    }
    if constexpr (requires { client.registGuest(0, 0, 0, std::string()); }) {
        table.sends.emplace("registGuest", [&client](CommandArgs& a) {
            const int partyId = a.reqInt("partyId");
            const int controllerId = a.reqInt("controllerId");
            const int guestId = a.reqInt("guestId");
            const std::string picture = a.reqString("picture");
            return a.ok() ? client.registGuest(partyId, controllerId, guestId, picture)
                          : std::string();
        });
    }
}

/// A role played by one client of type `Client`: the shared requests and every notification
/// printer come with it; a role adds its own commands to `m_table` and opens its connection.
template <class Client> class ClientRole : public RoleCommands {
public:
    ClientRole(Utility::Server::NetworkThread& network,
               Utility::Server::ConnectionSettings settings, Utility::Server::DeviceInfo device)
        : m_client(network, std::move(settings), std::move(device)) {
        AddSharedSends(m_table, m_client);
    }

    Utility::Server::JovantaServer& client() override { return m_client; }
    void PrintNotifications() override { PrintClientNotifications(m_client); }
    bool Run(const QString& line) override { return RunCommandLine(line, m_client, m_table); }

protected:
    Client m_client;
    CommandTable m_table;
};

std::unique_ptr<RoleCommands> MakeModeratorCommands(Utility::Server::NetworkThread& network,
                                                    Utility::Server::ConnectionSettings settings,
                                                    Utility::Server::DeviceInfo device);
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
