/*
 * Answers the model's read requests by taking a snapshot of the state and handing it to the free
 * functions in internal, which do the searching and sorting. Results that point into the state
 * share ownership of it, so they stay valid after a newer state is published. Queries that depend
 * on which controllers are present first call StartControllerRefresh and then answer from the
 * state at hand. Absent data comes back as null, an empty list or a default value.
 */
#include "internal/ModelState.h"
#include "internal/Queries.h"
#include "jovanta/model/ModeratorModel.h"

namespace Jovanta::Model {

using namespace Server::DataType;
using Server::Enum::TeamColor;

// ---- Party, guest and controller queries ------------------------------------------------------

Ref<std::vector<Party>> ModeratorModel::GetParties() const {
    return Snapshot()->parties;
}

Ref<Party> ModeratorModel::GetParty(std::optional<int> partyId) const {
    // One snapshot serves both the default id and the search, so a party switch in between cannot
    // pair the id of one state with the list of another.
    const auto state = Snapshot();
    return internal::FindParty(*state, partyId.value_or(state->partyId));
}

Ref<std::vector<PartyConfig>> ModeratorModel::GetPartyConfigs() const {
    return Snapshot()->partyConfigs;
}

Ref<PartyConfig> ModeratorModel::GetPartyConfig(std::optional<int> partyId) const {
    const auto state = Snapshot();
    return internal::FindPartyConfig(*state, partyId.value_or(state->partyId));
}

Ref<Controller> ModeratorModel::GetController(int controllerId) const {
    return internal::FindController(*Snapshot(), controllerId);
}

Ref<Controller> ModeratorModel::GetControllerByGuestId(int guestId) const {
    return internal::FindControllerByGuestId(*Snapshot(), guestId);
}

GuestList ModeratorModel::FilterGuestsByController(const GuestList& guests, bool controllerExist) {
    // The refresh is started before the snapshot is taken, so a result that completes on the spot
    // can already count in this answer. The order matters in the other refreshing queries too.
    StartControllerRefresh();
    return internal::FilterByController(*Snapshot(), guests, controllerExist);
}

GuestList ModeratorModel::GetGuests() const {
    return internal::CurrentGuests(*Snapshot());
}

GuestList ModeratorModel::GetTeamGuests() const {
    return internal::TeamGuests(*Snapshot());
}

Ref<Guest> ModeratorModel::GetGuest(int guestId) const {
    return internal::FindGuest(*Snapshot(), guestId);
}

Ref<Group> ModeratorModel::GetGroup(const std::string& groupId) const {
    return internal::FindGroup(*Snapshot(), groupId);
}

Ref<Quiz> ModeratorModel::GetQuiz() const {
    return internal::CurrentQuiz(*Snapshot());
}

Ref<std::vector<Question>> ModeratorModel::GetQuestions() const {
    const auto quiz = GetQuiz();
    // Shares ownership of the quiz while pointing at its questions, so the caller may keep the
    // list without keeping the quiz.
    return quiz ? Ref<std::vector<Question>>(quiz, &quiz->questions) : nullptr;
}

Ref<Question> ModeratorModel::GetQuestion(int questionNum) const {
    return internal::QuestionAt(GetQuestions(), questionNum);
}

int ModeratorModel::GetFeaturedGuestId(int questionNum) const {
    const auto question = GetQuestion(questionNum);
    // A question number outside the quiz yields 0 here, so callers need no null check.
    return question ? question->featuredGuestId : 0;
}

Ref<Guest> ModeratorModel::GetFeaturedGuest(int questionNum) const {
    // Quiz and guest are looked up in the same snapshot. Chaining GetQuestion and GetGuest would
    // take two, and the id could then be searched in a different party.
    const auto state = Snapshot();
    const auto quiz = internal::CurrentQuiz(*state);
    const auto question = internal::QuestionAt(
        quiz ? Ref<std::vector<Question>>(quiz, &quiz->questions) : nullptr, questionNum);
    return question ? internal::FindGuest(*state, question->featuredGuestId) : nullptr;
}

Ref<TeamQuiz> ModeratorModel::GetTeamQuiz() const {
    return internal::CurrentTeamQuiz(*Snapshot());
}

Ref<Question> ModeratorModel::GetTeamQuizQuestion(int questionNum) const {
    const auto teamQuiz = GetTeamQuiz();
    return internal::QuestionAt(
        teamQuiz ? Ref<std::vector<Question>>(teamQuiz, &teamQuiz->questions) : nullptr,
        questionNum);
}

GuestList ModeratorModel::GetTeamMembers(TeamColor teamColor, bool onlyAttending) {
    // Controllers matter only to the attending filter, so no refresh is started when the whole
    // team is wanted.
    if (onlyAttending) {
        StartControllerRefresh();
    }
    return internal::TeamMembers(*Snapshot(), teamColor, onlyAttending);
}

GuestList ModeratorModel::GetLeaders(bool onlyAttending) {
    StartControllerRefresh();
    return internal::Leaders(*Snapshot(), onlyAttending);
}

Ref<Guest> ModeratorModel::GetTeamLeader(TeamColor teamColor, bool onlyAttending) {
    // Leaders come sorted by team with ties in guest list order, so if a team has several leaders
    // the first one listed wins. Moving the entry out is fine because the list is a temporary that
    // ends with this loop.
    for (auto& leader : GetLeaders(onlyAttending)) {
        if (leader->team == teamColor) {
            return std::move(leader);
        }
    }
    return nullptr;
}

Ref<BingoResult> ModeratorModel::GetBingoResult(std::optional<int> partyId) const {
    const auto state = Snapshot();
    return internal::FindBingoResult(*state, partyId.value_or(state->partyId));
}

// ---- Ranking queries --------------------------------------------------------------------------

std::vector<DisplayQuizResult> ModeratorModel::GetQuizRankingAllDisplay() const {
    return internal::QuizRankingAllDisplay(*Snapshot());
}

std::vector<QuizResult> ModeratorModel::GetQuizRankingAllWithoutRank() const {
    return internal::QuizRankingAllWithoutRank(*Snapshot());
}

int ModeratorModel::GetCurrentQuizNum() const {
    return internal::CurrentQuizNum(*Snapshot());
}

std::vector<DisplayGroupQuizResult> ModeratorModel::GetGroupQuizRankingAllDisplay() const {
    return internal::GroupQuizRankingAllDisplay(*Snapshot());
}

int ModeratorModel::GetCurrentTeamQuizNum() const {
    return internal::CurrentTeamQuizNum(*Snapshot());
}

int ModeratorModel::GetCurrentGroupQuizNum() const {
    return internal::CurrentGroupQuizNum(*Snapshot());
}

Ref<QuizResult> ModeratorModel::GetRankingDetailResult(int questionIndex) const {
    return internal::RankingDetailResult(*Snapshot(), questionIndex);
}

Ref<Guest> ModeratorModel::GetRankingDetailGuest(int questionIndex) const {
    // Result and guest come from one snapshot, so the guest is searched in the party whose ranking
    // supplied the id.
    const auto state = Snapshot();
    const auto result = internal::RankingDetailResult(*state, questionIndex);
    return result ? internal::FindGuest(*state, result->guestId) : nullptr;
}

Ref<QuizResult> ModeratorModel::GetGroupRankingDetailResult(int questionIndex) const {
    return internal::GroupRankingDetailResult(*Snapshot(), questionIndex);
}

Ref<Guest> ModeratorModel::GetGroupRankingDetailGuest(int questionIndex) const {
    const auto state = Snapshot();
    const auto result = internal::GroupRankingDetailResult(*state, questionIndex);
    return result ? internal::FindGuest(*state, result->guestId) : nullptr;
}

Ref<Guest> ModeratorModel::GetRankingAllGuest(int rank) const {
    return internal::RankingAllGuest(*Snapshot(), rank);
}

Ref<Group> ModeratorModel::GetRankingAllGroup(int rank) const {
    return internal::RankingAllGroup(*Snapshot(), rank);
}

std::vector<DisplayTeamQuizResult> ModeratorModel::GetRankingTeamTotal() {
    // The rows are built from attending leaders, so the total depends on the controller list as
    // well as on the ranking.
    StartControllerRefresh();
    return internal::RankingTeamTotal(*Snapshot());
}

int ModeratorModel::GetTeamIdByRank(int rank) {
    StartControllerRefresh();
    return internal::TeamIdByRank(*Snapshot(), rank);
}

bool ModeratorModel::HasCorrectAnswerer(int questionNum) {
    // The number of attending leaders limits which team ids are accepted, which is why controllers
    // bear on this answer.
    StartControllerRefresh();
    return internal::HasCorrectAnswerer(*Snapshot(), questionNum);
}

bool ModeratorModel::GetRankingReverse() const {
    // Without contents the ranking counts as not reversed.
    const auto contents = GetContents();
    return contents && contents->rankingReverse;
}

} // namespace Jovanta::Model
