/*
 * Plays the controller role by mapping command names to handlers that read their arguments, check
 * them and call the client. Request handlers return the client's request id, or an empty string
 * when the arguments are bad; HTTP handlers return nothing and have their result printed once it
 * is ready. The base class has already filled the table with the shared requests when this
 * constructor adds its own. Open is separate, and turns command line options into the connection's
 * parameters.
 */
#include "jovanta/connection/JovantaController.h"
#include "jovanta/wire/WireRecords.h"
#include "RoleCommands.h"

namespace Jovanta::Cli {

namespace {

namespace Enum = ::Jovanta::Server::Enum;
using Utility::Server::JovantaController;

/// A guest's controller: buttons, call answers, guest registration, groups, and the HTTP calls
/// that reserve a controller number and find the joined party.
class ControllerRole : public ClientRole<JovantaController> {
public:
    // The device is copied to the base, not moved as the settings are, because its deviceUniqueId
    // is still read further down in this constructor.
    ControllerRole(Utility::Server::NetworkThread& network,
                   Utility::Server::ConnectionSettings settings, Utility::Server::DeviceInfo device)
        : ClientRole(network, std::move(settings), device) {
        // The handlers hold this reference. It stays valid because the client and the table that
        // stores the handlers are members of the same object.
        JovantaController& c = m_client;
        // Inserting into a map leaves existing keys alone, so an entry here with the name of a
        // shared request would be ignored, not replace it.
        m_table.sends.insert({
            {"button",
             [&c](CommandArgs& a) {
                 // The number is cast without a check against the known buttons, so a value
                 // outside the enum still reaches the client.
                 const auto button = a.reqEnum<Enum::Button>("button");
                 return a.ok() ? c.button(button) : std::string();
             }},
            {"callAnswer",
             [&c](CommandArgs& a) {
                 // Nothing is read before ok, so any argument at all is refused: {"x":1} gives
                 // "unknown argument x" and no answer is sent.
                 return a.ok() ? c.callAnswer() : std::string();
             }},
            {"createGroup",
             [&c](CommandArgs& a) {
                 // The order of the reads decides which mistake is reported: with {} the user sees
                 // "partyId is required", not the two that follow.
                 const int partyId = a.reqInt("partyId");
                 const int guestId = a.reqInt("guestId");
                 const std::string name = a.reqString("groupName");
                 return a.ok() ? c.createGroup(partyId, guestId, name) : std::string();
             }},
            {"joinGroup",
             [&c](CommandArgs& a) {
                 const int partyId = a.reqInt("partyId");
                 const int guestId = a.reqInt("guestId");
                 const std::string groupId = a.reqString("groupId");
                 return a.ok() ? c.joinGroup(partyId, guestId, groupId) : std::string();
             }},
            {"updateGroupName",
             [&c](CommandArgs& a) {
                 const int partyId = a.reqInt("partyId");
                 const std::string groupId = a.reqString("groupId");
                 const std::string name = a.reqString("groupName");
                 return a.ok() ? c.updateGroupName(partyId, groupId, name) : std::string();
             }},
            {"deleteGroup",
             [&c](CommandArgs& a) {
                 const int partyId = a.reqInt("partyId");
                 const std::string groupId = a.reqString("groupId");
                 return a.ok() ? c.deleteGroup(partyId, groupId) : std::string();
             }},
            {"leaveGroup",
             [&c](CommandArgs& a) {
                 const int partyId = a.reqInt("partyId");
                 const int guestId = a.reqInt("guestId");
                 const std::string groupId = a.reqString("groupId");
                 return a.ok() ? c.leaveGroup(partyId, guestId, groupId) : std::string();
             }},
        });
        // The phone's id defaults to the device id the connection sends.
        const std::string deviceId =
            device.deviceUniqueId ? device.deviceUniqueId() : std::string();
        // The default id was taken once, at construction, and is copied into the handlers that use
        // it; it is empty when the device has no function to supply one.
        m_table.calls.insert({
            {"reserveController",
             [&c, deviceId](CommandArgs& a) {
                 const std::string passCode = a.reqString("passCode");
                 // A missing or null key falls back to the default id, but an explicit "" is a
                 // valid text and is passed on as it is. A value of the wrong type also yields the
                 // default here, yet ok then stops the call.
                 const std::string device = a.optString("deviceUniqueId").value_or(deviceId);
                 if (a.ok()) {
                     PrintWhenReady("reserveController", c.ReserveController(passCode, device));
                 }
             }},
            {"getJoinedPartyInfo",
             [&c, deviceId](CommandArgs& a) {
                 const std::string passCode = a.reqString("passCode");
                 const std::string device = a.optString("deviceUniqueId").value_or(deviceId);
                 if (a.ok()) {
                     PrintWhenReady("getJoinedPartyInfo", c.GetJoinedPartyInfo(passCode, device));
                 }
             }},
            {"getLeaderButton",
             [&c](CommandArgs& a) {
                 const int controllerId = a.reqInt("controllerId");
                 if (a.ok()) {
                     PrintWhenReady("getLeaderButton", c.GetLeaderButton(controllerId));
                 }
             }},
        });
    }

    // The name stays unset without --name, so the client can tell no name from an empty one.
    // Without their options the id is 1 and the party is 0.
    std::string Open(const QCommandLineParser& parser, const RoleLogin& login) override {
        std::optional<std::string> name;
        if (parser.isSet("name")) {
            name = parser.value("name").toStdString();
        }
        return m_client.open(IntOption(parser, "id", 1), login.storeCode, nullptr,
                             IntOption(parser, "party", 0), login.password, name);
    }
};

} // namespace

std::unique_ptr<RoleCommands> MakeControllerCommands(Utility::Server::NetworkThread& network,
                                                     Utility::Server::ConnectionSettings settings,
                                                     Utility::Server::DeviceInfo device) {
    return std::make_unique<ControllerRole>(network, std::move(settings), std::move(device));
}

} // namespace Jovanta::Cli
