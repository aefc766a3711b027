#pragma once

#include "jovanta/model/ModelRecords.h"
#include "jovanta/wire/data/BingoResult.h"
#include "jovanta/wire/data/Contents.h"
#include "jovanta/wire/data/Controller.h"
#include "jovanta/wire/data/DisplayGroupQuizResult.h"
#include "jovanta/wire/data/DisplayQuizResult.h"
#include "jovanta/wire/data/DisplayTeamQuizResult.h"
#include "jovanta/wire/data/Group.h"
#include "jovanta/wire/data/Guest.h"
#include "jovanta/wire/data/Party.h"
#include "jovanta/wire/data/PartyConfig.h"
#include "jovanta/wire/data/Question.h"
#include "jovanta/wire/data/Quiz.h"
#include "jovanta/wire/data/QuizResult.h"
#include "jovanta/wire/data/TeamQuiz.h"
#include "jovanta/wire/enum/TeamColor.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Jovanta::Model {

namespace internal {
struct ModelState;
} // namespace internal

/// A whole record held by the model, shared rather than copied. An empty pointer is the "null"
/// of every query that can find nothing. The record never changes: a notification that arrives
/// later replaces the model's copy and leaves the one a caller holds as it was.
template <class T> using Ref = std::shared_ptr<const T>;

/// Guests selected from the current party, in party order; each points into the party list the
/// facts hold.
using GuestList = std::vector<Ref<Server::DataType::Guest>>;

/// What the model knew at one moment: the party list, configurations, contents, controllers,
/// rankings, group quizzes and bingo draws, with the read queries over them. The content scripts
/// read these and nothing else.
///
/// Threads. A value never changes once made and shares its records with the model (or with the
/// other values made from it), so copying one costs a pointer and any thread may read it. The
/// live model hands one out under its state lock (`ModeratorModel::Facts`); the stand-in, the
/// preview and the tests make them from records with `FromRecords`.
///
/// Unlike the model's queries of the same names, none of these asks for a controller refresh:
/// a reader that wants one says so to the model (`ModelRequests`).
class ModelFacts {
public:
    /// Nothing known: no parties, no configuration, no contents, no controllers.
    ModelFacts();
    explicit ModelFacts(std::shared_ptr<const internal::ModelState> state);

    /// Facts holding the records as the notifications of each kind would leave the model.
    static ModelFacts FromRecords(ModelRecords records);
    /// These facts with the records present replacing or merging what they hold, as the
    /// notifications would; the records absent keep theirs, shared, not copied.
    [[nodiscard]] ModelFacts Updated(ModelRecords records) const;

    /// The current party: the first started party of the list, 0 when none.
    [[nodiscard]] int partyId() const;

    // ---- Party, guest and controller queries ---------------------------------------------

    [[nodiscard]] Ref<std::vector<Server::DataType::Party>> GetParties() const;
    /// The first party with `partyId`, or with the current party id when absent.
    [[nodiscard]] Ref<Server::DataType::Party>
    GetParty(std::optional<int> partyId = std::nullopt) const;
    [[nodiscard]] Ref<std::vector<Server::DataType::PartyConfig>> GetPartyConfigs() const;
    [[nodiscard]] Ref<Server::DataType::PartyConfig>
    GetPartyConfig(std::optional<int> partyId = std::nullopt) const;
    /// The store's controller list as last fetched (empty before the first answer).
    [[nodiscard]] Ref<std::vector<Server::DataType::Controller>> Controllers() const;
    /// Whether `Controllers()` came from the server at all.
    [[nodiscard]] bool ControllersFetched() const;
    [[nodiscard]] Ref<Server::DataType::Controller> GetController(int controllerId) const;
    /// The first controller assigned to `guestId` that has joined the current party.
    [[nodiscard]] Ref<Server::DataType::Controller> GetControllerByGuestId(int guestId) const;
    /// The guests that have (or, with `controllerExist` false, lack) a controller of the current
    /// party.
    [[nodiscard]] GuestList FilterGuestsByController(const GuestList& guests,
                                                     bool controllerExist) const;
    /// The current party's guests; empty when the party id is 0 or the party is unknown.
    [[nodiscard]] GuestList GetGuests() const;
    /// The current party's guests that take part in teams (team not NO_ENTRY) and have a
    /// controller of the current party.
    [[nodiscard]] GuestList GetTeamGuests() const;
    [[nodiscard]] Ref<Server::DataType::Guest> GetGuest(int guestId) const;
    /// The first group with `groupId` among the current party's group entries.
    [[nodiscard]] Ref<Server::DataType::Group> GetGroup(const std::string& groupId) const;
    /// The last contents state; empty before the first.
    [[nodiscard]] Ref<Server::DataType::Contents> GetContents() const;
    /// The current party configuration's quiz; empty without a configuration.
    [[nodiscard]] Ref<Server::DataType::Quiz> GetQuiz() const;
    [[nodiscard]] Ref<std::vector<Server::DataType::Question>> GetQuestions() const;
    /// Question number `questionNum` (1-based) of the quiz; empty when there is none.
    [[nodiscard]] Ref<Server::DataType::Question> GetQuestion(int questionNum) const;
    /// The featured guest of question `questionNum` (1-based); 0 when there is no such question.
    [[nodiscard]] int GetFeaturedGuestId(int questionNum) const;
    [[nodiscard]] Ref<Server::DataType::Guest> GetFeaturedGuest(int questionNum) const;
    [[nodiscard]] Ref<Server::DataType::TeamQuiz> GetTeamQuiz() const;
    [[nodiscard]] Ref<Server::DataType::Question> GetTeamQuizQuestion(int questionNum) const;
    /// The current party's guests of `teamColor`; with `onlyAttending` only those with a
    /// controller of the current party.
    [[nodiscard]] GuestList GetTeamMembers(Server::Enum::TeamColor teamColor,
                                           bool onlyAttending) const;
    /// The current party's team leaders ordered by team colour value (party order within a
    /// colour); with `onlyAttending` only those to whom any controller of the store is assigned.
    [[nodiscard]] GuestList GetLeaders(bool onlyAttending) const;
    /// The first of `GetLeaders(onlyAttending)` in `teamColor`.
    [[nodiscard]] Ref<Server::DataType::Guest> GetTeamLeader(Server::Enum::TeamColor teamColor,
                                                             bool onlyAttending) const;
    /// The bingo draws of `partyId`, or of the current party when absent.
    [[nodiscard]] Ref<Server::DataType::BingoResult>
    GetBingoResult(std::optional<int> partyId = std::nullopt) const;

    // ---- Ranking queries ------------------------------------------------------------------
    // "The party's ranking" is the first entry of that kind for the current party id. A place
    // (`rank` argument) is a 1-based position in display order; 0 selects the last row.

    /// The overall display rows by rank (stable); empty without a ranking.
    [[nodiscard]] std::vector<Server::DataType::DisplayQuizResult> GetQuizRankingAllDisplay() const;
    /// The overall total rows of guests without a display row, by points descending, then time.
    [[nodiscard]] std::vector<Server::DataType::QuizResult> GetQuizRankingAllWithoutRank() const;
    /// The number of the last question the overall ranking has results for (the last `detail`
    /// entry's index + 1); 0 without a ranking or with no detail entries.
    [[nodiscard]] int GetCurrentQuizNum() const;
    [[nodiscard]] std::vector<Server::DataType::DisplayGroupQuizResult>
    GetGroupQuizRankingAllDisplay() const;
    [[nodiscard]] int GetCurrentTeamQuizNum() const;
    [[nodiscard]] int GetCurrentGroupQuizNum() const;
    /// The fastest answer that scored on question `questionIndex` (0-based) of the overall
    /// ranking; empty when there is none.
    [[nodiscard]] Ref<Server::DataType::QuizResult> GetRankingDetailResult(int questionIndex) const;
    [[nodiscard]] Ref<Server::DataType::Guest> GetRankingDetailGuest(int questionIndex) const;
    [[nodiscard]] Ref<Server::DataType::QuizResult>
    GetGroupRankingDetailResult(int questionIndex) const;
    [[nodiscard]] Ref<Server::DataType::Guest> GetGroupRankingDetailGuest(int questionIndex) const;
    /// The guest at a place of the overall display order; empty past the last place.
    [[nodiscard]] Ref<Server::DataType::Guest> GetRankingAllGuest(int rank) const;
    /// The group at a place of the group display order; empty past the last place.
    [[nodiscard]] Ref<Server::DataType::Group> GetRankingAllGroup(int rank) const;
    /// One row per attending team leader (rank and points of the leader's colour, 0 and 0 without
    /// a ranking row), ordered by rank.
    [[nodiscard]] std::vector<Server::DataType::DisplayTeamQuizResult> GetRankingTeamTotal() const;
    /// The team id at a place of `GetRankingTeamTotal()`; −1 past the last place.
    [[nodiscard]] int GetTeamIdByRank(int rank) const;
    /// Whether one of the teams 1 to n (n attending leaders) scored on question `questionNum`.
    [[nodiscard]] bool HasCorrectAnswerer(int questionNum) const;
    /// The contents' `rankingReverse`; false without contents.
    [[nodiscard]] bool GetRankingReverse() const;

private:
    std::shared_ptr<const internal::ModelState> m_state;
};

} // namespace Jovanta::Model
