/*
 * Judges a step from the moderator's script: the content type selects the controller that supplies
 * the next button, and the fixed phrases supply the lines. Where these come as lists, only the
 * part after the last pause counts. Three tests are then tried in turn, and the first that holds
 * lets the screen go on; if none does, the answer is to wait.
 */
#include "internal/StepRule.h"

#include "jovanta/model/ModelFacts.h"
#include "jovanta/scripts/BingoController.h"
#include "jovanta/scripts/CountShowController.h"
#include "jovanta/scripts/FixedPhrases.h"
#include "jovanta/scripts/GroupQuizController.h"
#include "jovanta/scripts/QuizController.h"
#include "jovanta/scripts/TeamQuizController.h"

#include <algorithm>
#include <optional>

namespace Jovanta::Rehearsal {
namespace {

using Jovanta::Utility::ButtonInfo;
using Jovanta::Utility::ButtonInfoList;
using Jovanta::Utility::ContentsMessage;
using Jovanta::Utility::ContentsMessageList;
using Jovanta::Utility::WaitItem;
using Timing = Jovanta::Utility::Enum::ActivateTiming;
using Cue = Jovanta::Utility::Enum::StepCue;
using Type = Server::Enum::ContentsType;

/// The items after the last pause: what the moderator sees once the screen has played the step.
template <class Item> std::vector<Item> lastPage(const std::vector<Item>& list) {
    // Each pause moves the start past itself, so A, pause, B, pause, C gives C alone. Without a
    // pause the whole list is kept, and a list that ends in a pause gives an empty page.
    auto begin = list.begin();
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (std::holds_alternative<WaitItem>(*it)) {
            begin = it + 1;
        }
    }
    return {begin, list.end()};
}

bool anyLine(const ContentsMessageList& page, Cue cue) {
    return std::any_of(page.begin(), page.end(), [cue](const auto& item) {
        const auto* line = std::get_if<ContentsMessage>(&item);
        return line && line->stepCue() == cue;
    });
}

std::optional<ButtonInfo> lastButton(const ButtonInfoList& list) {
    std::optional<ButtonInfo> found;
    for (const auto& item : lastPage(list)) {
        if (const auto* button = std::get_if<ButtonInfo>(&item)) {
            // A later button overwrites an earlier one; a page without buttons leaves the result
            // empty, which never counts as a disabled button.
            found = *button;
        }
    }
    return found;
}

} // namespace

bool StepRule::goesOnByItself(const Model::ModelFacts& facts, Type type, int progress) {
    std::optional<ButtonInfo> next;
    bool keepsDisplay = false;
    // What the team quiz's script asks of a live model does not apply: the facts hold the
    // server's own controllers.
    switch (type) {
    case Type::QUIZ:
        keepsDisplay = View::QuizController::StopUpdateContents(progress);
        next = View::QuizController::GetNextButtonInfo(facts, progress);
        break;
    case Type::GROUP_QUIZ:
        keepsDisplay = View::GroupQuizController::StopUpdateContents(progress);
        next = View::GroupQuizController::GetNextButtonInfo(facts, progress);
        break;
    case Type::TEAM_QUIZ:
        keepsDisplay = View::TeamQuizController::StopUpdateContents(progress);
        next = lastButton(View::TeamQuizController::GetNextButtonInfo(facts, progress).value);
        break;
    case Type::COUNT_SHOW:
        next = lastButton(View::CountShowController::GetNextButtonInfo(facts, progress));
        break;
    case Type::BINGO:
        next = lastButton(View::BingoController::GetNextButtonInfo(progress));
        break;
    // Such a type has no button and no kept display, so only a line with the cue can make its step
    // go on.
    default:
        break;
    }
    const auto page =
        lastPage(Jovanta::Utility::FixedPhrases::GetContentsMessages(facts, type, progress).value);
    if (keepsDisplay) {
        return true;
    }
    if (anyLine(page, Cue::GOES_ON_BY_ITSELF)) {
        return true;
    }
    // A disabled button with no line asking for next gives true; one such line, or a missing
    // button, gives false.
    return next && next->activateTiming() == Timing::DISABLE && !anyLine(page, Cue::ASKS_FOR_NEXT);
}

} // namespace Jovanta::Rehearsal
