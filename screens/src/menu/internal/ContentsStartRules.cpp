/*
 * Answers the menu's questions about a content type: its minimum player count, whether it may
 * start, and which screen it opens. The functions keep no state of their own; the start checks
 * work on the model's facts.
 */
#include "ContentsStartRules.h"

#include "jovanta/model/ModeratorModel.h"
#include "jovanta/scripts/FixedPhrases.h"
#include "jovanta/scripts/GroupQuizController.h"
#include "jovanta/scripts/QuizController.h"
#include "jovanta/scripts/TeamQuizController.h"
#include "jovanta/shell/ErrorCode.h"

namespace Jovanta::Presenter::Internal {

using ScreenTransition::ViewTitle;
using Server::Enum::ContentsType;

std::optional<int> ContentsStartRules::MinNum(ContentsType type) {
    return Utility::FixedPhrases::GetPhrases(type).minNum;
}

Utility::StartCheck ContentsStartRules::CanStart(Model::ModeratorModel& model, ContentsType type) {
    switch (type) {
    case ContentsType::QUIZ:
        return View::QuizController::CanStartContents(model.Facts());
    case ContentsType::GROUP_QUIZ:
        return View::GroupQuizController::CanStartContents(model.Facts());
    case ContentsType::TEAM_QUIZ: {
        auto check = View::TeamQuizController::CanStartContents(model.Facts());
        // The requests are carried out whether the check passes or not.
        model.Carry(check.requests);
        return check.value;
    }
    default:
        // The error code is a filler here: StartContent reads it just when the start is refused.
        return {true, Error::ErrorCode::MO_10001};
    }
}

std::optional<ViewTitle> ContentsStartRules::ScreenFor(ContentsType type, bool resume) {
    switch (type) {
    case ContentsType::PARADE:
        return ViewTitle::Parade;
    case ContentsType::QUIZ:
        return ViewTitle::Quiz;
    case ContentsType::GROUP_QUIZ:
        return ViewTitle::GroupQuiz;
    case ContentsType::TEAM_QUIZ:
        // A new team quiz goes through its setting screen first, while a running one reopens
        // directly.
        return resume ? ViewTitle::TeamQuiz : ViewTitle::TeamQuizSetting;
    case ContentsType::COUNT_SHOW:
        return ViewTitle::CountShow;
    case ContentsType::BINGO:
        return ViewTitle::Bingo;
    case ContentsType::CONTROLLER_CHECK:
        return ViewTitle::ControllerCheck;
    default:
        // Types without a screen, PROGRAM among them, give no value, and callers then skip the
        // switch.
        return std::nullopt;
    }
}

} // namespace Jovanta::Presenter::Internal
