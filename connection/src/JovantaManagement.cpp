/*
 * Implements the management role's client on top of the shared connection core. `open` connects
 * and routes non-empty text straight to the base dispatcher, which calls the handlers registered
 * here or in the base. The operations each fill one wire record and return its `rid` without
 * waiting for a reply; `deleteParty` also clears cached pictures, and `initPartyDataForDebug`
 * sends its text by a separate route.
 */
#include "jovanta/connection/JovantaManagement.h"

#include "internal/Log.h"
#include "internal/RoleSupport.h"
#include "jovanta/connection/NetworkThread.h"
#include "jovanta/wire/data/CallControllerRequest.h"
#include "jovanta/wire/data/DeletePartyInfo.h"
#include "jovanta/wire/data/EditGuestRequest.h"
#include "jovanta/wire/data/EditPartyConfigRequest.h"
#include "jovanta/wire/data/EditPartyRequest.h"
#include "jovanta/wire/data/EditProgramRequest.h"
#include "jovanta/wire/data/EditStoreMasterRequest.h"
#include "jovanta/wire/data/PartyOperationRequest.h"
#include "jovanta/wire/data/ValueRequest.h"

namespace Jovanta::Utility::Server {

namespace DataType = ::Jovanta::Server::DataType;
namespace Enum = ::Jovanta::Server::Enum;

JovantaManagement::JovantaManagement(NetworkThread& network, ConnectionSettings settings,
                                     DeviceInfo device)
    : JovantaServer(Enum::AppType::MANAGEMENT, network, std::move(settings), std::move(device)) {
    setIsPasswordError(false);
}

JovantaManagement::~JovantaManagement() {
    // Stops the callbacks while this object is still whole, since the text callback given to
    // `openServer` captures `this`.
    StopConnection();
}

JovantaManagement& JovantaManagement::GetInstance() {
    // Created on first use and never deleted, so no destructor of this client runs at process
    // exit.
    static JovantaManagement* instance =
        new JovantaManagement(NetworkThread::Instance(), ConnectionSettings{}, DeviceInfo{});
    return *instance;
}

// Passes 0 as the party id because this role's `open` takes none. `isDuplicateConnect` keeps its
// earlier value here, as neither this method nor `openServer` clears it.
std::string JovantaManagement::open(int id, const std::string& storeCode,
                                    ErrorFunction errorFunction, const std::string& password,
                                    ForceLogin forceLogin, const std::string& version) {
    return openServer(
        Enum::AppType::MANAGEMENT, id, storeCode, Internal::LoggingOpenCallback("Manager onOpen"),
        [this](const std::string& text) {
            if (!text.empty()) {
                parentOnMessage(text);
            }
        },
        Internal::ErrorCallbackOrLogging(std::move(errorFunction), "Manager onError"), 0, password,
        forceLogin, version);
}

void JovantaManagement::setRecieveControllerInfoEvent(
    RecieveHandler<DataType::RecieveControllerInfo> handler) {
    // Here CONTROLLER_INFO uses an ordinary dispatch slot, while the controller client intercepts
    // it before the dispatcher.
    SetRecieveHandler(Enum::MessageType::CONTROLLER_INFO, std::move(handler));
}
void JovantaManagement::setRecieveStoreMaster(
    RecieveHandler<DataType::RecieveStoreMaster> handler) {
    SetRecieveHandler(Enum::MessageType::STORE_MASTER, std::move(handler));
}

std::string JovantaManagement::callController(int controllerId) {
    qCInfo(lcConnection) << "callController.";
    DataType::CallControllerRequest request;
    request.storeCode = storeCode();
    request.controllerId = controllerId;
    return SendRequest(request);
}

std::string JovantaManagement::mngParty(int partyId, Enum::PartyOperation partyOperation) {
    qCInfo(lcConnection) << "mngParty.";
    DataType::PartyOperationRequest request;
    request.partyId = partyId;
    request.operation = partyOperation;
    return SendRequest(request);
}

std::string JovantaManagement::editParty(const DataType::Party& party) {
    qCInfo(lcConnection) << "editParty.";
    DataType::EditPartyRequest request;
    // The record is sent whole and no separate `partyId` is set, so the party is identified by
    // what `party` itself holds.
    request.party = party;
    return SendRequest(request);
}

std::string JovantaManagement::editGuest(int partyId, const DataType::Guest& guest) {
    DataType::EditGuestRequest request;
    request.partyId = partyId;
    request.guest = guest;
    return SendRequest(request);
}

std::string JovantaManagement::editStoreMaster(const DataType::Store& store) {
    DataType::EditStoreMasterRequest request;
    request.store = store;
    return SendRequest(request);
}

std::string JovantaManagement::editPartyConfig(const DataType::PartyConfig& partyConfig) {
    DataType::EditPartyConfigRequest request;
    // Taken from the configuration itself, so the request's two mentions of the party cannot
    // disagree.
    request.partyId = partyConfig.partyId;
    request.partyConfig = partyConfig;
    return SendRequest(request);
}

std::string JovantaManagement::deleteParty(int partyId) {
    DataType::DeletePartyInfo request;
    request.partyId = partyId;
    std::string rid = SendRequest(request);
    // Runs whether or not the request could be sent. For store code "S1" and party 12 it drops the
    // entries under "/S1/12/"; the closing slash spares party 120, and shared pictures under
    // "/common/preset/" stay cached.
    DeleteImageCacheByPartyId(storeCode(), std::to_string(partyId));
    return rid;
}

std::string JovantaManagement::editProgram(int partyId, int programId, const std::string& upperText,
                                           const std::string& lowerText) {
    DataType::EditProgramRequest request;
    request.partyId = partyId;
    request.programId = programId;
    // Both texts are set on each call; the signature offers no way to change one and leave the
    // other out.
    request.upperText = upperText;
    request.lowerText = lowerText;
    return SendRequest(request);
}

std::string JovantaManagement::initPartyDataForDebug(int partyId) {
    DataType::ValueRequest request;
    // The party id travels as decimal digits at the end of the value, so party 7 yields the
    // constant followed by "7".
    request.value = std::string(INIT_PARTY_DATA_FOR_DEBUG) + std::to_string(partyId);
    // Not through SendRequest: this request keeps `appType` 0.
    SendText(DataType::Encode(request), request.rid);
    return request.rid;
}

} // namespace Jovanta::Utility::Server
