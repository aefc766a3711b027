/*
 * Takes one snapshot of the quiz data for a progress code and serves it as named text values for
 * the script lines. The constructor decodes the code first, because the readers it then calls
 * depend on the kind of step found, and it reads leaders, members, respondent and ranking only for
 * the lists that use them. Such readings also flag a controller refresh in the requests.
 * Afterwards the object is only queried: Field looks a name up in a table and calls the matching
 * reader.
 */
#include "internal/TeamQuizFacts.h"

#include "jovanta/scripts/TeamQuizController.h"
#include "jovanta/wire/EnumUtils.h"

#include <string>

namespace Jovanta::Utility::internal {

using Jovanta::Server::Enum::Button;
using Jovanta::Server::Enum::TeamColor;

namespace {

/// Only A to D name a choice; ADLIB, NEUTRAL and unknown numbers name none.
std::optional<int> ChoiceIndex(Button button) {
    // The range check relies on A to D being numbered 0 to 3; a value of -1 or 4 gives nothing.
    const int index = static_cast<int>(button);
    return index >= 0 && index <= 3 ? std::optional(index) : std::nullopt;
}

// Reverses ChoiceIndex by casting back to a Button; callers pass only indices that ChoiceIndex
// produced, so the value lies between 0 and 3.
std::string Letter(int index) {
    return std::string(
        Jovanta::Server::Enum::EnumUtils::GetDescription(static_cast<Button>(index)));
}

// Relies on the team colours being numbered without a gap from RED to ORANGE; a colour outside
// that span counts as no team.
bool IsTeam(TeamColor colour) {
    const int value = static_cast<int>(colour);
    return value >= static_cast<int>(TeamColor::RED) &&
           value <= static_cast<int>(TeamColor::ORANGE);
}

} // namespace

std::string ColourName(TeamColor colour) {
    return std::string(Jovanta::Server::Enum::EnumUtils::GetDescription(colour));
}

// The initialisers must decode progress before the body runs: ReadConfiguration looks at question
// and repeated, and ReadTeamBuilding dereferences building.
TeamQuizFacts::TeamQuizFacts(const Model::ModelFacts& facts, int progress, TeamQuizList list)
    : progress(progress), building(ProgressCode::TeamBuildingStep(progress)),
      question(ProgressCode::TeamQuizQuestion(progress)),
      repeated(ProgressCode::RepeatedHitsQuestion(progress)) {
    requests.clearSendedApi = true;
    const auto contents = facts.GetContents();
    playing =
        !contents || contents->status != Jovanta::Server::Enum::ContentsStatus::WAIT_MODERATOR;
    ReadConfiguration(facts);
    if (building) {
        ReadTeamBuilding(facts, list);
    }
    if (question && question->phase == 100 && list == TeamQuizList::Lines) {
        hasCorrectAnswerer = facts.HasCorrectAnswerer(question->number);
        Queried();
    }
    if (repeated) {
        const int phase = repeated->phase;
        const bool showsChoice = View::TeamQuizController::ShowsChosenButton(progress);
        // The listed phases have lines with {respondentColour}. Another phase using that field
        // must be added here unless ShowsChosenButton accepts it, or the field stays absent.
        const bool namesTeam = phase == 150 || phase == 160 || phase == 164 || phase == 170 ||
                               phase == 210 || showsChoice;
        if ((list == TeamQuizList::Lines && namesTeam) ||
            (list == TeamQuizList::Next && phase == 166)) {
            ReadRespondent(facts, showsChoice);
        }
    }
    // The lines read the ranking from 200001 to 200040. At 200000 only the next button needs it,
    // because its label names the number of ranked teams.
    const bool ranksTeams =
        (list == TeamQuizList::Lines && progress > 200000 && progress <= 200040) ||
        (list == TeamQuizList::Next && progress == 200000);
    if (ranksTeams) {
        teamTotal = facts.GetRankingTeamTotal();
        Queried();
    }
}

void TeamQuizFacts::Queried() {
    requests.refreshControllers = true;
}

void TeamQuizFacts::ReadConfiguration(const Model::ModelFacts& facts) {
    if (const auto teamQuiz = facts.GetTeamQuiz()) {
        showRewards = teamQuiz->showRewards;
        batsuGame = teamQuiz->batsuGame;
        repeatedHits = teamQuiz->repeatedHits;
        rewardCount = static_cast<int>(teamQuiz->rewards.size());
        questionCount = static_cast<int>(teamQuiz->questions.size());
    }
    // The reward and question counts are read before this exit because steps without a question
    // use them too.
    if (!question && !repeated) {
        return;
    }
    const auto found = facts.GetTeamQuizQuestion(QuestionNumber());
    if (!found) {
        return;
    }
    current = *found;
    // An ad-lib question takes its answer from the contents. Without contents it stays ADLIB,
    // which ChoiceIndex turns into no answer.
    Button answer = current->answer;
    if (answer == Button::ADLIB) {
        const auto contents = facts.GetContents();
        answer = contents ? contents->questionAnswer : Button::ADLIB;
    }
    answerIndex = ChoiceIndex(answer);
}

void TeamQuizFacts::ReadTeamBuilding(const Model::ModelFacts& facts, TeamQuizList list) {
    const auto colour = View::TeamQuizController::GetTeamColor(building->teamNumber);
    const int step = building->step;
    if (list == TeamQuizList::Lines && (step == 0 || step == 1)) {
        if (const auto leader = facts.GetTeamLeader(colour, true)) {
            m_leaderKana = leader->kana;
        }
        Queried();
    }
    // The next button also needs the leader count, to tell the last team from the others; the
    // member count appears in the lines alone.
    if (step == 2 && list != TeamQuizList::Option) {
        attendingLeaders = static_cast<int>(facts.GetLeaders(true).size());
        Queried();
        if (list == TeamQuizList::Lines) {
            memberCount = static_cast<int>(facts.GetTeamMembers(colour, true).size());
        }
    }
}

void TeamQuizFacts::ReadRespondent(const Model::ModelFacts& facts, bool withButton) {
    // Stands ahead of the early returns so that the refresh is requested even when no respondent
    // is known yet.
    if (withButton) {
        // The leader's choice may be newer than the list; the lines use the list held now.
        Queried();
    }
    const auto contents = facts.GetContents();
    if (!contents || contents->teamQuizRespondents.empty()) {
        return;
    }
    const auto respondent = facts.GetGuest(contents->teamQuizRespondents.front());
    if (!respondent) {
        return;
    }
    if (IsTeam(respondent->team)) {
        respondentTeam = respondent->team;
    }
    if (withButton) {
        if (const auto controller = facts.GetControllerByGuestId(respondent->guestId)) {
            chosenIndex = ChoiceIndex(controller->button);
        }
    }
}

int TeamQuizFacts::QuestionNumber() const {
    return question ? question->number : repeated ? repeated->number : 0;
}

std::optional<TeamColor> TeamQuizFacts::PlacedTeam(int place) const {
    const int count = static_cast<int>(teamTotal.size());
    // Place 0 means the last row: with 4 rows it gives index 3, and place 1 gives index 0. An
    // empty ranking gives -1 for place 0, which the range check below rejects before the cast to
    // an unsigned index.
    const int position = place == 0 ? count - 1 : place - 1;
    if (position < 0 || position >= count) {
        return std::nullopt;
    }
    const auto& row = teamTotal[static_cast<std::size_t>(position)];
    // The server's ranks start at 1; rank 0 marks a leader's team the ranking does not hold.
    if (row.rank <= 0) {
        return std::nullopt;
    }
    // A ranked row whose id is outside 1 to 5 comes back as RED, not as absent.
    return row.teamId >= 1 && row.teamId <= 5 ? static_cast<TeamColor>(row.teamId) : TeamColor::RED;
}

std::optional<std::string> TeamQuizFacts::Field(std::string_view name, int arg) const {
    using Reader = std::optional<std::string> (TeamQuizFacts::*)(int) const;
    struct Named {
        std::string_view name;
        Reader read;
    };
    // The names must match the {name} placeholders in the script texts exactly; a placeholder
    // without an entry here gets no value.
    static constexpr Named kFields[] = {
        {"colour", &TeamQuizFacts::TeamColour},
        {"leaderKana", &TeamQuizFacts::LeaderKana},
        {"memberCount", &TeamQuizFacts::MemberCount},
        {"gatherTail", &TeamQuizFacts::GatherTail},
        {"number", &TeamQuizFacts::Number},
        {"questionText", &TeamQuizFacts::QuestionText},
        {"answerLetter", &TeamQuizFacts::AnswerLetter},
        {"answerText", &TeamQuizFacts::AnswerText},
        {"respondentColour", &TeamQuizFacts::RespondentColour},
        {"chosenLetter", &TeamQuizFacts::ChosenLetter},
        {"placeColour", &TeamQuizFacts::PlaceColour},
        {"winnerColour", &TeamQuizFacts::WinnerColour},
        {"runnerUpColour", &TeamQuizFacts::RunnerUpColour},
        {"rankedCount", &TeamQuizFacts::RankedCount},
    };
    for (const auto& field : kFields) {
        if (field.name == name) {
            return (this->*field.read)(arg);
        }
    }
    return std::nullopt;
}

std::optional<std::string> TeamQuizFacts::TeamColour(int /*unused*/) const {
    if (!building) {
        return std::nullopt;
    }
    return ColourName(View::TeamQuizController::GetTeamColor(building->teamNumber));
}

std::optional<std::string> TeamQuizFacts::LeaderKana(int /*unused*/) const {
    return m_leaderKana;
}

// Gives "0", not an absent value, at steps where the members were not read.
std::optional<std::string> TeamQuizFacts::MemberCount(int /*unused*/) const {
    return std::to_string(memberCount);
}

std::optional<std::string> TeamQuizFacts::GatherTail(int /*unused*/) const {
    if (!building) {
        return std::nullopt;
    }
    std::string tail = building->teamNumber == 1
                           ? "\n赤チームの皆様はリーダーから順に自己紹介をしてお待ち下さい！"
                           : "";
    // The next-team sentence goes in front of the tail. Team 1 of 3 gets both sentences, team 2
    // only this one, and team 3 an empty string, which is still a present value.
    if (building->teamNumber < attendingLeaders) {
        tail = "\n\nそれでは次のチームに移ります！" + tail;
    }
    return tail;
}

std::optional<std::string> TeamQuizFacts::Number(int /*unused*/) const {
    return std::to_string(QuestionNumber());
}

std::optional<std::string> TeamQuizFacts::QuestionText(int /*unused*/) const {
    return current ? std::optional(current->text1 + current->text2) : std::nullopt;
}

std::optional<std::string> TeamQuizFacts::AnswerLetter(int /*unused*/) const {
    return answerIndex ? std::optional(Letter(*answerIndex)) : std::nullopt;
}

std::optional<std::string> TeamQuizFacts::AnswerText(int /*unused*/) const {
    // The answer may point past the configured choices: index 3 with three choices gives nothing
    // instead of reading beyond the vector.
    if (!current || !answerIndex || *answerIndex >= static_cast<int>(current->choices.size())) {
        return std::nullopt;
    }
    return current->choices[static_cast<std::size_t>(*answerIndex)].text;
}

std::optional<std::string> TeamQuizFacts::RespondentColour(int /*unused*/) const {
    return respondentTeam ? std::optional(ColourName(*respondentTeam)) : std::nullopt;
}

std::optional<std::string> TeamQuizFacts::ChosenLetter(int /*unused*/) const {
    return chosenIndex ? std::optional(Letter(*chosenIndex)) : std::nullopt;
}

std::optional<std::string> TeamQuizFacts::PlaceColour(int place) const {
    const auto team = PlacedTeam(place);
    return team ? std::optional(ColourName(*team)) : std::nullopt;
}

std::optional<std::string> TeamQuizFacts::WinnerColour(int /*unused*/) const {
    return PlaceColour(1);
}

std::optional<std::string> TeamQuizFacts::RunnerUpColour(int /*unused*/) const {
    return PlaceColour(2);
}

std::optional<std::string> TeamQuizFacts::RankedCount(int /*unused*/) const {
    return std::to_string(teamTotal.size());
}

} // namespace Jovanta::Utility::internal
