#pragma once

#include "jovanta/connection/JovantaServer.h"
#include "jovanta/wire/data/Guest.h"
#include "jovanta/wire/data/Party.h"
#include "jovanta/wire/data/PartyConfig.h"
#include "jovanta/wire/data/RecieveControllerInfo.h"
#include "jovanta/wire/data/RecieveStoreMaster.h"
#include "jovanta/wire/data/Store.h"
#include "jovanta/wire/enum/PartyOperation.h"

#include <string>
#include <string_view>

namespace Jovanta::Utility::Server {

/// The party management application's role client: creates and edits parties, guests,
/// programme lines, configurations and the store master, and starts and ends parties. Every
/// send returns the request's `rid` at once, from any thread.
class JovantaManagement : public JovantaServer {
public:
    /// The application version accepted at login by default (it is not sent).
    static constexpr std::string_view DEFAULT_VERSION = "v0.0.1";
    /// Prefix of the `value` of the debugging reset request; the party id follows in decimal.
    static constexpr std::string_view INIT_PARTY_DATA_FOR_DEBUG = "initPartyDataForDebug:";

    JovantaManagement(NetworkThread& network, ConnectionSettings settings, DeviceInfo device);
    ~JovantaManagement() override;

    /// The process-wide client on the process-wide network thread, with default settings.
    static JovantaManagement& GetInstance();

    /// Stores `storeCode` and opens the management connection (role MANAGEMENT, party 0);
    /// `forceLogin` Yes asks the server to log out another device holding this login.
    /// `errorFunction` replaces the default error callback, which logs "Manager onError".
    /// Returns the connection's request id `r`.
    std::string open(int id, const std::string& storeCode, ErrorFunction errorFunction,
                     const std::string& password, ForceLogin forceLogin = ForceLogin::No,
                     const std::string& version = std::string(DEFAULT_VERSION));

    void setRecieveControllerInfoEvent(
        RecieveHandler<::Jovanta::Server::DataType::RecieveControllerInfo> handler);
    void
    setRecieveStoreMaster(RecieveHandler<::Jovanta::Server::DataType::RecieveStoreMaster> handler);

    /// Calls a controller; the only management request that carries the store code.
    std::string callController(int controllerId);
    /// Starts or ends a party or its rehearsal.
    std::string mngParty(int partyId, ::Jovanta::Server::Enum::PartyOperation partyOperation);
    std::string editParty(const ::Jovanta::Server::DataType::Party& party);
    std::string editGuest(int partyId, const ::Jovanta::Server::DataType::Guest& guest);
    std::string editStoreMaster(const ::Jovanta::Server::DataType::Store& store);
    /// `partyId` of the request is taken from the configuration.
    std::string editPartyConfig(const ::Jovanta::Server::DataType::PartyConfig& partyConfig);
    /// Deletes a party and then drops its cached guest pictures (preset pictures stay).
    std::string deleteParty(int partyId);
    std::string editProgram(int partyId, int programId, const std::string& upperText,
                            const std::string& lowerText);
    /// Asks the server to reset a party's data for testing. Sent with `act` and `appType` 0.
    std::string initPartyDataForDebug(int partyId);
};

} // namespace Jovanta::Utility::Server
