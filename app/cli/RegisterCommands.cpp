#include "jovanta/connection/JovantaRegister.h"
#include "jovanta/wire/WireRecords.h"
#include "RoleCommands.h"

namespace Jovanta::Cli {

namespace {

using Utility::Server::JovantaRegister;

/// The reception desk: links guests to controllers and fetches a guest with picture.
class RegisterRole : public ClientRole<JovantaRegister> {
public:
    RegisterRole(Utility::Server::NetworkThread& network,
                 Utility::Server::ConnectionSettings settings, Utility::Server::DeviceInfo device)
        : ClientRole(network, std::move(settings), std::move(device)) {
        JovantaRegister& r = m_client;
        // The call identifies the store as the login did; the password is never a command
        // argument, so it cannot end up in a shell history or a script.
        m_table.calls.insert({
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
        });
    }

    std::string Open(const QCommandLineParser& parser, const RoleLogin& login) override {
        m_login = login;
        return m_client.open(IntOption(parser, "id", 1), login.storeCode, nullptr, login.password);
    }

private:
    RoleLogin m_login;
};

} // namespace

std::unique_ptr<RoleCommands> MakeRegisterCommands(Utility::Server::NetworkThread& network,
                                                   Utility::Server::ConnectionSettings settings,
                                                   Utility::Server::DeviceInfo device) {
    return std::make_unique<RegisterRole>(network, std::move(settings), std::move(device));
}

} // namespace Jovanta::Cli
