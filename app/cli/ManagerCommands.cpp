/*
 * Fills the manager's command table on top of the shared requests that ClientRole's constructor
 * has already put there. A handler reads its named arguments from the command's JSON object, asks
 * the JovantaManagement client to send the request and hands the request id back to
 * RunCommandLine, which prints it. Open makes the connection with the store login. The rest of the
 * program reaches the role only through MakeManagerCommands and the RoleCommands interface.
 */
#include "jovanta/connection/JovantaManagement.h"
#include "jovanta/wire/WireRecords.h"
#include "RoleCommands.h"

namespace Jovanta::Cli {

namespace {

namespace DataType = ::Jovanta::Server::DataType;
namespace Enum = ::Jovanta::Server::Enum;
using Utility::Server::JovantaManagement;

/// Party management: parties, guests, programme lines, configurations, the store master.
class ManagerRole : public ClientRole<JovantaManagement> {
public:
    ManagerRole(Utility::Server::NetworkThread& network,
                Utility::Server::ConnectionSettings settings, Utility::Server::DeviceInfo device)
        : ClientRole(network, std::move(settings), std::move(device)) {
        JovantaManagement& m = m_client;
        // The base constructor has run AddSharedSends by now, and insert leaves an existing key
        // alone: a name listed both there and here would keep the shared handler.
        m_table.sends.insert({
            {"mngParty",
             [&m](CommandArgs& a) {
                 const int partyId = a.reqInt("partyId");
                 const auto operation = a.reqEnum<Enum::PartyOperation>("operation");
                 // ok() is asked only after the reads, since those are what can fail. The empty
                 // string means nothing was sent, and RunCommandLine then prints the error kept in
                 // the arguments.
                 return a.ok() ? m.mngParty(partyId, operation) : std::string();
             }},
            {"editGuest",
             [&m](CommandArgs& a) {
                 const int partyId = a.reqInt("partyId");
                 const auto guest = a.record<DataType::Guest>("guest");
                 return a.ok() ? m.editGuest(partyId, guest) : std::string();
             }},
            {"editStoreMaster",
             [&m](CommandArgs& a) {
                 const auto store = a.record<DataType::Store>("store");
                 return a.ok() ? m.editStoreMaster(store) : std::string();
             }},
            {"deleteParty",
             [&m](CommandArgs& a) {
                 const int partyId = a.reqInt("partyId");
                 return a.ok() ? m.deleteParty(partyId) : std::string();
             }},
            {"editProgram",
             [&m](CommandArgs& a) {
                 const int partyId = a.reqInt("partyId");
                 const int programId = a.reqInt("programId");
                 const std::string upper = a.reqString("upperText");
                 const std::string lower = a.reqString("lowerText");
                 return a.ok() ? m.editProgram(partyId, programId, upper, lower) : std::string();
             }},
            {"initPartyDataForDebug",
             [&m](CommandArgs& a) {
                 const int partyId = a.reqInt("partyId");
                 return a.ok() ? m.initPartyDataForDebug(partyId) : std::string();
             }},
        });
    }

    std::string Open(const QCommandLineParser& parser, const RoleLogin& login) override {
        // Sends --id, or 1 when the option is not given.
        return m_client.open(IntOption(parser, "id", 1), login.storeCode, nullptr, login.password,
                             login.forceLogin);
    }
};

} // namespace

std::unique_ptr<RoleCommands> MakeManagerCommands(Utility::Server::NetworkThread& network,
                                                  Utility::Server::ConnectionSettings settings,
                                                  Utility::Server::DeviceInfo device) {
    return std::make_unique<ManagerRole>(network, std::move(settings), std::move(device));
}

} // namespace Jovanta::Cli
