#pragma once

#include "jovanta/connection/AsyncResult.h"
#include "jovanta/connection/ForceLogin.h"
#include "jovanta/model/ApplicationDefines.h"
#include "jovanta/model/ConnStatus.h"
#include "jovanta/model/ModelFacts.h"
#include "jovanta/model/ModelRecords.h"
#include "jovanta/model/ModelRequests.h"
#include "jovanta/platform/ObservableBool.h"
#include "jovanta/wire/data/BingoResult.h"
#include "jovanta/wire/data/Contents.h"
#include "jovanta/wire/data/Controller.h"
#include "jovanta/wire/data/DisplayGroupQuizResult.h"
#include "jovanta/wire/data/DisplayQuizResult.h"
#include "jovanta/wire/data/DisplayTeamQuizResult.h"
#include "jovanta/wire/data/GetControllersResponse.h"
#include "jovanta/wire/data/Group.h"
#include "jovanta/wire/data/Guest.h"
#include "jovanta/wire/data/Party.h"
#include "jovanta/wire/data/PartyConfig.h"
#include "jovanta/wire/data/Question.h"
#include "jovanta/wire/data/Quiz.h"
#include "jovanta/wire/data/QuizResult.h"
#include "jovanta/wire/data/RecieveActiveApiResponse.h"
#include "jovanta/wire/data/RecieveApplicationInfo.h"
#include "jovanta/wire/data/RecieveBingoResult.h"
#include "jovanta/wire/data/RecieveContentsInfo.h"
#include "jovanta/wire/data/RecieveGroupQuiz.h"
#include "jovanta/wire/data/RecievePartyConfig.h"
#include "jovanta/wire/data/RecievePartyInfo.h"
#include "jovanta/wire/data/RecieveRankingAllInfo.h"
#include "jovanta/wire/data/RecieveRankingGroupInfo.h"
#include "jovanta/wire/data/RecieveRankingTeamInfo.h"
#include "jovanta/wire/data/RecieveStoreMaster.h"
#include "jovanta/wire/data/TeamQuiz.h"
#include "jovanta/wire/enum/ApiResult.h"
#include "jovanta/wire/enum/Button.h"
#include "jovanta/wire/enum/ContentsOperationType.h"
#include "jovanta/wire/enum/ContentsType.h"
#include "jovanta/wire/enum/QuestionType.h"
#include "jovanta/wire/enum/TeamColor.h"

#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace Jovanta::Utility::Server {
class JovantaModerator;
}
namespace Jovanta::Platform {
class CredentialStore;
class DeviceFacts;
class PreferenceStore;
} // namespace Jovanta::Platform

namespace Jovanta::Model {

namespace internal {
struct ModelGuard;
struct ModelState;
} // namespace internal

/// The application's single model object: login and connection state, the latest server data,
/// the observable flags the screens subscribe to, the queries over parties, guests, controllers
/// and rankings, and the moderator's commands.
///
/// Threads. The notification handlers run on the connection's network thread; the screens
/// query and command from the user-interface thread. All server data is one immutable value that
/// a handler replaces whole, so every query sees one consistent state and every record it returns
/// is complete. A handler publishes its data before it raises a flag, so a subscriber that reads
/// on the strength of a flag finds the data that raised it. Flag subscribers are called on the
/// thread that raised the flag (usually the network thread).
///
/// Null. Queries for one record return `Ref<T>`, empty when the record is absent; a text that
/// can be absent is `std::optional<std::string>`. Ranking rows are small and come back by value,
/// in the order the query defines.
class ModeratorModel {
public:
    /// Called instead of sending a contents command while there is no current party; the shell
    /// shows error MO_10001 on the base screen from it.
    using NoPartyHandler = std::function<void()>;

    /// A model over the given collaborators, which must outlive it. Wires `device` into the
    /// client's connection address so that both report the same device id.
    ModeratorModel(Utility::Server::JovantaModerator& moderator, Platform::PreferenceStore& prefs,
                   Platform::CredentialStore& credentials, Platform::DeviceFacts& device,
                   ApplicationDefines defines);
    /// Waits for a notification handler or refresh completion that is running; later ones find
    /// no model and do nothing.
    ~ModeratorModel();
    ModeratorModel(const ModeratorModel&) = delete;
    ModeratorModel& operator=(const ModeratorModel&) = delete;

    /// The application's model over the process-wide client, stores and device facts, with
    /// `ApplicationDefines::Current()`. Created on first use; lives until the process ends.
    static ModeratorModel& GetInstance();

    /// True once `InitSdk` has opened a connection; cleared by `ReInit`.
    std::atomic<bool> initEnd{false};
    /// Set by screens while they have their own server call in progress; suppresses the
    /// controller refresh.
    std::atomic<bool> sendedApi{false};

    // ---- Life cycle ----------------------------------------------------------------------

    /// Opens the moderator connection with the stored password: registers every handler, points
    /// the client at `CONNECTION_SERVER`, opens and keeps the login's request id. Does nothing
    /// while `initEnd` is set. `forceLogin` Yes logs out another device holding the login.
    void InitSdk(int controllerId, const std::string& storeCode,
                 Utility::Server::ForceLogin forceLogin);
    /// Forgets the server data and the connection's refusal marks, then `ReInit`.
    void ReInitAll(bool initPrefs, bool initStoreCd);
    /// Clears `initEnd` and the active-API state, optionally deletes the stored credentials, and
    /// closes the connection.
    void ReInit(bool initPrefs, bool initStoreCd);
    /// `EditTeamLeaderFlg` and `LoginResultTrigger` false, no active-API response.
    void ActiveApiResponseFieldInit();
    /// Deletes the stored password, and the stored store code too when `initStoreCd`.
    void InitPlayerPrefs(bool initStoreCd);
    /// Closes the connection; no automatic reconnection follows.
    void Logout();

    /// Sets what `MngContents` does when there is no current party.
    void SetNoPartyHandler(NoPartyHandler handler);

    /// The preference store ("store_code") and the credential store ("password") the model reads
    /// at login; the login screen writes them.
    Platform::PreferenceStore& Preferences() { return m_prefs; }
    Platform::CredentialStore& Credentials() { return m_credentials; }

    // ---- Flags ---------------------------------------------------------------------------
    // Subscribe to a flag; reset it through its reset operation (the subscriber's usual answer
    // to true), so that the next raise notifies again.

    Platform::ObservableBool& HasParties() { return m_hasParties; }
    Platform::ObservableBool& AppInfoStatus() { return m_appInfoFlg; }
    Platform::ObservableBool& ContentsInfoFlg() { return m_contentsInfoFlg; }
    Platform::ObservableBool& QuizRankingAllStatus() { return m_quizRankingAllFlg; }
    Platform::ObservableBool& EditTeamLeaderFlg() { return m_editTeamLeaderFlg; }
    Platform::ObservableBool& LoginResultTrigger() { return m_loginResultTrigger; }
    Platform::ObservableBool& StoreMasterFlg() { return m_storeMasterFlg; }
    Platform::ObservableBool& PartyClosedFlg() { return m_partyClosedFlg; }

    void InitHasParties();
    void InitAppInfoFlg();
    void InitContentsInfoFlg();
    void InitQuizRankingAllFlg();
    void InitEditTeamLeaderFlg();
    void setLoginResultTrigger(bool value);
    void InitStoreMasterFlg();
    void InitPartyClosedFlg();

    /// A lost-connection error has been shown and not yet resolved.
    bool ShowConnectionErrorFlg() const;
    void setShowConnectionErrorFlg(bool value);

    // ---- Properties ----------------------------------------------------------------------

    /// The party the moderator operates: the first started party of the last party list, 0 when
    /// none.
    int partyId() const;
    void setPartyId(int value);
    /// The last active-API response that answered the awaited request; empty when none.
    Ref<Server::DataType::RecieveActiveApiResponse> activeApiResponse() const;
    void setActiveApiResponse(Ref<Server::DataType::RecieveActiveApiResponse> value);
    /// The request id whose active-API response the model waits for; "" when none.
    std::string requestId() const;
    /// The result the server answered request `rid` with, among the most recent answers
    /// (`kAnswersKept`); none when no answer to it has arrived.
    std::optional<Server::Enum::ApiResult> AnswerTo(const std::string& rid) const;
    static constexpr std::size_t kAnswersKept = 64;
    /// One-line summary of the last contents notification; "" before the first.
    std::string moderatorContentsInfoMessage() const;

    // ---- Connection state ----------------------------------------------------------------

    /// Stores the client's liveness; once per physics step, from the ping keeper.
    void UpdateIsAlive();
    /// The liveness stored by the last `UpdateIsAlive` (true initially); no network traffic.
    bool IsAlive() const;
    /// CLOSED_FROM_SERVER while the last application info names no moderator device (or none has
    /// arrived), DUPLICATE_LOGIN when it names another device, LOGINED when it names this one.
    ConnStatus GetConnStatus() const;
    bool GetDuplicateConnect() const;
    bool GetPasswordError() const;
    /// The screen application's connection state (1 connected, 0 not) from the application info.
    int GetScreenAppConnectionStatus() const;
    /// The store's multicast address of the screen video; absent until the store master names
    /// the login store.
    std::optional<std::string> GetScreenIpAddress() const;
    /// The last contents state; empty until the first contents notification.
    Ref<Server::DataType::Contents> GetContents() const;

    // ---- Controller list refresh ----------------------------------------------------------

    /// Refreshes the controller list over HTTP. While a screen's or the model's own call is in
    /// progress it yields an empty successful response at once and leaves the list. Completes on
    /// the network thread (or at once); a failed call yields result ERROR and keeps the list.
    Utility::Server::AsyncResult<Server::DataType::GetControllersResponse> GetControllers();
    /// A refresh is on its way: one asked for meanwhile starts nothing, and its answer may
    /// predate the request.
    bool IsRefreshingControllers() const { return m_privateSendedApi.load(); }
    /// Waits for `GetControllers()`, then yields the controller list held at that moment; fails
    /// when that refresh failed and no list has ever arrived, so that no count is claimed.
    Utility::Server::AsyncResult<Ref<std::vector<Server::DataType::Controller>>>
    GetControllerInfo();

    // ---- Facts ---------------------------------------------------------------------------

    /// Everything the model holds now, as one value that later notifications leave as it was.
    /// Taken under the state lock at the cost of a pointer copy (pending team changes are applied
    /// first, once for a run of them), so a reader on any thread sees one consistent moment.
    ModelFacts Facts() const;
    /// Replaces or merges the server data with the records present, as their notifications
    /// would, and raises the flags those raise. For a model that no server feeds.
    void Load(ModelRecords records);
    /// Carries out what a reader of the facts asked for, in the order `ModelRequests` gives. The
    /// request id of the party sent, when `editParty` sent one.
    std::optional<std::string> Carry(const ModelRequests& requests);

    // ---- Party, guest and controller queries ---------------------------------------------
    // The same as `Facts()`'s, read from the state held at the call; those that say so start a
    // controller refresh first.

    /// The last party list; empty before the first.
    Ref<std::vector<Server::DataType::Party>> GetParties() const;
    /// The first party with `partyId`, or with the current party id when absent.
    Ref<Server::DataType::Party> GetParty(std::optional<int> partyId = std::nullopt) const;
    /// The last party-configuration list; empty until received, or when the server sent none.
    Ref<std::vector<Server::DataType::PartyConfig>> GetPartyConfigs() const;
    Ref<Server::DataType::PartyConfig>
    GetPartyConfig(std::optional<int> partyId = std::nullopt) const;
    /// The first controller of the list with `controllerId`.
    Ref<Server::DataType::Controller> GetController(int controllerId) const;
    /// The first controller assigned to `guestId` that has joined the current party.
    Ref<Server::DataType::Controller> GetControllerByGuestId(int guestId) const;
    /// Starts a controller refresh without waiting, then keeps the guests that have (or, with
    /// `controllerExist` false, lack) a controller of the current party in the list held now.
    GuestList FilterGuestsByController(const GuestList& guests, bool controllerExist);
    /// The current party's guests; empty when the party id is 0 or the party is unknown.
    GuestList GetGuests() const;
    /// The current party's guests that take part in teams (team not NO_ENTRY) and have a
    /// controller of the current party.
    GuestList GetTeamGuests() const;
    Ref<Server::DataType::Guest> GetGuest(int guestId) const;
    /// The first group with `groupId` among the current party's group entries.
    Ref<Server::DataType::Group> GetGroup(const std::string& groupId) const;
    /// The current party configuration's quiz; empty without a configuration.
    Ref<Server::DataType::Quiz> GetQuiz() const;
    Ref<std::vector<Server::DataType::Question>> GetQuestions() const;
    /// Question number `questionNum` (1-based) of the quiz; empty when there is none.
    Ref<Server::DataType::Question> GetQuestion(int questionNum) const;
    /// The featured guest of question `questionNum` (1-based); 0 when there is no such question.
    int GetFeaturedGuestId(int questionNum) const;
    Ref<Server::DataType::Guest> GetFeaturedGuest(int questionNum) const;
    Ref<Server::DataType::TeamQuiz> GetTeamQuiz() const;
    Ref<Server::DataType::Question> GetTeamQuizQuestion(int questionNum) const;
    /// The current party's guests of `teamColor`; with `onlyAttending` (which starts a
    /// controller refresh) only those with a controller of the current party.
    GuestList GetTeamMembers(Server::Enum::TeamColor teamColor, bool onlyAttending);
    /// Starts a controller refresh, then the current party's team leaders ordered by team colour
    /// value (party order within a colour); with `onlyAttending` only those to whom any
    /// controller of the store is assigned.
    GuestList GetLeaders(bool onlyAttending);
    /// The first of `GetLeaders(onlyAttending)` in `teamColor`.
    Ref<Server::DataType::Guest> GetTeamLeader(Server::Enum::TeamColor teamColor,
                                               bool onlyAttending);
    /// The bingo draws of `partyId`, or of the current party when absent.
    Ref<Server::DataType::BingoResult>
    GetBingoResult(std::optional<int> partyId = std::nullopt) const;

    // ---- Ranking queries ------------------------------------------------------------------
    // "The party's ranking" is the first entry of that kind for the current party id. A place
    // (`rank` argument) is a 1-based position in display order; 0 selects the last row.

    /// The overall display rows by rank (stable); empty without a ranking.
    std::vector<Server::DataType::DisplayQuizResult> GetQuizRankingAllDisplay() const;
    /// The overall total rows of guests without a display row, by points descending, then time.
    std::vector<Server::DataType::QuizResult> GetQuizRankingAllWithoutRank() const;
    /// The number of the last question the overall ranking has results for (the last `detail`
    /// entry's index + 1); 0 without a ranking or with no detail entries.
    int GetCurrentQuizNum() const;
    std::vector<Server::DataType::DisplayGroupQuizResult> GetGroupQuizRankingAllDisplay() const;
    int GetCurrentTeamQuizNum() const;
    int GetCurrentGroupQuizNum() const;
    /// The fastest answer that scored on question `questionIndex` (0-based) of the overall
    /// ranking; empty when there is none.
    Ref<Server::DataType::QuizResult> GetRankingDetailResult(int questionIndex) const;
    Ref<Server::DataType::Guest> GetRankingDetailGuest(int questionIndex) const;
    Ref<Server::DataType::QuizResult> GetGroupRankingDetailResult(int questionIndex) const;
    Ref<Server::DataType::Guest> GetGroupRankingDetailGuest(int questionIndex) const;
    /// The guest at a place of the overall display order; empty past the last place.
    Ref<Server::DataType::Guest> GetRankingAllGuest(int rank) const;
    /// The group at a place of the group display order; empty past the last place.
    Ref<Server::DataType::Group> GetRankingAllGroup(int rank) const;
    /// One row per attending team leader (rank and points of the leader's colour, 0 and 0 without
    /// a ranking row), ordered by rank; starts a controller refresh.
    std::vector<Server::DataType::DisplayTeamQuizResult> GetRankingTeamTotal();
    /// The team id at a place of `GetRankingTeamTotal()`; −1 past the last place.
    int GetTeamIdByRank(int rank);
    /// Whether one of the teams 1 to n (n attending leaders) scored on question `questionNum`.
    bool HasCorrectAnswerer(int questionNum);
    /// The contents' `rankingReverse`; false without contents.
    bool GetRankingReverse() const;

    // ---- Commands -------------------------------------------------------------------------
    // Each sends one request with the current party id and returns its request id; the ones
    // marked "kept" also make it the awaited request id.

    /// Kept. With no current party nothing is sent: the no-party handler runs and the result is
    /// empty. Absent arguments go out as −1.
    std::optional<std::string>
    MngContents(std::optional<Server::Enum::ContentsType> contents,
                std::optional<Server::Enum::ContentsOperationType> operationType,
                std::optional<int> progress = std::nullopt,
                std::optional<int> guestId = std::nullopt,
                std::optional<int> rewardNo = std::nullopt);
    /// Kept.
    std::string EditTeamLeader(Server::Enum::TeamColor teamColor, int guestId);
    std::string EditCountShow(bool isTotalDisplay);
    /// Kept. An absent `isLastQuestion` leaves the server's last-question mark unchanged.
    std::string EditQuestion(int questionIndex, std::optional<int> point,
                             std::optional<int> featuredGuestId, std::optional<bool> isLastQuestion,
                             std::optional<Server::Enum::QuestionType> questionType = std::nullopt);
    /// Kept.
    std::string
    EditTeamQuestion(int questionIndex, std::optional<int> point,
                     std::optional<bool> isLastQuestion,
                     std::optional<Server::Enum::QuestionType> questionType = std::nullopt);
    /// Kept.
    std::string EditRankingReverse(bool rankingReverse);
    std::string CallController(int controllerId);
    /// Kept. Sends the current party as the model holds it (team changes included); nothing is
    /// sent, and the result is empty, when the model holds no current party.
    std::optional<std::string> EditParty();
    std::string EditAnswer(std::optional<Server::Enum::Button> answerButton);
    /// Kept. Edits the featured guest of the question the contents' progress is on, repeating
    /// its point, kind and last-question mark; nothing is sent without contents or question.
    std::optional<std::string> ChangeFeaturedGuest(int featuredGuestId);
    /// Sets the team of the first guest with `guestId` in the model's copy of the current party.
    /// Nothing is sent; `EditParty()` sends the result. Changes are applied when the party is
    /// next read, so a run of them copies the party once; a party list that arrives before that
    /// read receives them too (the moderator's changes are not lost to a concurrent list).
    void ChangeGuestTeam(int guestId, Server::Enum::TeamColor teamColor);

    // ---- Notification handlers ------------------------------------------------------------
    // `InitSdk` registers these with the client; they run on the network thread, one at a time.

    void HandlePartyInfo(const Server::DataType::RecievePartyInfo& message);
    void HandlePartyConfig(const Server::DataType::RecievePartyConfig& message);
    void HandleApplicationInfo(const Server::DataType::RecieveApplicationInfo& message);
    void HandleStoreMaster(const Server::DataType::RecieveStoreMaster& message);
    void HandleContentsInfo(const Server::DataType::RecieveContentsInfo& message);
    void HandleRankingAllInfo(const Server::DataType::RecieveRankingAllInfo& message);
    void HandleRankingTeamInfo(const Server::DataType::RecieveRankingTeamInfo& message);
    void HandleRankingGroupInfo(const Server::DataType::RecieveRankingGroupInfo& message);
    void HandleGroupQuiz(const Server::DataType::RecieveGroupQuiz& message);
    void HandleBingoResult(const Server::DataType::RecieveBingoResult& message);
    void HandleActiveApiResponse(const Server::DataType::RecieveActiveApiResponse& message);
    /// The controller refresh's answer: a SUCCESS replaces the controller list, anything else
    /// keeps it.
    void HandleControllersResponse(const Server::DataType::GetControllersResponse& response);

private:
    struct TeamEdit {
        int partyId;
        int guestId;
        Server::Enum::TeamColor team;
    };

    std::shared_ptr<const internal::ModelState> Snapshot() const;
    /// Publishes `edit` applied to a copy of the current state, under the state lock.
    void Update(const std::function<void(internal::ModelState&)>& edit);
    void ApplyTeamEditsLocked() const;
    void StartControllerRefresh();
    /// Sends through `send` and makes its request id the awaited one, so that an answer cannot
    /// overtake the bookkeeping.
    std::string SendKept(const std::function<std::string()>& send);

    std::shared_ptr<internal::ModelGuard> m_guard;
    Utility::Server::JovantaModerator& m_moderator;
    Platform::PreferenceStore& m_prefs;
    Platform::CredentialStore& m_credentials;
    Platform::DeviceFacts& m_device;
    const ApplicationDefines m_defines;

    mutable std::mutex m_stateMutex;
    mutable std::shared_ptr<const internal::ModelState> m_state;
    mutable std::vector<TeamEdit> m_teamEdits;

    mutable std::mutex m_requestMutex;
    std::string m_requestId;
    std::deque<std::pair<std::string, Server::Enum::ApiResult>> m_answers;

    std::mutex m_noPartyMutex;
    NoPartyHandler m_noPartyHandler;

    Platform::ObservableBool m_hasParties;
    Platform::ObservableBool m_appInfoFlg;
    Platform::ObservableBool m_contentsInfoFlg;
    Platform::ObservableBool m_quizRankingAllFlg;
    Platform::ObservableBool m_editTeamLeaderFlg;
    Platform::ObservableBool m_loginResultTrigger;
    Platform::ObservableBool m_storeMasterFlg;
    Platform::ObservableBool m_partyClosedFlg;

    std::atomic<bool> m_showConnectionErrorFlg{false};
    std::atomic<bool> m_isAlive{true};
    std::atomic<bool> m_privateSendedApi{false};
};

} // namespace Jovanta::Model
