/*
 * Answers questions about one model state: lookups by id, guest lists, and quiz, team and group
 * rankings. Nearly every function takes that state by const reference as its first argument, so
 * answers from several calls fit together only when each call got the same state value. Single
 * records come back as a Ref, while lists and rankings come back as vectors by value.
 */
#pragma once

#include "internal/ModelState.h"
#include "jovanta/wire/data/Group.h"
#include "jovanta/wire/data/Question.h"
#include "jovanta/wire/data/Quiz.h"
#include "jovanta/wire/data/TeamQuiz.h"
#include "jovanta/wire/enum/TeamColor.h"

#include <optional>
#include <string>
#include <vector>

// The read side of the model as pure functions over one state value. Every record they hand out
// shares ownership with the state it came from, so a caller holds a whole record without copying
// it.
namespace Jovanta::Model::internal {

using GuestList = std::vector<Ref<Server::DataType::Guest>>;

Ref<Server::DataType::Party> FindParty(const ModelState& state, int partyId);
Ref<Server::DataType::PartyConfig> FindPartyConfig(const ModelState& state, int partyId);
// Controller ids and guest ids are both plain int, so the compiler does not catch an id passed to
// the wrong one of these two lookups.
Ref<Server::DataType::Controller> FindController(const ModelState& state, int controllerId);
Ref<Server::DataType::Controller> FindControllerByGuestId(const ModelState& state, int guestId);
// Takes the list to narrow from the caller, so it chains with the guest queries, as in
// FilterByController(state, CurrentGuests(state), true).
GuestList FilterByController(const ModelState& state, const GuestList& guests,
                             bool controllerExist);
GuestList CurrentGuests(const ModelState& state);
GuestList TeamGuests(const ModelState& state);
Ref<Server::DataType::Guest> FindGuest(const ModelState& state, int guestId);
Ref<Server::DataType::Group> FindGroup(const ModelState& state, const std::string& groupId);
Ref<Server::DataType::Quiz> CurrentQuiz(const ModelState& state);
Ref<Server::DataType::TeamQuiz> CurrentTeamQuiz(const ModelState& state);
// The list holds Question values rather than Refs, so a result that shares ownership has to keep
// the whole list alive, not just one question.
Ref<Server::DataType::Question>
QuestionAt(const Ref<std::vector<Server::DataType::Question>>& questions, int questionNum);
GuestList TeamMembers(const ModelState& state, Server::Enum::TeamColor teamColor,
                      bool onlyAttending);
GuestList Leaders(const ModelState& state, bool onlyAttending);
Ref<Server::DataType::BingoResult> FindBingoResult(const ModelState& state, int partyId);

// The caller owns the returned vector: sorting or trimming it leaves the state's own lists as they
// were.
std::vector<Server::DataType::DisplayQuizResult> QuizRankingAllDisplay(const ModelState& state);
std::vector<Server::DataType::QuizResult> QuizRankingAllWithoutRank(const ModelState& state);
std::vector<Server::DataType::DisplayGroupQuizResult>
GroupQuizRankingAllDisplay(const ModelState& state);
int CurrentQuizNum(const ModelState& state);
int CurrentTeamQuizNum(const ModelState& state);
int CurrentGroupQuizNum(const ModelState& state);
Ref<Server::DataType::QuizResult> RankingDetailResult(const ModelState& state, int questionIndex);
Ref<Server::DataType::QuizResult> GroupRankingDetailResult(const ModelState& state,
                                                           int questionIndex);
Ref<Server::DataType::Guest> RankingAllGuest(const ModelState& state, int rank);
Ref<Server::DataType::Group> RankingAllGroup(const ModelState& state, int rank);
std::vector<Server::DataType::DisplayTeamQuizResult> RankingTeamTotal(const ModelState& state);
int TeamIdByRank(const ModelState& state, int rank);
bool HasCorrectAnswerer(const ModelState& state, int questionNum);

} // namespace Jovanta::Model::internal
