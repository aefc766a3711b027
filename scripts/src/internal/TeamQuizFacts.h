#pragma once

#include "jovanta/model/ModelFacts.h"
#include "jovanta/model/ModelRequests.h"
#include "jovanta/scripts/ProgressCode.h"
#include "jovanta/wire/data/DisplayTeamQuizResult.h"
#include "jovanta/wire/data/Question.h"
#include "jovanta/wire/enum/Button.h"
#include "jovanta/wire/enum/TeamColor.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Jovanta::Utility::internal {

/// Which list of the team quiz a step is read for; each reads only the team data it shows.
enum class TeamQuizList { Lines, Next, Option };

/// What one step of the team quiz reads from the facts, taken once per call. Team data is read
/// only at the steps that show it; a value the facts do not hold stays absent, and the fields of
/// the line texts built from it are absent too.
class TeamQuizFacts {
public:
    TeamQuizFacts(const Model::ModelFacts& facts, int progress, TeamQuizList list);
    TeamQuizFacts(const TeamQuizFacts&) = delete;
    TeamQuizFacts& operator=(const TeamQuizFacts&) = delete;

    /// What the step asks of the live model: a controller refresh at the steps that read
    /// leaders, members, a leader's chosen button or ranked teams (the live model's queries of
    /// that data start one), and `sendedApi` given back, as after every reading.
    Model::ModelRequests requests;

    int progress;
    /// The contents' status is not `WAIT_MODERATOR` (also while no contents state has arrived).
    bool playing = true;
    /// Set for a team-building code (100 to 699).
    std::optional<ProgressCode::TeamBuilding> building;
    /// Set for a normal question code (1000 to 99999).
    std::optional<ProgressCode::Question> question;
    /// Set for a repeated-hits code (100000 to 198999).
    std::optional<ProgressCode::Question> repeated;
    /// The configured question of either kind of question code.
    std::optional<Jovanta::Server::DataType::Question> current;

    bool showRewards = false;
    bool batsuGame = false;
    bool repeatedHits = false;
    int rewardCount = 0;
    int questionCount = 0;

    /// Team building: attending leaders, and the attending members of the step's team.
    int attendingLeaders = 0;
    int memberCount = 0;
    /// Normal question, phase 100.
    bool hasCorrectAnswerer = false;
    /// The respondent's team, when the respondent is known and in a team.
    std::optional<Jovanta::Server::Enum::TeamColor> respondentTeam;
    /// The button the respondent's controller last reported, when it names a choice (A to D).
    std::optional<int> chosenIndex;
    /// The correct answer of the current question (A to D), the moderator's choice for an ad-lib
    /// question.
    std::optional<int> answerIndex;
    /// One row per attending leader, in place order.
    std::vector<Jovanta::Server::DataType::DisplayTeamQuizResult> teamTotal;

    /// The question number of either kind of question code.
    [[nodiscard]] int QuestionNumber() const;
    /// The team at a place (1-based, 0 the last) when the ranking has an entry for it.
    [[nodiscard]] std::optional<Jovanta::Server::Enum::TeamColor> PlacedTeam(int place) const;

    /// The value of a "{name}" field of a line; `arg` is the row's place.
    [[nodiscard]] std::optional<std::string> Field(std::string_view name, int arg) const;

private:
    void ReadConfiguration(const Model::ModelFacts& facts);
    void ReadTeamBuilding(const Model::ModelFacts& facts, TeamQuizList list);
    void ReadRespondent(const Model::ModelFacts& facts, bool withButton);
    /// After reading data whose live query starts a controller refresh: one is asked for.
    void Queried();

    // The field readers; only the place of `placeColour` uses its argument.
    [[nodiscard]] std::optional<std::string> TeamColour(int unused) const;
    [[nodiscard]] std::optional<std::string> LeaderKana(int unused) const;
    [[nodiscard]] std::optional<std::string> MemberCount(int unused) const;
    [[nodiscard]] std::optional<std::string> GatherTail(int unused) const;
    [[nodiscard]] std::optional<std::string> Number(int unused) const;
    [[nodiscard]] std::optional<std::string> QuestionText(int unused) const;
    [[nodiscard]] std::optional<std::string> AnswerLetter(int unused) const;
    [[nodiscard]] std::optional<std::string> AnswerText(int unused) const;
    [[nodiscard]] std::optional<std::string> RespondentColour(int unused) const;
    [[nodiscard]] std::optional<std::string> ChosenLetter(int unused) const;
    /// The colour of the team at the row's place; 0 is the last place.
    [[nodiscard]] std::optional<std::string> PlaceColour(int place) const;
    // The two places one line of the final announcement names.
    [[nodiscard]] std::optional<std::string> WinnerColour(int unused) const;
    [[nodiscard]] std::optional<std::string> RunnerUpColour(int unused) const;
    [[nodiscard]] std::optional<std::string> RankedCount(int unused) const;

    std::optional<std::string> m_leaderKana;
};

/// The display text of a team colour ("赤", "青", …).
std::string ColourName(Jovanta::Server::Enum::TeamColor colour);

} // namespace Jovanta::Utility::internal
