#include "jovanta/connection/JovantaRegister.h"
#include "jovanta/wire/WireRecords.h"
#include "RoleCommands.h"

namespace Jovanta::Cli {

namespace {

namespace DataType = ::Jovanta::Server::DataType;
namespace Enum = ::Jovanta::Server::Enum;
using Utility::Server::JovantaRegister;

/// The reception desk: links guests to controllers and fetches a guest with picture.
class RegisterRole : public RoleCommands {
public:
    RegisterRole(Utility::Server::NetworkThread& network,
                 Utility::Server::ConnectionSettings settings, Utility::Server::DeviceInfo device)
        : m_client(network, std::move(settings), std::move(device)) {
        JovantaRegister& r = m_client;
        m_table.sends = {
            {"registGuest",
             [&r](CommandArgs& a) {
                 const int partyId = a.reqInt("partyId");
                 const int controllerId = a.reqInt("controllerId");
                 const int guestId = a.reqInt("guestId");
                 const std::string picture = a.reqString("picture");
                 return a.ok() ? r.registGuest(partyId, controllerId, guestId, picture)
                               : std::string();
             }},
        };
        // The call identifies the store as the login did; the password is never a command
        // argument, so it cannot end up in a shell history or a script.
        m_table.calls = {
            {"getGuestInfo",
             [this, &r](CommandArgs& a) {
                 const int partyId = a.reqInt("partyId");
                 const int guestId = a.reqInt("guestId");
                 if (a.ok()) {
                     PrintWhenReady(
                         "getGuestInfo",
                         r.GetGuestInfo(m_login.storeCode, m_login.password, partyId, guestId));
                 }
             }},
        };
    }

    Utility::Server::JovantaServer& client() override { return m_client; }

    void PrintNotifications() override {
        PrintCoreNotifications(m_client);
        m_client.setRecieveGuestUpdateInfo(NotificationPrinter<DataType::RecieveGuestUpdateInfo>(
            Enum::MessageType::GUEST_UPDATE_FLAG));
    }

    std::string Open(const QCommandLineParser& parser, const RoleLogin& login) override {
        m_login = login;
        return m_client.open(IntOption(parser, "id", 1), login.storeCode, nullptr, login.password);
    }

    bool Run(const QString& line) override { return RunCommandLine(line, m_client, m_table); }

private:
    JovantaRegister m_client;
    CommandTable m_table;
    RoleLogin m_login;
};

} // namespace

std::unique_ptr<RoleCommands> MakeRegisterCommands(Utility::Server::NetworkThread& network,
                                                   Utility::Server::ConnectionSettings settings,
                                                   Utility::Server::DeviceInfo device) {
    return std::make_unique<RegisterRole>(network, std::move(settings), std::move(device));
}

} // namespace Jovanta::Cli
