#include "jovanta/scripts/TeamQuizController.h"

#include "internal/TeamQuizFacts.h"
#include "internal/TeamQuizScript.h"
#include "jovanta/model/ModeratorModel.h"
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

int Size(const TeamInfo& team) {
    return static_cast<int>(team.teamMembers.size() + team.addedMembers.size());
}

/// The answer steps of a question, normal (60) or repeated hits (162).
bool IsAdlibPhase(int phase) {
    return phase == 60 || phase == 162;
}

} // namespace

ContentsMessageList TeamQuizController::GetTeamQuizMessages(Model& model, int progress) {
    const TeamQuizFacts facts(model, progress, TeamQuizList::Lines);
    return TeamQuizScript::Messages(facts);
}

ButtonInfoList TeamQuizController::GetNextButtonInfo(Model& model, int progress) {
    const TeamQuizFacts facts(model, progress, TeamQuizList::Next);
    return TeamQuizScript::NextButtons(facts);
}

ButtonInfoList TeamQuizController::GetOptionButtonInfo(Model& model, int progress) {
    const TeamQuizFacts facts(model, progress, TeamQuizList::Option);
    return TeamQuizScript::OptionButtons(facts);
}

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

bool TeamQuizController::IsAdlibQuiz(const Model& model, int progress) {
    const auto code = ProgressCode::AnyTeamQuizQuestion(progress);
    if (!code || !IsAdlibPhase(code->phase)) {
        return false;
    }
    const auto question = model.GetTeamQuizQuestion(code->number);
    return question && question->answer == Button::ADLIB;
}

bool TeamQuizController::DoAdlibSelectInit(int progress) {
    // The repeated-hits question keeps the answer chosen at either of its answer steps.
    if (ProgressCode::RepeatedHitsQuestion(progress)) {
        return false;
    }
    const auto question = ProgressCode::TeamQuizQuestion(progress);
    return !question || !IsAdlibPhase(question->phase);
}

bool TeamQuizController::GetActivateOption(Model& model, int progress) {
    const auto list = GetOptionButtonInfo(model, progress);
    return std::any_of(list.begin(), list.end(), [](const auto& item) {
        const auto* button = std::get_if<ButtonInfo>(&item);
        return button &&
               button->activateTiming() != Jovanta::Utility::Enum::ActivateTiming::DISABLE;
    });
}

bool TeamQuizController::ExistsRewardsImage(const Model& model) {
    const auto teamQuiz = model.GetTeamQuiz();
    return teamQuiz && !teamQuiz->rewards.empty();
}

StartCheck TeamQuizController::CanStartContents(Model& model) {
    // The wire keeps no difference between an absent and an empty question list, and an empty
    // one cannot be played either.
    const auto teamQuiz = model.GetTeamQuiz();
    if (!teamQuiz || teamQuiz->questions.empty()) {
        return {false, ScriptErrorCodes::MO_10012};
    }
    return GetCanStartContents(model.FilterGuestsByController(model.GetGuests(), true),
                               GetValidTeamColors(model));
}

std::vector<TeamQuizController::TeamColor> TeamQuizController::GetValidTeamColors(Model& model) {
    std::vector<TeamColor> colours;
    // Leaders come ordered by colour, so equal colours are neighbours. Only RED to ORANGE are
    // teams: a number outside them (not set, not taking part, unknown) makes none.
    for (const auto& leader : model.GetLeaders(false)) {
        const int value = static_cast<int>(leader->team);
        const bool isTeam = value >= static_cast<int>(TeamColor::RED) &&
                            value <= static_cast<int>(TeamColor::ORANGE);
        if (isTeam && (colours.empty() || colours.back() != leader->team)) {
            colours.push_back(leader->team);
        }
    }
    return colours;
}

StartCheck TeamQuizController::GetCanStartContents(const Guests& attendingGuests,
                                                   const std::vector<TeamColor>& validTeamColors) {
    if (validTeamColors.size() < 2) {
        return {false, ScriptErrorCodes::MO_10008};
    }
    int shortfall = 0;
    for (const auto colour : validTeamColors) {
        shortfall += std::max(0, MEMBER_MIN_NUM - CountInTeam(attendingGuests, colour));
    }
    const int free = CountInTeam(attendingGuests, TeamColor::NO_SETTING);
    return {free >= shortfall, ScriptErrorCodes::MO_10005};
}

std::vector<TeamInfo>
TeamQuizController::GetAutoTeamingInfo(const Guests& attendingGuests,
                                       const std::vector<TeamColor>& validTeamColors) {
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
    const auto smallest = [&teams] {
        return Size(*std::min_element(teams.begin(), teams.end(), [](const auto& a, const auto& b) {
            return Size(a) < Size(b);
        }));
    };
    int minimum = smallest();
    for (const auto& guest : attendingGuests) {
        if (guest->team != TeamColor::NO_SETTING) {
            continue;
        }
        auto at = std::find_if(teams.begin(), teams.end(),
                               [minimum](const auto& team) { return Size(team) == minimum; });
        if (at == teams.end()) {
            minimum = smallest();
            at = std::find_if(teams.begin(), teams.end(),
                              [minimum](const auto& team) { return Size(team) == minimum; });
        }
        at->addedMembers.push_back(*guest);
    }
    return teams;
}

std::optional<std::string> TeamQuizController::AutoTeaming(Model& model) {
    const auto attending = model.FilterGuestsByController(model.GetGuests(), true);
    for (const auto& team : GetAutoTeamingInfo(attending, GetValidTeamColors(model))) {
        for (const auto& guest : team.addedMembers) {
            model.ChangeGuestTeam(guest.guestId, team.teamColor);
        }
    }
    return model.EditParty();
}

TeamQuizController::TeamColor TeamQuizController::GetTeamColor(int teamNum) {
    return teamNum >= 2 && teamNum <= 6 ? static_cast<TeamColor>(teamNum - 1) : TeamColor::RED;
}

} // namespace View
