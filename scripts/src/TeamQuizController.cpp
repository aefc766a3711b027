/*
 * Answers the script questions of the team quiz and works out whether it can start and how guests
 * without a team are dealt to teams. Lines and buttons are made by TeamQuizScript from a
 * TeamQuizFacts built for each call, and the answers carry model requests that the caller has to
 * apply, as the facts are only read. The start check and the automatic teaming share one notion of
 * a team: a colour that has a leader. The step queries decode the progress through ProgressCode.
 */
#include "jovanta/scripts/TeamQuizController.h"

#include "internal/TeamQuizFacts.h"
#include "internal/TeamQuizScript.h"
#include "jovanta/model/ModelFacts.h"
#include "jovanta/scripts/ProgressCode.h"

#include <algorithm>

namespace View {

using Jovanta::Server::Enum::Button;
using Jovanta::Utility::ButtonInfo;
using Jovanta::Utility::ButtonInfoList;
using Jovanta::Utility::ContentsMessageList;
using Jovanta::Utility::ProgressCode;
using Jovanta::Utility::ScriptErrorCodes;
using Jovanta::Utility::StartCheck;
using Jovanta::Utility::TeamInfo;
using Jovanta::Utility::internal::TeamQuizFacts;
using Jovanta::Utility::internal::TeamQuizList;
using Jovanta::Utility::internal::TeamQuizScript;

namespace {

int CountInTeam(const TeamQuizController::Guests& guests, TeamQuizController::TeamColor colour) {
    return static_cast<int>(
        std::count_if(guests.begin(), guests.end(),
                      [colour](const auto& guest) { return guest->team == colour; }));
}

// Counts existing members and those dealt so far, so the balance in GetAutoTeamingInfo() shifts
// with each guest added.
int Size(const TeamInfo& team) {
    return static_cast<int>(team.teamMembers.size() + team.addedMembers.size());
}

/// The answer steps of a question, normal (60) or repeated hits (162).
bool IsAdlibPhase(int phase) {
    return phase == 60 || phase == 162;
}

} // namespace

// Braced initialisers run left to right, so the requests are read from the step after the script
// has used it.
TeamQuizController::Answer<ContentsMessageList>
TeamQuizController::GetTeamQuizMessages(const Facts& facts, int progress) {
    const TeamQuizFacts step(facts, progress, TeamQuizList::Lines);
    return {TeamQuizScript::Messages(step), step.requests};
}

TeamQuizController::Answer<ButtonInfoList> TeamQuizController::GetNextButtonInfo(const Facts& facts,
                                                                                 int progress) {
    const TeamQuizFacts step(facts, progress, TeamQuizList::Next);
    return {TeamQuizScript::NextButtons(step), step.requests};
}

TeamQuizController::Answer<ButtonInfoList>
TeamQuizController::GetOptionButtonInfo(const Facts& facts, int progress) {
    const TeamQuizFacts step(facts, progress, TeamQuizList::Option);
    return {TeamQuizScript::OptionButtons(step), step.requests};
}

// The three decoders cover separate ranges, so at most one matches: 301 is team 3 at step 1, 3050
// is question 3 at phase 50 and 103170 is repeated-hits question 3 at phase 170, all of which stop
// updates. A code outside these ranges gives false.
bool TeamQuizController::StopUpdateContents(int progress) {
    if (const auto building = ProgressCode::TeamBuildingStep(progress)) {
        return building->step == 1;
    }
    if (const auto question = ProgressCode::TeamQuizQuestion(progress)) {
        const int phase = question->phase;
        return phase == 11 || phase == 12 || phase == 50 || phase == 80;
    }
    const auto repeated = ProgressCode::RepeatedHitsQuestion(progress);
    return repeated && repeated->phase == 170;
}

bool TeamQuizController::ShowsChosenButton(int progress) {
    const auto repeated = ProgressCode::RepeatedHitsQuestion(progress);
    return repeated && (repeated->phase == 162 || repeated->phase == 166);
}

// Needs both an answer step and a question whose answer is ADLIB; a question the facts do not hold
// gives false.
bool TeamQuizController::IsAdlibQuiz(const Facts& facts, int progress) {
    const auto code = ProgressCode::AnyTeamQuizQuestion(progress);
    if (!code || !IsAdlibPhase(code->phase)) {
        return false;
    }
    const auto question = facts.GetTeamQuizQuestion(code->number);
    return question && question->answer == Button::ADLIB;
}

bool TeamQuizController::DoAdlibSelectInit(int progress) {
    // The repeated-hits question keeps the answer chosen at either of its answer steps.
    if (ProgressCode::RepeatedHitsQuestion(progress)) {
        return false;
    }
    const auto question = ProgressCode::TeamQuizQuestion(progress);
    // Codes that are no question at all, such as 301 from team building, give true. Of the normal
    // questions, 3050 gives true and 3060 gives false.
    return !question || !IsAdlibPhase(question->phase);
}

// One button with a timing other than DISABLE is enough, and items that are not buttons are
// skipped. The requests raised while building the list are passed on, so asking only for this flag
// does not lose them.
TeamQuizController::Answer<bool> TeamQuizController::GetActivateOption(const Facts& facts,
                                                                       int progress) {
    const auto options = GetOptionButtonInfo(facts, progress);
    const bool usable =
        std::any_of(options.value.begin(), options.value.end(), [](const auto& item) {
            const auto* button = std::get_if<ButtonInfo>(&item);
            return button &&
                   button->activateTiming() != Jovanta::Utility::Enum::ActivateTiming::DISABLE;
        });
    return {usable, options.requests};
}

bool TeamQuizController::ExistsRewardsImage(const Facts& facts) {
    const auto teamQuiz = facts.GetTeamQuiz();
    return teamQuiz && !teamQuiz->rewards.empty();
}

TeamQuizController::Answer<StartCheck> TeamQuizController::CanStartContents(const Facts& facts) {
    // The wire keeps no difference between an absent and an empty question list, and an empty
    // one cannot be played either.
    const auto teamQuiz = facts.GetTeamQuiz();
    if (!teamQuiz || teamQuiz->questions.empty()) {
        return {{false, ScriptErrorCodes::MO_10012}, {}};
    }
    // The attending guests and the leaders are what the live model refreshes its controllers for.
    return {GetCanStartContents(facts.FilterGuestsByController(facts.GetGuests(), true),
                                GetValidTeamColors(facts)),
            {.refreshControllers = true,
             .teamChanges = {},
             .editParty = false,
             .clearSendedApi = false}};
}

std::vector<TeamQuizController::TeamColor>
TeamQuizController::GetValidTeamColors(const Facts& facts) {
    std::vector<TeamColor> colours;
    // Leaders come ordered by colour, so equal colours are neighbours. Only RED to ORANGE are
    // teams: a number outside them (not set, not taking part, unknown) makes none.
    for (const auto& leader : facts.GetLeaders(false)) {
        const int value = static_cast<int>(leader->team);
        const bool isTeam = value >= static_cast<int>(TeamColor::RED) &&
                            value <= static_cast<int>(TeamColor::ORANGE);
        // Comparing with the last colour alone removes duplicates only because of that ordering:
        // RED, RED, ORANGE becomes RED, ORANGE. The result keeps the order, which later decides
        // ties when guests are dealt.
        if (isTeam && (colours.empty() || colours.back() != leader->team)) {
            colours.push_back(leader->team);
        }
    }
    return colours;
}

// Two teams are required first; then the guests without a team must be able to fill every gap.
StartCheck TeamQuizController::GetCanStartContents(const Guests& attendingGuests,
                                                   const std::vector<TeamColor>& validTeamColors) {
    if (validTeamColors.size() < 2) {
        return {false, ScriptErrorCodes::MO_10008};
    }
    int shortfall = 0;
    for (const auto colour : validTeamColors) {
        // Clamping at 0 keeps a large team from hiding another's gap. Were the minimum 2, teams of
        // 1, 0 and 5 would lack 1 + 2 + 0 = 3 guests.
        shortfall += std::max(0, MEMBER_MIN_NUM - CountInTeam(attendingGuests, colour));
    }
    const int free = CountInTeam(attendingGuests, TeamColor::NO_SETTING);
    // MO_10005 is passed along even when the start is allowed, so the flag has to be read before
    // the code.
    return {free >= shortfall, ScriptErrorCodes::MO_10005};
}

// Builds one entry per valid colour, in the given order, with the present members and the guests
// dealt to it kept apart. Guests whose colour is not among the valid ones appear in no team and
// are not dealt again.
std::vector<TeamInfo>
TeamQuizController::GetAutoTeamingInfo(const Guests& attendingGuests,
                                       const std::vector<TeamColor>& validTeamColors) {
    // With nobody to deal the result is empty even if teams exist, so callers must not read it as
    // a list of the teams.
    if (CountInTeam(attendingGuests, TeamColor::NO_SETTING) == 0) {
        return {};
    }
    std::vector<TeamInfo> teams;
    for (const auto colour : validTeamColors) {
        std::vector<Jovanta::Server::DataType::Guest> members;
        for (const auto& guest : attendingGuests) {
            if (guest->team == colour) {
                members.push_back(*guest);
            }
        }
        teams.emplace_back(colour, std::move(members));
    }
    if (teams.empty()) {
        // Nowhere to deal the guests to; the start check refuses this case before.
        return teams;
    }
    // Needs at least one team, as it dereferences the result of min_element; the check for no
    // teams above ensures that.
    const auto smallest = [&teams] {
        return Size(*std::min_element(teams.begin(), teams.end(), [](const auto& a, const auto& b) {
            return Size(a) < Size(b);
        }));
    };
    int minimum = smallest();
    // Each guest goes to the first team at the current minimum size, which is worked out again
    // only when no team has that size any more. Sizes 1, 3, 2 with four free guests run through 2,
    // 3, 2, then 3, 3, 2, then 3, 3, 3 and end at 4, 3, 3. Sizes only grow, so a minimum that is
    // still found is still the smallest.
    for (const auto& guest : attendingGuests) {
        if (guest->team != TeamColor::NO_SETTING) {
            continue;
        }
        auto at = std::find_if(teams.begin(), teams.end(),
                               [minimum](const auto& team) { return Size(team) == minimum; });
        if (at == teams.end()) {
            minimum = smallest();
            // This second search must succeed, since the minimum was just taken from these teams;
            // that is why the iterator is used without another check.
            at = std::find_if(teams.begin(), teams.end(),
                              [minimum](const auto& team) { return Size(team) == minimum; });
        }
        at->addedMembers.push_back(*guest);
    }
    return teams;
}

// Only dealt guests become team changes, as present members already have their colour. Refresh and
// party edit are requested even when the list of changes stays empty.
Jovanta::Model::ModelRequests TeamQuizController::AutoTeaming(const Facts& facts) {
    Jovanta::Model::ModelRequests requests;
    requests.refreshControllers = true;
    requests.editParty = true;
    const auto attending = facts.FilterGuestsByController(facts.GetGuests(), true);
    for (const auto& team : GetAutoTeamingInfo(attending, GetValidTeamColors(facts))) {
        for (const auto& guest : team.addedMembers) {
            requests.teamChanges.push_back({guest.guestId, team.teamColor});
        }
    }
    return requests;
}

// Numbers 2 to 6 map to the enum values 1 to 5, and 1 as well as anything out of range falls back
// to RED. The cast ties this to the numbering of TeamColor.
TeamQuizController::TeamColor TeamQuizController::GetTeamColor(int teamNum) {
    return teamNum >= 2 && teamNum <= 6 ? static_cast<TeamColor>(teamNum - 1) : TeamColor::RED;
}

} // namespace View
