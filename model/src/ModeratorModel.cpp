/*
 * Keeps the moderator's picture of its store, parties, contents and rankings, fed by server
 * notifications and read as immutable snapshots. InitSdk registers the handlers and then opens the
 * connection; a handler edits a copy of the state through Update, which publishes it whole, and
 * several then raise a flag for waiting code. m_stateMutex guards the state and the queued team
 * edits, m_requestMutex the awaited request id and the answers kept. Handlers reach the model
 * through a shared guard, because they can fire after it is destroyed. InitSdk works a second time
 * only after ReInit.
 */
#include "jovanta/model/ModeratorModel.h"

#include "internal/Log.h"
#include "internal/ModelGuard.h"
#include "internal/ModelState.h"
#include "internal/StateEdits.h"
#include "jovanta/connection/JovantaModerator.h"
#include "jovanta/model/PlayerPrefsKey.h"
#include "jovanta/platform/CredentialStore.h"
#include "jovanta/platform/DeviceFacts.h"
#include "jovanta/platform/PreferenceStore.h"

#include <algorithm>
#include <boost/describe/enum_to_string.hpp>
#include <string_view>
#include <utility>

namespace Jovanta::Model {

using namespace Server::DataType;
using Server::Enum::ApiResult;
using Utility::Server::AsyncResult;
using Utility::Server::JovantaModerator;

namespace {

constexpr const char* kControllersUnknown = "the controller list could not be fetched";

constexpr std::string_view kLoginVersion = "v0.0.1";

// The member name of a code-table value; the number when it names no member.
template <class E> std::string MemberName(E value) {
    // The nullptr default marks an undescribed value: a 7 that no member stands for gives null
    // here and ends as the text "7".
    if (const char* name = boost::describe::enum_to_string(value, nullptr)) {
        return name;
    }
    return std::to_string(static_cast<int>(value));
}

// The lambda shares the guard and holds no model pointer, so the connection may keep it after the
// model is gone. The record is only lent for the call; handlers copy what they keep.
template <class Record, class Handler>
Utility::Server::RecieveHandler<Record> Guarded(const std::shared_ptr<internal::ModelGuard>& guard,
                                                Handler handler) {
    return [guard, handler](const Record& record) {
        guard->With([&](ModeratorModel& model) { (model.*handler)(record); });
    };
}

} // namespace

// m_state starts as an empty state and not as null, because Snapshot and Update dereference it
// without a test.
ModeratorModel::ModeratorModel(JovantaModerator& moderator, Platform::PreferenceStore& prefs,
                               Platform::CredentialStore& credentials,
                               Platform::DeviceFacts& device, ApplicationDefines defines)
    : m_guard(std::make_shared<internal::ModelGuard>()), m_moderator(moderator), m_prefs(prefs),
      m_credentials(credentials), m_device(device), m_defines(std::move(defines)),
      m_state(std::make_shared<const internal::ModelState>()) {
    m_guard->model = this;
    // Stable for the device; InitSdk reads it again as the connection does.
    Update([&device](internal::ModelState& s) { s.deviceUniqueId = device.DeviceUniqueId(); });
    // These callbacks use device directly, not through the guard, so device must live as long as
    // the connection may ask for its id or address, which can be longer than the model lives.
    m_moderator.setDeviceInfo(Utility::Server::DeviceInfo{
        [&device] { return device.DeviceUniqueId(); },
        [&device](int type) {
            return device.LocalIPv4(static_cast<Platform::NetworkInterfaceType>(type));
        }});
}

ModeratorModel::~ModeratorModel() {
    // Waits for a handler or refresh completion that is running now; later ones find no model.
    std::lock_guard lock(m_guard->mutex);
    m_guard->model = nullptr;
}

// ---- State ------------------------------------------------------------------------------------

std::shared_ptr<const internal::ModelState> ModeratorModel::Snapshot() const {
    // The lock covers the queued edits and the pointer copy. The caller then reads without a lock,
    // since a published state is replaced and not altered. Applying edits here means that even a
    // const getter can publish a new state.
    std::lock_guard lock(m_stateMutex);
    if (!m_teamEdits.empty()) {
        ApplyTeamEditsLocked();
    }
    return m_state;
}

// Answers taken from one ModelFacts agree with each other; two calls of Facts may have an update
// between them.
ModelFacts ModeratorModel::Facts() const {
    return ModelFacts(Snapshot());
}

void ModeratorModel::Load(ModelRecords records) {
    // These three are read before the move below, after which the optionals can no longer be
    // relied on.
    const bool parties = records.party.has_value();
    const bool contents = records.contents.has_value();
    const bool ranking = records.ranking.has_value();
    bool closed = false;
    Update([&](internal::ModelState& s) {
        const int before = s.partyId;
        internal::LoadRecords(s, std::move(records));
        // A party closes when one was selected and the new list changed the id: 12 to 0 or 12 to
        // 15 counts, 0 to 12 does not.
        closed = parties && before != 0 && before != s.partyId;
    });
    // The flags go up after Update has published, so code that sees one finds the data in its next
    // snapshot.
    if (closed) {
        m_partyClosedFlg.Set(true);
    }
    if (parties) {
        m_hasParties.Set(true);
    }
    if (contents) {
        m_contentsInfoFlg.Set(true);
    }
    if (ranking) {
        m_quizRankingAllFlg.Set(true);
    }
}

// Works in a fixed order, with team changes made before a party edit is sent. Returns what
// EditParty gave, or nullopt when no edit was asked for.
std::optional<std::string> ModeratorModel::Carry(const ModelRequests& requests) {
    if (requests.refreshControllers) {
        StartControllerRefresh();
    }
    for (const TeamChange& change : requests.teamChanges) {
        ChangeGuestTeam(change.guestId, change.team);
    }
    std::optional<std::string> sent;
    if (requests.editParty) {
        sent = EditParty();
    }
    // While sendedApi is true GetControllers sends nothing, so a refresh in the same requests is
    // still held back by a flag set earlier.
    if (requests.clearSendedApi) {
        sendedApi = false;
    }
    return sent;
}

// Snapshots handed out before keep the old state, and an edit that throws leaves it in place. The
// edit runs under m_stateMutex and must not call Update or Snapshot. Queued team edits are not
// applied here; they wait for the next Snapshot and then work on the party list held at that time.
void ModeratorModel::Update(const std::function<void(internal::ModelState&)>& edit) {
    std::lock_guard lock(m_stateMutex);
    auto next = std::make_shared<internal::ModelState>(*m_state);
    edit(*next);
    m_state = std::move(next);
}

// Call with m_stateMutex held. It swaps m_state itself, as Update would take the same mutex.
void ModeratorModel::ApplyTeamEditsLocked() const {
    // Team changes wait here until the party is next read, so a run of changes (the automatic
    // team building makes one per guest) copies the party list once, not once per guest.
    auto edits = std::exchange(m_teamEdits, {});
    // Without a party list the edits are dropped: the queue is already empty, so they do not
    // return when a list arrives.
    if (!m_state->parties) {
        return;
    }
    auto parties = std::make_shared<std::vector<Party>>(*m_state->parties);
    // Edits run in queue order, so of two changes to one guest the later team stays. An edit whose
    // party or guest has left the list is passed over.
    for (const TeamEdit& edit : edits) {
        const auto party = std::find_if(parties->begin(), parties->end(), [&edit](const Party& p) {
            return p.partyId == edit.partyId;
        });
        if (party == parties->end()) {
            continue;
        }
        const auto guest =
            std::find_if(party->guests.begin(), party->guests.end(),
                         [&edit](const Guest& g) { return g.guestId == edit.guestId; });
        if (guest != party->guests.end()) {
            guest->team = edit.team;
        }
    }
    auto next = std::make_shared<internal::ModelState>(*m_state);
    next->parties = std::move(parties);
    m_state = std::move(next);
}

// ---- Life cycle -------------------------------------------------------------------------------

void ModeratorModel::InitSdk(int controllerId, const std::string& storeCode,
                             Utility::Server::ForceLogin forceLogin) {
    // A new store code or controller id has no effect here until ReInit has cleared initEnd.
    if (initEnd.load()) {
        return;
    }
    // The device id is known before the connection opens, so an application info that arrives
    // at once is already compared with it.
    const std::string deviceUniqueId = m_device.DeviceUniqueId();
    Update([&](internal::ModelState& s) {
        s.storeCode = storeCode;
        s.deviceUniqueId = deviceUniqueId;
    });

    // The handlers are all set before open, or a message that comes right after connecting could
    // find none.
    m_moderator.setRecievePartyInfoEvent(
        Guarded<RecievePartyInfo>(m_guard, &ModeratorModel::HandlePartyInfo));
    m_moderator.setRecievePartyConfigEvent(
        Guarded<RecievePartyConfig>(m_guard, &ModeratorModel::HandlePartyConfig));
    m_moderator.setRecieveApplicationInfo(
        Guarded<RecieveApplicationInfo>(m_guard, &ModeratorModel::HandleApplicationInfo));
    m_moderator.setRecieveStoreMaster(
        Guarded<RecieveStoreMaster>(m_guard, &ModeratorModel::HandleStoreMaster));
    m_moderator.setRecieveContentsInfoEvent(
        Guarded<RecieveContentsInfo>(m_guard, &ModeratorModel::HandleContentsInfo));
    m_moderator.setRecieveQuizRankingAll(
        Guarded<RecieveRankingAllInfo>(m_guard, &ModeratorModel::HandleRankingAllInfo));
    m_moderator.setRecieveQuizRankingTeam(
        Guarded<RecieveRankingTeamInfo>(m_guard, &ModeratorModel::HandleRankingTeamInfo));
    m_moderator.setRecieveQuizRankingGroup(
        Guarded<RecieveRankingGroupInfo>(m_guard, &ModeratorModel::HandleRankingGroupInfo));
    m_moderator.setRecieveGroupQuiz(
        Guarded<RecieveGroupQuiz>(m_guard, &ModeratorModel::HandleGroupQuiz));
    m_moderator.setRecieveBingoResult(
        Guarded<RecieveBingoResult>(m_guard, &ModeratorModel::HandleBingoResult));

    m_moderator.changeServer(m_defines.CONNECTION_SERVER);
    if (!m_defines.IMAGE_SERVER.empty()) {
        m_moderator.changeImgServer(m_defines.IMAGE_SERVER_SCHEMA, m_defines.IMAGE_SERVER);
    }
    m_moderator.setRecieveActiveApiResponse(
        Guarded<RecieveActiveApiResponse>(m_guard, &ModeratorModel::HandleActiveApiResponse));

    const std::string password = m_credentials.Get(PlayerPrefsKey::PASSWORD);
    // Opening counts as a request: its id becomes the awaited one, and the answer with that id
    // raises m_loginResultTrigger. initEnd below therefore says that the set-up ran, not that the
    // login succeeded.
    SendKept([&] {
        return m_moderator.open(controllerId, storeCode, nullptr, password, forceLogin,
                                std::string(kLoginVersion));
    });
    initEnd = true;
}

// Empties party, contents and controller data, among others, before the common ReInit. Call ReInit
// alone to reconnect and keep them.
void ModeratorModel::ReInitAll(bool initPrefs, bool initStoreCd) {
    {
        std::lock_guard lock(m_stateMutex);
        // Queued edits left here would be applied to the next party list if it held the same party
        // and guest ids.
        m_teamEdits.clear();
    }
    Update([](internal::ModelState& s) {
        s.parties = nullptr;
        s.partyConfigs = nullptr;
        s.contents = nullptr;
        s.multicastAddress.reset();
        // An empty list and not null, since GetControllerInfo takes null to mean that the model is
        // gone.
        s.controllers = std::make_shared<const std::vector<Controller>>();
        s.controllersFetched = false;
        s.quizRankingAllList.clear();
        s.quizRankingTeamList.clear();
        s.bingoResults.clear();
    });
    m_moderator.setIsDuplicateConnect(false);
    m_moderator.setIsPasswordError(false);
    ReInit(initPrefs, initStoreCd);
}

// initStoreCd counts only together with initPrefs: (false, true) deletes nothing, (true, false)
// removes the password and keeps the store code.
void ModeratorModel::ReInit(bool initPrefs, bool initStoreCd) {
    initEnd = false;
    ActiveApiResponseFieldInit();
    if (initPrefs) {
        InitPlayerPrefs(initStoreCd);
    }
    Logout();
}

// The awaited id and the kept answers stay, so AnswerTo still finds earlier results.
void ModeratorModel::ActiveApiResponseFieldInit() {
    m_editTeamLeaderFlg.Set(false);
    m_loginResultTrigger.Set(false);
    Update([](internal::ModelState& s) { s.activeApiResponse = nullptr; });
}

void ModeratorModel::InitPlayerPrefs(bool initStoreCd) {
    m_credentials.Remove(PlayerPrefsKey::PASSWORD);
    if (initStoreCd) {
        m_prefs.DeleteKey(PlayerPrefsKey::STORE_CODE);
    }
}

// initEnd stays set, so after Logout alone InitSdk still returns at once; ReInit does both steps.
void ModeratorModel::Logout() {
    m_moderator.Close();
}

void ModeratorModel::SetNoPartyHandler(NoPartyHandler handler) {
    std::lock_guard lock(m_noPartyMutex);
    m_noPartyHandler = std::move(handler);
}

// ---- Flags and properties ---------------------------------------------------------------------

void ModeratorModel::InitHasParties() {
    // Lowers the flag and leaves the party list. The next party notification, or a Load with
    // parties, raises it again.
    m_hasParties.Set(false);
}
void ModeratorModel::InitAppInfoFlg() {
    m_appInfoFlg.Set(false);
}
void ModeratorModel::InitContentsInfoFlg() {
    m_contentsInfoFlg.Set(false);
}
void ModeratorModel::InitQuizRankingAllFlg() {
    m_quizRankingAllFlg.Set(false);
}
void ModeratorModel::InitEditTeamLeaderFlg() {
    m_editTeamLeaderFlg.Set(false);
}
void ModeratorModel::setLoginResultTrigger(bool value) {
    m_loginResultTrigger.Set(value);
}
void ModeratorModel::InitStoreMasterFlg() {
    m_storeMasterFlg.Set(false);
}
void ModeratorModel::InitPartyClosedFlg() {
    m_partyClosedFlg.Set(false);
}

bool ModeratorModel::ShowConnectionErrorFlg() const {
    return m_showConnectionErrorFlg.load();
}
void ModeratorModel::setShowConnectionErrorFlg(bool value) {
    m_showConnectionErrorFlg = value;
}

int ModeratorModel::partyId() const {
    return Snapshot()->partyId;
}

// Does not raise m_partyClosedFlg; the comparison with the former id that does so is made in
// HandlePartyInfo and Load.
void ModeratorModel::setPartyId(int value) {
    Update([value](internal::ModelState& s) { s.partyId = value; });
}

Ref<RecieveActiveApiResponse> ModeratorModel::activeApiResponse() const {
    return Snapshot()->activeApiResponse;
}

void ModeratorModel::setActiveApiResponse(Ref<RecieveActiveApiResponse> value) {
    Update([&value](internal::ModelState& s) { s.activeApiResponse = std::move(value); });
}

// Empty once an answer has come in, even one to another request. For a later AnswerTo, keep the id
// that the sending call returned.
std::string ModeratorModel::requestId() const {
    std::lock_guard lock(m_requestMutex);
    return m_requestId;
}

// nullopt means not answered yet or already pushed out by later answers; the two look the same
// here. The search runs oldest first, so an id answered twice gives the earlier result.
std::optional<ApiResult> ModeratorModel::AnswerTo(const std::string& rid) const {
    std::lock_guard lock(m_requestMutex);
    for (const auto& [answered, result] : m_answers) {
        if (answered == rid) {
            return result;
        }
    }
    return std::nullopt;
}

std::string ModeratorModel::moderatorContentsInfoMessage() const {
    return Snapshot()->moderatorContentsInfoMessage;
}

// ---- Connection state -------------------------------------------------------------------------

void ModeratorModel::UpdateIsAlive() {
    // IsAlive returns this stored value and does not ask the connection, so it is only as fresh as
    // the last call here.
    m_isAlive = m_moderator.IsAlive();
}

bool ModeratorModel::IsAlive() const {
    return m_isAlive.load();
}

// Both ids come from one snapshot. For device "A", no id from the server gives CLOSED_FROM_SERVER,
// "A" gives LOGINED and "B" gives DUPLICATE_LOGIN.
ConnStatus ModeratorModel::GetConnStatus() const {
    const auto state = Snapshot();
    if (!state->srvAppDeviceUniqueId) {
        return ConnStatus::CLOSED_FROM_SERVER;
    }
    return *state->srvAppDeviceUniqueId == state->deviceUniqueId ? ConnStatus::LOGINED
                                                                 : ConnStatus::DUPLICATE_LOGIN;
}

// Asked of the connection at each call and not held in the snapshot.
bool ModeratorModel::GetDuplicateConnect() const {
    return m_moderator.isDuplicateConnect();
}

bool ModeratorModel::GetPasswordError() const {
    return m_moderator.isPasswordError();
}

int ModeratorModel::GetScreenAppConnectionStatus() const {
    return Snapshot()->screenAppConnection;
}

std::optional<std::string> ModeratorModel::GetScreenIpAddress() const {
    return Snapshot()->multicastAddress;
}

Ref<Contents> ModeratorModel::GetContents() const {
    return Snapshot()->contents;
}

// ---- Controller list refresh ------------------------------------------------------------------

AsyncResult<GetControllersResponse> ModeratorModel::GetControllers() {
    // With sendedApi set, the exchange is skipped and m_privateSendedApi stays as it was.
    // Otherwise the exchange lets one caller through while a refresh runs; others get a
    // default-built response at once, which says nothing about the controllers.
    if (sendedApi.load() || m_privateSendedApi.exchange(true)) {
        return AsyncResult<GetControllersResponse>::Ready(GetControllersResponse{});
    }
    m_moderator.changeApiServer(m_defines.CONNECTION_SERVER_SCHEMA, m_defines.CONNECTION_SERVER);
    auto call = m_moderator.GetControllers();
    AsyncResult<GetControllersResponse> result;
    call.onReady([guard = m_guard, call, result] {
        GetControllersResponse response;
        if (call.ok()) {
            response = call.value();
        } else {
            // An answer that is not the response's JSON counts as a failed refresh: the list stays
            // and the next refresh may start.
            qCWarning(lcModel).noquote()
                << "getControllers failed:" << QString::fromStdString(call.error());
            response.result = ApiResult::ERROR;
        }
        // The list is stored before m_privateSendedApi is lowered, and both before result
        // completes, so a waiter finds the new list and may start the next refresh itself.
        guard->With([&response](ModeratorModel& model) {
            model.HandleControllersResponse(response);
            model.m_privateSendedApi = false;
        });
        result.complete(std::move(response));
    });
    return result;
}

// Waits for the refresh but answers from the state. A refresh that failed or was turned away
// therefore still gives a list fetched earlier.
AsyncResult<Ref<std::vector<Controller>>> ModeratorModel::GetControllerInfo() {
    AsyncResult<Ref<std::vector<Controller>>> result;
    auto refresh = GetControllers();
    refresh.onReady([guard = m_guard, result] {
        Ref<std::vector<Controller>> controllers;
        bool fetched = false;
        guard->With([&controllers, &fetched](ModeratorModel& model) {
            const auto state = model.Snapshot();
            controllers = state->controllers;
            fetched = state->controllersFetched;
        });
        if (!controllers) {
            result.fail("the model no longer exists");
        } else if (!fetched) {
            // No list has ever arrived (the refresh failed, or another one is still on its way):
            // the empty list would read as "no controllers".
            result.fail(kControllersUnknown);
        } else {
            result.complete(std::move(controllers));
        }
    });
    return result;
}

// The result is dropped on purpose: the list enters the state when the answer comes, and the
// caller goes on with the one held now.
void ModeratorModel::StartControllerRefresh() {
    static_cast<void>(GetControllers());
}

// ---- Notification handlers --------------------------------------------------------------------

void ModeratorModel::HandlePartyInfo(const RecievePartyInfo& message) {
    // A message without a list changes nothing. An empty list is stored and raises m_hasParties
    // too, so the flag means that a list came, not that it has entries.
    if (!message.parties) {
        return;
    }
    // Copied before Update, so the state lock is not held while the whole list is copied.
    auto parties = std::make_shared<const std::vector<Party>>(*message.parties);
    bool closed = false;
    Update([&](internal::ModelState& s) {
        const int before = s.partyId;
        internal::SetParties(s, std::move(parties));
        // Both ids are read within one edit, so a setPartyId from another thread cannot fall
        // between them.
        closed = before != 0 && before != s.partyId;
    });
    if (closed) {
        m_partyClosedFlg.Set(true);
    }
    m_hasParties.Set(true);
}

void ModeratorModel::HandlePartyConfig(const RecievePartyConfig& message) {
    // Unlike in HandlePartyInfo, a message without configs clears the ones held.
    auto configs = message.partyConfigs
                       ? std::make_shared<const std::vector<PartyConfig>>(*message.partyConfigs)
                       : nullptr;
    Update([&configs](internal::ModelState& s) { s.partyConfigs = std::move(configs); });
}

void ModeratorModel::HandleApplicationInfo(const RecieveApplicationInfo& message) {
    Update([&message](internal::ModelState& s) {
        s.screenAppConnection = message.screen.conn;
        // An entry without a device id means the server names no moderator device any more.
        if (message.moderator.deviceUniqueId.empty()) {
            s.srvAppDeviceUniqueId.reset();
        } else {
            s.srvAppDeviceUniqueId = message.moderator.deviceUniqueId;
        }
    });
    m_appInfoFlg.Set(true);
}

void ModeratorModel::HandleStoreMaster(const RecieveStoreMaster& message) {
    if (message.stores.empty()) {
        return;
    }
    bool found = false;
    Update([&](internal::ModelState& s) {
        // The code stored by InitSdk picks the entry, and the first match wins. With no match the
        // former address stays and the flag is not raised.
        const auto store = std::find_if(
            message.stores.begin(), message.stores.end(),
            [&s](const Store& candidate) { return candidate.storeCode == s.storeCode; });
        if (store != message.stores.end()) {
            s.multicastAddress = store->multicastAddress;
            found = true;
        }
    });
    if (found) {
        m_storeMasterFlg.Set(true);
    }
}

void ModeratorModel::HandleContentsInfo(const RecieveContentsInfo& message) {
    const Contents& contents = message.contents;
    std::string summary = "progress: " + std::to_string(contents.progress) +
                          ", status: " + MemberName(contents.status) +
                          ", currentType: " + MemberName(contents.currentType) +
                          ", operationStatus: " + MemberName(contents.operationStatus);
    // Logged before the edit, which moves the text into the state.
    qCInfo(lcModel).noquote() << QString::fromStdString(summary);
    Update([&](internal::ModelState& s) {
        s.contents = std::make_shared<const Contents>(contents);
        s.moderatorContentsInfoMessage = std::move(summary);
    });
    m_contentsInfoFlg.Set(true);
}

void ModeratorModel::HandleRankingAllInfo(const RecieveRankingAllInfo& message) {
    Update([&message](internal::ModelState& s) {
        internal::ReplaceOrAppend(s.quizRankingAllList, message.ranking);
    });
    // The team and group handlers below store their rankings without raising a flag.
    m_quizRankingAllFlg.Set(true);
}

void ModeratorModel::HandleRankingTeamInfo(const RecieveRankingTeamInfo& message) {
    Update([&message](internal::ModelState& s) {
        internal::ReplaceOrAppend(s.quizRankingTeamList, message.ranking);
    });
}

void ModeratorModel::HandleRankingGroupInfo(const RecieveRankingGroupInfo& message) {
    Update([&message](internal::ModelState& s) {
        internal::ReplaceOrAppend(s.quizRankingGroupList, message.ranking);
    });
}

void ModeratorModel::HandleGroupQuiz(const RecieveGroupQuiz& message) {
    Update([&message](internal::ModelState& s) {
        internal::MergeGroupQuizzes(s, message.groupQuizzes);
    });
}

// Holds one result per party, the newest last: with 3 and 5 held, a new result for 3 leaves 5, 3.
// Entries are replaced and not edited, so older snapshots keep theirs.
void ModeratorModel::HandleBingoResult(const RecieveBingoResult& message) {
    Update([&message](internal::ModelState& s) {
        const int partyId = message.bingoResult.partyId;
        const auto it =
            std::find_if(s.bingoResults.begin(), s.bingoResults.end(),
                         [partyId](const auto& entry) { return entry->partyId == partyId; });
        if (it != s.bingoResults.end()) {
            s.bingoResults.erase(it);
        }
        s.bingoResults.push_back(std::make_shared<const BingoResult>(message.bingoResult));
    });
}

void ModeratorModel::HandleActiveApiResponse(const RecieveActiveApiResponse& message) {
    bool answersAwaited = false;
    {
        std::lock_guard lock(m_requestMutex);
        // Without the empty test, an answer with an empty id would match while nothing is awaited.
        answersAwaited = !m_requestId.empty() && message.requestId == m_requestId;
        // Noted whether awaited or not. Say r1 and then r2 are sent and r1 is answered first: it
        // does not match r2 but ends the wait, so the answer to r2 is found through AnswerTo and
        // does not become activeApiResponse.
        m_answers.emplace_back(message.requestId, message.result);
        if (m_answers.size() > kAnswersKept) {
            m_answers.pop_front();
        }
        // Any answer ends the wait, also one to another request.
        m_requestId.clear();
    }
    if (!answersAwaited) {
        return;
    }
    auto response = std::make_shared<const RecieveActiveApiResponse>(message);
    // m_requestMutex is already released, so the two locks are not held together. Both flags below
    // rise for an awaited answer of whatever result, so read the response to learn how it went.
    Update([&response](internal::ModelState& s) { s.activeApiResponse = std::move(response); });
    m_editTeamLeaderFlg.Set(true);
    m_loginResultTrigger.Set(true);
}

void ModeratorModel::HandleControllersResponse(const GetControllersResponse& response) {
    // The held list and controllersFetched stay as they were, so one failure does not make a known
    // list unknown.
    if (response.result != ApiResult::SUCCESS) {
        return;
    }
    Update([&response](internal::ModelState& s) {
        internal::SetControllers(s, response.controllers);
    });
}

// ---- Request bookkeeping ----------------------------------------------------------------------

std::string ModeratorModel::SendKept(const std::function<std::string()>& send) {
    // The client returns the id before the request is written, so holding the lock across the
    // send keeps an answer from being examined before its id is recorded.
    std::lock_guard lock(m_requestMutex);
    // Replaces an id still awaited, so the latest request counts. send runs under m_requestMutex
    // and must not call requestId or AnswerTo.
    m_requestId = send();
    return m_requestId;
}

} // namespace Jovanta::Model
