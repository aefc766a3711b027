/*
 * Answers queries about parties, guests, quizzes and rankings from one fixed model state, held
 * through a shared pointer to const. Most queries pass that state to the functions in `internal`;
 * the rest read a field directly or combine the answers of other queries. Nothing here changes the
 * held state: `Updated` builds a new one and wraps it in a new `ModelFacts`. Answers taken from
 * the same object therefore belong to the same moment, however many calls lie between them.
 */
#include "jovanta/model/ModelFacts.h"

#include "internal/ModelState.h"
#include "internal/Queries.h"
#include "internal/StateEdits.h"

namespace Jovanta::Model {

using namespace Server::DataType;
using Server::Enum::TeamColor;

namespace {

// The result points at the vector inside the quiz but shares ownership of the whole quiz. The
// questions are thus not copied, and they stay valid after the caller lets go of `quiz`.
Ref<std::vector<Question>> QuestionsOf(const Ref<Quiz>& quiz) {
    return quiz ? Ref<std::vector<Question>>(quiz, &quiz->questions) : nullptr;
}

} // namespace

// Holds a default state rather than a null pointer, because the queries dereference `m_state`
// without checking it.
ModelFacts::ModelFacts() : m_state(std::make_shared<const internal::ModelState>()) {}

// `state` must not be null, and its creator must not alter it afterwards: copies of these facts
// share it.
ModelFacts::ModelFacts(std::shared_ptr<const internal::ModelState> state)
    : m_state(std::move(state)) {}

// Starts from the default state, so whatever `records` leaves absent reads as it does in
// default-constructed facts.
ModelFacts ModelFacts::FromRecords(ModelRecords records) {
    return ModelFacts().Updated(std::move(records));
}

// Leaves this object as it was: a reader still holding it sees the old records, and only the
// returned facts show the new ones.
ModelFacts ModelFacts::Updated(ModelRecords records) const {
    // The copy shares every record; only the ones present are replaced.
    auto next = std::make_shared<internal::ModelState>(*m_state);
    // Has to happen while `next` is still private and mutable; once wrapped below, the state is
    // reachable only as const.
    internal::LoadRecords(*next, std::move(records));
    return ModelFacts(std::move(next));
}

int ModelFacts::partyId() const {
    return m_state->partyId;
}

// ---- Party, guest and controller queries ------------------------------------------------------

Ref<std::vector<Party>> ModelFacts::GetParties() const {
    return m_state->parties;
}

// Only an absent id falls back to the current party. With current party 7, `GetParty()` looks up
// 7, while `GetParty(0)` looks up 0.
Ref<Party> ModelFacts::GetParty(std::optional<int> partyId) const {
    return internal::FindParty(*m_state, partyId.value_or(m_state->partyId));
}

Ref<std::vector<PartyConfig>> ModelFacts::GetPartyConfigs() const {
    return m_state->partyConfigs;
}

Ref<PartyConfig> ModelFacts::GetPartyConfig(std::optional<int> partyId) const {
    return internal::FindPartyConfig(*m_state, partyId.value_or(m_state->partyId));
}

Ref<std::vector<Controller>> ModelFacts::Controllers() const {
    return m_state->controllers;
}

bool ModelFacts::ControllersFetched() const {
    return m_state->controllersFetched;
}

Ref<Controller> ModelFacts::GetController(int controllerId) const {
    return internal::FindController(*m_state, controllerId);
}

Ref<Controller> ModelFacts::GetControllerByGuestId(int guestId) const {
    return internal::FindControllerByGuestId(*m_state, guestId);
}

// Judges by the controllers held in this state. The model's query of the same name also starts a
// refresh; this one cannot, so a reader that needs a newer list has to ask for it through
// `ModelRequests`.
GuestList ModelFacts::FilterGuestsByController(const GuestList& guests,
                                               bool controllerExist) const {
    return internal::FilterByController(*m_state, guests, controllerExist);
}

GuestList ModelFacts::GetGuests() const {
    return internal::CurrentGuests(*m_state);
}

GuestList ModelFacts::GetTeamGuests() const {
    return internal::TeamGuests(*m_state);
}

Ref<Guest> ModelFacts::GetGuest(int guestId) const {
    return internal::FindGuest(*m_state, guestId);
}

Ref<Group> ModelFacts::GetGroup(const std::string& groupId) const {
    return internal::FindGroup(*m_state, groupId);
}

Ref<Contents> ModelFacts::GetContents() const {
    return m_state->contents;
}

Ref<Quiz> ModelFacts::GetQuiz() const {
    return internal::CurrentQuiz(*m_state);
}

Ref<std::vector<Question>> ModelFacts::GetQuestions() const {
    return QuestionsOf(GetQuiz());
}

// Without a quiz the list passed on is empty rather than a vector with no elements, so
// `QuestionAt` has to accept both.
Ref<Question> ModelFacts::GetQuestion(int questionNum) const {
    return internal::QuestionAt(GetQuestions(), questionNum);
}

// A result of 0 can mean that there is no such question or that the question's own
// `featuredGuestId` is 0; call `GetQuestion` to tell the two apart.
int ModelFacts::GetFeaturedGuestId(int questionNum) const {
    const auto question = GetQuestion(questionNum);
    return question ? question->featuredGuestId : 0;
}

// Question and guest are looked up in the same state, so the id cannot be matched against a newer
// guest list.
Ref<Guest> ModelFacts::GetFeaturedGuest(int questionNum) const {
    const auto question = GetQuestion(questionNum);
    return question ? internal::FindGuest(*m_state, question->featuredGuestId) : nullptr;
}

Ref<TeamQuiz> ModelFacts::GetTeamQuiz() const {
    return internal::CurrentTeamQuiz(*m_state);
}

Ref<Question> ModelFacts::GetTeamQuizQuestion(int questionNum) const {
    const auto teamQuiz = GetTeamQuiz();
    // Shares ownership of the team quiz in the same way as `QuestionsOf` does for the quiz.
    return internal::QuestionAt(
        teamQuiz ? Ref<std::vector<Question>>(teamQuiz, &teamQuiz->questions) : nullptr,
        questionNum);
}

GuestList ModelFacts::GetTeamMembers(TeamColor teamColor, bool onlyAttending) const {
    return internal::TeamMembers(*m_state, teamColor, onlyAttending);
}

GuestList ModelFacts::GetLeaders(bool onlyAttending) const {
    return internal::Leaders(*m_state, onlyAttending);
}

// Takes the first match in the order of `GetLeaders`, so if two leaders share a colour, the
// earlier one is returned.
Ref<Guest> ModelFacts::GetTeamLeader(TeamColor teamColor, bool onlyAttending) const {
    for (auto& leader : GetLeaders(onlyAttending)) {
        if (leader->team == teamColor) {
            // The list is a temporary owned by this loop, so its entry can be moved out instead of
            // copied; `leader` is a reference, which a plain return would copy.
            return std::move(leader);
        }
    }
    return nullptr;
}

// Falls back to the current party only when the id is absent, as `GetParty` does.
Ref<BingoResult> ModelFacts::GetBingoResult(std::optional<int> partyId) const {
    return internal::FindBingoResult(*m_state, partyId.value_or(m_state->partyId));
}

// ---- Ranking queries --------------------------------------------------------------------------

std::vector<DisplayQuizResult> ModelFacts::GetQuizRankingAllDisplay() const {
    return internal::QuizRankingAllDisplay(*m_state);
}

std::vector<QuizResult> ModelFacts::GetQuizRankingAllWithoutRank() const {
    return internal::QuizRankingAllWithoutRank(*m_state);
}

int ModelFacts::GetCurrentQuizNum() const {
    return internal::CurrentQuizNum(*m_state);
}

std::vector<DisplayGroupQuizResult> ModelFacts::GetGroupQuizRankingAllDisplay() const {
    return internal::GroupQuizRankingAllDisplay(*m_state);
}

int ModelFacts::GetCurrentTeamQuizNum() const {
    return internal::CurrentTeamQuizNum(*m_state);
}

int ModelFacts::GetCurrentGroupQuizNum() const {
    return internal::CurrentGroupQuizNum(*m_state);
}

Ref<QuizResult> ModelFacts::GetRankingDetailResult(int questionIndex) const {
    return internal::RankingDetailResult(*m_state, questionIndex);
}

// Goes from the question's result to the guest named in it. The index is 0-based, unlike the
// number `GetQuestion` takes: question 3 is index 2 here.
Ref<Guest> ModelFacts::GetRankingDetailGuest(int questionIndex) const {
    const auto result = internal::RankingDetailResult(*m_state, questionIndex);
    return result ? internal::FindGuest(*m_state, result->guestId) : nullptr;
}

Ref<QuizResult> ModelFacts::GetGroupRankingDetailResult(int questionIndex) const {
    return internal::GroupRankingDetailResult(*m_state, questionIndex);
}

// The group counterpart of `GetRankingDetailGuest`: without a result there is no guest id to look
// up, and the answer is empty.
Ref<Guest> ModelFacts::GetGroupRankingDetailGuest(int questionIndex) const {
    const auto result = internal::GroupRankingDetailResult(*m_state, questionIndex);
    return result ? internal::FindGuest(*m_state, result->guestId) : nullptr;
}

Ref<Guest> ModelFacts::GetRankingAllGuest(int rank) const {
    return internal::RankingAllGuest(*m_state, rank);
}

Ref<Group> ModelFacts::GetRankingAllGroup(int rank) const {
    return internal::RankingAllGroup(*m_state, rank);
}

std::vector<DisplayTeamQuizResult> ModelFacts::GetRankingTeamTotal() const {
    return internal::RankingTeamTotal(*m_state);
}

int ModelFacts::GetTeamIdByRank(int rank) const {
    return internal::TeamIdByRank(*m_state, rank);
}

bool ModelFacts::HasCorrectAnswerer(int questionNum) const {
    return internal::HasCorrectAnswerer(*m_state, questionNum);
}

bool ModelFacts::GetRankingReverse() const {
    // The null check comes first, so false also stands for a state that has no contents yet.
    return m_state->contents && m_state->contents->rankingReverse;
}

} // namespace Jovanta::Model
