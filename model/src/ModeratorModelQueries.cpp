/*
 * Answers questions about parties, guests, quizzes and rankings by passing each to a ModelFacts
 * built over the current snapshot. How an answer is worked out lies in ModelFacts; what is decided
 * here is whether a controller refresh starts first. The methods that may start one are non-const,
 * and the const ones send nothing. The refresh is not waited for, so its list shows only in a
 * later call.
 */
#include "jovanta/model/ModeratorModel.h"

namespace Jovanta::Model {

using namespace Server::DataType;
using Server::Enum::TeamColor;

// Each query reads one snapshot; the ones that the Parts make start a controller refresh do so
// first and read the list held at that moment.

// ---- Party, guest and controller queries ------------------------------------------------------

Ref<std::vector<Party>> ModeratorModel::GetParties() const {
    // Facts goes through Snapshot, so team changes still queued are applied before the list is
    // read. The returned list does not follow later updates; call again to see them.
    return Facts().GetParties();
}

Ref<Party> ModeratorModel::GetParty(std::optional<int> partyId) const {
    return Facts().GetParty(partyId);
}

Ref<std::vector<PartyConfig>> ModeratorModel::GetPartyConfigs() const {
    return Facts().GetPartyConfigs();
}

// This and GetParty take a snapshot each, and a notification may arrive in between. Where two
// answers must agree, ask one ModelFacts for both.
Ref<PartyConfig> ModeratorModel::GetPartyConfig(std::optional<int> partyId) const {
    return Facts().GetPartyConfig(partyId);
}

Ref<Controller> ModeratorModel::GetController(int controllerId) const {
    return Facts().GetController(controllerId);
}

Ref<Controller> ModeratorModel::GetControllerByGuestId(int guestId) const {
    return Facts().GetControllerByGuestId(guestId);
}

GuestList ModeratorModel::FilterGuestsByController(const GuestList& guests, bool controllerExist) {
    // The same guests can give another result once the refresh has been stored.
    StartControllerRefresh();
    return Facts().FilterGuestsByController(guests, controllerExist);
}

GuestList ModeratorModel::GetGuests() const {
    return Facts().GetGuests();
}

GuestList ModeratorModel::GetTeamGuests() const {
    return Facts().GetTeamGuests();
}

Ref<Guest> ModeratorModel::GetGuest(int guestId) const {
    return Facts().GetGuest(guestId);
}

Ref<Group> ModeratorModel::GetGroup(const std::string& groupId) const {
    return Facts().GetGroup(groupId);
}

Ref<Quiz> ModeratorModel::GetQuiz() const {
    return Facts().GetQuiz();
}

Ref<std::vector<Question>> ModeratorModel::GetQuestions() const {
    return Facts().GetQuestions();
}

Ref<Question> ModeratorModel::GetQuestion(int questionNum) const {
    return Facts().GetQuestion(questionNum);
}

int ModeratorModel::GetFeaturedGuestId(int questionNum) const {
    return Facts().GetFeaturedGuestId(questionNum);
}

Ref<Guest> ModeratorModel::GetFeaturedGuest(int questionNum) const {
    return Facts().GetFeaturedGuest(questionNum);
}

Ref<TeamQuiz> ModeratorModel::GetTeamQuiz() const {
    return Facts().GetTeamQuiz();
}

Ref<Question> ModeratorModel::GetTeamQuizQuestion(int questionNum) const {
    return Facts().GetTeamQuizQuestion(questionNum);
}

GuestList ModeratorModel::GetTeamMembers(TeamColor teamColor, bool onlyAttending) {
    // Only the attendance filter calls for a fresh controller list; without it no request is sent.
    if (onlyAttending) {
        StartControllerRefresh();
    }
    return Facts().GetTeamMembers(teamColor, onlyAttending);
}

GuestList ModeratorModel::GetLeaders(bool onlyAttending) {
    // Starts whatever onlyAttending says, unlike in GetTeamMembers, so even GetLeaders(false) may
    // send a request.
    StartControllerRefresh();
    return Facts().GetLeaders(onlyAttending);
}

Ref<Guest> ModeratorModel::GetTeamLeader(TeamColor teamColor, bool onlyAttending) {
    StartControllerRefresh();
    return Facts().GetTeamLeader(teamColor, onlyAttending);
}

Ref<BingoResult> ModeratorModel::GetBingoResult(std::optional<int> partyId) const {
    return Facts().GetBingoResult(partyId);
}

// ---- Ranking queries --------------------------------------------------------------------------

std::vector<DisplayQuizResult> ModeratorModel::GetQuizRankingAllDisplay() const {
    // From here to GetRankingAllGroup nothing is requested: the answers rest on what notifications
    // or Load have stored so far.
    return Facts().GetQuizRankingAllDisplay();
}

std::vector<QuizResult> ModeratorModel::GetQuizRankingAllWithoutRank() const {
    return Facts().GetQuizRankingAllWithoutRank();
}

int ModeratorModel::GetCurrentQuizNum() const {
    return Facts().GetCurrentQuizNum();
}

std::vector<DisplayGroupQuizResult> ModeratorModel::GetGroupQuizRankingAllDisplay() const {
    return Facts().GetGroupQuizRankingAllDisplay();
}

int ModeratorModel::GetCurrentTeamQuizNum() const {
    return Facts().GetCurrentTeamQuizNum();
}

int ModeratorModel::GetCurrentGroupQuizNum() const {
    return Facts().GetCurrentGroupQuizNum();
}

Ref<QuizResult> ModeratorModel::GetRankingDetailResult(int questionIndex) const {
    return Facts().GetRankingDetailResult(questionIndex);
}

Ref<Guest> ModeratorModel::GetRankingDetailGuest(int questionIndex) const {
    return Facts().GetRankingDetailGuest(questionIndex);
}

Ref<QuizResult> ModeratorModel::GetGroupRankingDetailResult(int questionIndex) const {
    return Facts().GetGroupRankingDetailResult(questionIndex);
}

Ref<Guest> ModeratorModel::GetGroupRankingDetailGuest(int questionIndex) const {
    return Facts().GetGroupRankingDetailGuest(questionIndex);
}

Ref<Guest> ModeratorModel::GetRankingAllGuest(int rank) const {
    return Facts().GetRankingAllGuest(rank);
}

Ref<Group> ModeratorModel::GetRankingAllGroup(int rank) const {
    return Facts().GetRankingAllGroup(rank);
}

std::vector<DisplayTeamQuizResult> ModeratorModel::GetRankingTeamTotal() {
    // Frequent calls do not pile up requests, since GetControllers turns a refresh away while
    // another is running.
    StartControllerRefresh();
    return Facts().GetRankingTeamTotal();
}

int ModeratorModel::GetTeamIdByRank(int rank) {
    // Looked up in this call's own snapshot, so the team can differ from an earlier
    // GetRankingTeamTotal if a new ranking has come in since.
    StartControllerRefresh();
    return Facts().GetTeamIdByRank(rank);
}

// A plain bool cannot say that the controller list was never fetched; GetControllerInfo reports
// that case as a failure.
bool ModeratorModel::HasCorrectAnswerer(int questionNum) {
    StartControllerRefresh();
    return Facts().HasCorrectAnswerer(questionNum);
}

bool ModeratorModel::GetRankingReverse() const {
    return Facts().GetRankingReverse();
}

} // namespace Jovanta::Model
