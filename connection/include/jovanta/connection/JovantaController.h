#pragma once

#include "jovanta/connection/AsyncResult.h"
#include "jovanta/connection/JovantaServer.h"
#include "jovanta/wire/data/GetJoinedPartyInfoResponse.h"
#include "jovanta/wire/data/GetLeaderButtonResponse.h"
#include "jovanta/wire/data/RecieveContentsInfo.h"
#include "jovanta/wire/data/RecieveControllerInfo.h"
#include "jovanta/wire/data/RecieveGroupQuiz.h"
#include "jovanta/wire/data/RecieveRankingAllInfo.h"
#include "jovanta/wire/data/RecieveRankingGroupInfo.h"
#include "jovanta/wire/data/RecieveRankingTeamInfo.h"
#include "jovanta/wire/data/ReserveControllerResponse.h"
#include "jovanta/wire/enum/Button.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace Jovanta::Utility::Server {

/// A guest's controller: reserves a controller number over HTTP, finds the party it joined,
/// connects with its number, sends button presses and call answers, registers the guest and
/// manages the guest's group. Every send returns the request's `rid` at once, from any thread.
///
/// The controller looks at CONTROLLER_INFO itself before the shared dispatcher: such a message
/// goes only to the handler of `setRecieveControllerInfoEvent` and is dropped when there is none.
class JovantaController : public JovantaServer {
public:
    /// The application version accepted at login (it is not sent: the address carries the
    /// library's version).
    static constexpr std::string_view DEFAULT_VERSION = "v0.0.1";

    JovantaController(NetworkThread& network, ConnectionSettings settings, DeviceInfo device);
    ~JovantaController() override;

    /// The process-wide client on the process-wide network thread, with default settings;
    /// `isDuplicateConnect` is cleared when it is created.
    static JovantaController& GetInstance();

    /// Remembers `id` as the controller number and `storeCode`, clears `isDuplicateConnect`, and
    /// opens the controller connection for party `partyId`; `guestName`, when given, goes out as
    /// the `n` key. The password has no default: the caller always supplies the store's.
    /// `errorFunction` replaces the default error callback, which logs "Controller onError".
    /// Returns the connection's request id `r`.
    std::string open(int id, const std::string& storeCode, ErrorFunction errorFunction, int partyId,
                     const std::string& password,
                     const std::optional<std::string>& guestName = std::nullopt);

    /// The controller number given to the last `open`.
    int controllerId() const { return m_controllerId; }

    void setRecieveControllerInfoEvent(
        RecieveHandler<::Jovanta::Server::DataType::RecieveControllerInfo> handler);
    void setRecieveContentsInfoEvent(
        RecieveHandler<::Jovanta::Server::DataType::RecieveContentsInfo> handler);
    void setRecieveQuizRankingAll(
        RecieveHandler<::Jovanta::Server::DataType::RecieveRankingAllInfo> handler);
    void setRecieveQuizRankingTeam(
        RecieveHandler<::Jovanta::Server::DataType::RecieveRankingTeamInfo> handler);
    void setRecieveQuizRankingGroup(
        RecieveHandler<::Jovanta::Server::DataType::RecieveRankingGroupInfo> handler);
    void
    setRecieveGroupQuizEvent(RecieveHandler<::Jovanta::Server::DataType::RecieveGroupQuiz> handler);

    /// A button press, with the store code, the controller number and the device id; the party
    /// id stays 0 (the server knows the controller's party).
    std::string button(::Jovanta::Server::Enum::Button sendButton);
    /// Answers the moderator's call, with the store code, the controller number and the device id.
    std::string callAnswer();
    std::string registGuest(int partyId, int controllerId, int guestId, const std::string& picture);
    std::string createGroup(int partyId, int guestId, const std::string& groupName);
    std::string joinGroup(int partyId, int guestId, const std::string& groupId);
    std::string updateGroupName(int partyId, const std::string& groupId,
                                const std::string& groupName);
    std::string deleteGroup(int partyId, const std::string& groupId);
    std::string leaveGroup(int partyId, int guestId, const std::string& groupId);

    /// Reserves a controller number for this phone at the party of `passCode`. A time-out or
    /// transport failure yields `result` ERROR; a body that is not the response's JSON fails.
    AsyncResult<::Jovanta::Server::DataType::ReserveControllerResponse>
    ReserveController(const std::string& passCode, const std::string& deviceUniqueId);
    /// Which party, store and controller number this phone joined (failures as above).
    AsyncResult<::Jovanta::Server::DataType::GetJoinedPartyInfoResponse>
    GetJoinedPartyInfo(const std::string& passCode, const std::string& deviceUniqueId);
    /// The state of controller `leaderControllerId` of this store, its button included
    /// (failures as above).
    AsyncResult<::Jovanta::Server::DataType::GetLeaderButtonResponse>
    GetLeaderButton(int leaderControllerId);

private:
    using ControllerInfoHandler =
        RecieveHandler<::Jovanta::Server::DataType::RecieveControllerInfo>;

    void onMessage(const std::string& text);

    std::atomic<int> m_controllerId{0};
    mutable std::mutex m_mutex;
    std::shared_ptr<const ControllerInfoHandler> m_controllerInfoHandler;
};

} // namespace Jovanta::Utility::Server
