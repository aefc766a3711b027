/*
 * Implements the controller role's client on top of the shared connection core. `open` starts a
 * connection whose text callback is `onMessage`; that method handles CONTROLLER_INFO itself and
 * passes other non-empty text to the base dispatcher, which looks up the handlers registered here.
 * In the other direction, the group, guest and button operations fill a wire record and give it to
 * `SendRequest`, while three calls go over the HTTP API and yield an `AsyncResult`. `button` and
 * `callAnswer` reuse the controller id and store code of the last `open`, so they belong after it.
 */
#include "jovanta/connection/JovantaController.h"

#include "internal/Log.h"
#include "internal/RoleSupport.h"
#include "jovanta/connection/NetworkThread.h"
#include "jovanta/wire/data/ControllerButtonRequest.h"
#include "jovanta/wire/data/CreateGroupRequest.h"
#include "jovanta/wire/data/DeleteGroupRequest.h"
#include "jovanta/wire/data/GetJoinedPartyInfoRequest.h"
#include "jovanta/wire/data/GetLeaderButtonRequest.h"
#include "jovanta/wire/data/JoinGroupRequest.h"
#include "jovanta/wire/data/LeaveGroupRequest.h"
#include "jovanta/wire/data/RegistGuestRequest.h"
#include "jovanta/wire/data/ReserveControllerRequest.h"
#include "jovanta/wire/data/SendCallAnswerRequest.h"
#include "jovanta/wire/data/UpdateGroupNameRequest.h"
#include "jovanta/wire/data/WebsocketReceiveBase.h"

namespace Jovanta::Utility::Server {

namespace DataType = ::Jovanta::Server::DataType;
namespace Enum = ::Jovanta::Server::Enum;

// The role given to the base here is what `SendRequest` later writes into each record as
// `appType`; no connection is started until `open`.
JovantaController::JovantaController(NetworkThread& network, ConnectionSettings settings,
                                     DeviceInfo device)
    : JovantaServer(Enum::AppType::CONTROLLER, network, std::move(settings), std::move(device)) {
    setIsPasswordError(false);
    setIsInactivePartyError(false);
    setIsDifferentPartyError(false);
    setIsInactiveControllerIdError(false);
}

JovantaController::~JovantaController() {
    // Must come first: the text callback captures `this` and uses the handler mutex and pointer,
    // which are destroyed before the base destructor would stop the connection.
    StopConnection();
}

JovantaController& JovantaController::GetInstance() {
    // Initialised once, even when several threads arrive together. The object is never deleted, so
    // its destructor does not run at process exit. It starts with default settings and device
    // facts, which the `change...Server` methods and `setDeviceInfo` replace before `open`.
    static JovantaController* instance = [] {
        auto* created =
            new JovantaController(NetworkThread::Instance(), ConnectionSettings{}, DeviceInfo{});
        created->setIsDuplicateConnect(false);
        return created;
    }();
    return *instance;
}

std::string JovantaController::open(int id, const std::string& storeCode,
                                    ErrorFunction errorFunction, int partyId,
                                    const std::string& password,
                                    const std::optional<std::string>& guestName) {
    // Stored before connecting, so a request sent from an early callback already carries the new
    // id.
    m_controllerId = id;
    // `openServer` leaves this flag alone, so without the reset a duplicate refusal of an earlier
    // connection would still be reported for the new one.
    setIsDuplicateConnect(false);
    return openServer(
        Enum::AppType::CONTROLLER, id, storeCode,
        Internal::LoggingOpenCallback("Controller onOpen"),
        [this](const std::string& text) { onMessage(text); },
        Internal::ErrorCallbackOrLogging(std::move(errorFunction), "Controller onError"), partyId,
        password, ForceLogin::No, std::string(DEFAULT_VERSION), guestName);
}

// Decodes the text first as the common envelope, just to learn its type, and a second time as the
// full record when it is a CONTROLLER_INFO with a handler. A RANKING_ALL_INFO text, for instance,
// leaves at the first branch and reaches its slot through `parentOnMessage`.
void JovantaController::onMessage(const std::string& text) {
    if (text.empty()) {
        return;
    }
    const auto envelope = DataType::Decode<DataType::WebsocketReceiveBase>(text);
    // The failure test stands first because `value()` may be read only after a successful decode.
    // Text without a readable envelope also goes to the base rather than being dropped here.
    if (!envelope || envelope.value().messageType != Enum::MessageType::CONTROLLER_INFO) {
        parentOnMessage(text);
        return;
    }
    std::shared_ptr<const ControllerInfoHandler> handler;
    {
        // The lock covers just the pointer copy. The handler then runs unlocked, so it may replace
        // itself without deadlock, and the copy keeps the old function alive until its call ends.
        std::lock_guard lock(m_mutex);
        handler = m_controllerInfoHandler;
    }
    if (!handler) {
        return;
    }
    const auto info = DataType::Decode<DataType::RecieveControllerInfo>(text);
    if (!info) {
        qCWarning(lcConnection).noquote() << "受信データを解析できません(CONTROLLER_INFO):"
                                          << QString::fromStdString(info.error().message);
        return;
    }
    // This call bypasses the base dispatcher, so it needs its own guard to keep a handler's
    // exception from escaping into the network thread.
    try {
        (*handler)(info.value());
    } catch (const std::exception& e) {
        qCWarning(lcConnection).noquote() << "受信ハンドラで例外:" << e.what();
    } catch (...) {
        qCWarning(lcConnection) << "受信ハンドラで例外";
    }
}

void JovantaController::setRecieveControllerInfoEvent(ControllerInfoHandler handler) {
    std::lock_guard lock(m_mutex);
    // An empty function is stored as null, so the single null check in `onMessage` is enough; a
    // wrapped empty function would pass that check and throw when called.
    m_controllerInfoHandler =
        handler ? std::make_shared<const ControllerInfoHandler>(std::move(handler)) : nullptr;
}
void JovantaController::setRecieveContentsInfoEvent(
    RecieveHandler<DataType::RecieveContentsInfo> handler) {
    // Unlike CONTROLLER_INFO, this type and the ranking and quiz types below live in the base's
    // dispatch slots, so `onMessage` needs no branch for them.
    SetRecieveHandler(Enum::MessageType::CONTENTS_INFO, std::move(handler));
}
void JovantaController::setRecieveQuizRankingAll(
    RecieveHandler<DataType::RecieveRankingAllInfo> handler) {
    SetRecieveHandler(Enum::MessageType::RANKING_ALL_INFO, std::move(handler));
}
void JovantaController::setRecieveQuizRankingTeam(
    RecieveHandler<DataType::RecieveRankingTeamInfo> handler) {
    SetRecieveHandler(Enum::MessageType::RANKING_TEAM_INFO, std::move(handler));
}
void JovantaController::setRecieveQuizRankingGroup(
    RecieveHandler<DataType::RecieveRankingGroupInfo> handler) {
    SetRecieveHandler(Enum::MessageType::RANKING_GROUP_INFO, std::move(handler));
}
void JovantaController::setRecieveGroupQuizEvent(
    RecieveHandler<DataType::RecieveGroupQuiz> handler) {
    SetRecieveHandler(Enum::MessageType::GROUP_QUIZ, std::move(handler));
}

std::string JovantaController::button(Enum::Button sendButton) {
    DataType::ControllerButtonRequest request;
    request.storeCode = storeCode();
    request.controllerId = m_controllerId;
    request.button = sendButton;
    // Read from the current device facts at each press, so a `setDeviceInfo` made after `open`
    // shows up in the next request.
    request.deviceUniqueId = deviceUniqueId();
    return SendRequest(request);
}

std::string JovantaController::callAnswer() {
    DataType::SendCallAnswerRequest request;
    request.storeCode = storeCode();
    request.controllerId = m_controllerId;
    request.deviceUniqueId = deviceUniqueId();
    return SendRequest(request);
}

std::string JovantaController::registGuest(int partyId, int controllerId, int guestId,
                                           const std::string& picture) {
    DataType::RegistGuestRequest request;
    request.partyId = partyId;
    // The caller's argument is used, not the id remembered by `open`, so the two may differ.
    request.controllerId = controllerId;
    request.guestId = guestId;
    request.picture = picture;
    return SendRequest(request);
}

// The returned string is the request's `rid`, not the id of the new group that `joinGroup`,
// `updateGroupName`, `deleteGroup` and `leaveGroup` take.
std::string JovantaController::createGroup(int partyId, int guestId, const std::string& groupName) {
    DataType::CreateGroupRequest request;
    request.partyId = partyId;
    request.guestId = guestId;
    request.groupName = groupName;
    return SendRequest(request);
}

std::string JovantaController::joinGroup(int partyId, int guestId, const std::string& groupId) {
    DataType::JoinGroupRequest request;
    request.partyId = partyId;
    request.guestId = guestId;
    request.groupId = groupId;
    return SendRequest(request);
}

std::string JovantaController::updateGroupName(int partyId, const std::string& groupId,
                                               const std::string& groupName) {
    DataType::UpdateGroupNameRequest request;
    request.partyId = partyId;
    request.groupId = groupId;
    request.groupName = groupName;
    return SendRequest(request);
}

std::string JovantaController::deleteGroup(int partyId, const std::string& groupId) {
    DataType::DeleteGroupRequest request;
    request.partyId = partyId;
    request.groupId = groupId;
    return SendRequest(request);
}

std::string JovantaController::leaveGroup(int partyId, int guestId, const std::string& groupId) {
    DataType::LeaveGroupRequest request;
    request.partyId = partyId;
    request.guestId = guestId;
    request.groupId = groupId;
    return SendRequest(request);
}

AsyncResult<DataType::ReserveControllerResponse>
JovantaController::ReserveController(const std::string& passCode,
                                     const std::string& deviceUniqueId) {
    DataType::ReserveControllerRequest request;
    // The parameter hides the base method of the same name, so the caller's id is sent even when
    // the device facts hold another.
    request.deviceUniqueId = deviceUniqueId;
    request.passCode = passCode;
    // Posts to `apiServer()` + "reserveController?v=v0.1.0". A timeout completes the result with a
    // response whose `result` is ERROR, whereas an undecodable body fails it, so callers have to
    // check both.
    return TypedApiResult<DataType::ReserveControllerResponse>(
        ApiPost("reserveController", DataType::Encode(request)));
}

AsyncResult<DataType::GetJoinedPartyInfoResponse>
JovantaController::GetJoinedPartyInfo(const std::string& passCode,
                                      const std::string& deviceUniqueId) {
    DataType::GetJoinedPartyInfoRequest request;
    request.deviceUniqueId = deviceUniqueId;
    request.passCode = passCode;
    return TypedApiResult<DataType::GetJoinedPartyInfoResponse>(
        ApiPost("getJoinedPartyInfo", DataType::Encode(request)));
}

AsyncResult<DataType::GetLeaderButtonResponse>
JovantaController::GetLeaderButton(int leaderControllerId) {
    DataType::GetLeaderButtonRequest request;
    // The store code comes from the last `open`, unlike the two calls above, which take all their
    // input as arguments.
    request.storeCode = storeCode();
    request.controllerId = leaderControllerId;
    return TypedApiResult<DataType::GetLeaderButtonResponse>(
        ApiPost2("getLeaderButton", DataType::Encode(request)));
}

} // namespace Jovanta::Utility::Server
