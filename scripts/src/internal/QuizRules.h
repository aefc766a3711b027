/*
 * Declares the stateless operations shared by the quiz and the group quiz. The flavour is a
 * parameter where the two differ, and model data is read anew on each call, so results follow the
 * model's current state.
 */
#pragma once

#include "internal/QuizFacts.h"
#include "jovanta/scripts/ButtonInfo.h"
#include "jovanta/scripts/ContentsMessage.h"
#include "jovanta/scripts/ScriptErrorCodes.h"

namespace Jovanta::Utility::internal {

/// The operations of the quiz and the group quiz scripts, for either flavour.
struct QuizRules {
    static ContentsMessageList Messages(const Model::ModeratorModel& model, int progress,
                                        QuizFlavour flavour);
    static ButtonInfo NextButton(const Model::ModeratorModel& model, int progress,
                                 QuizFlavour flavour);
    static ButtonInfo OptionButton(const Model::ModeratorModel& model, int progress,
                                   QuizFlavour flavour);
    // Needs no flavour, because both quizzes start from the same question list.
    static StartCheck CanStartContents(const Model::ModeratorModel& model);
    static bool StopUpdateContents(int progress);
    static bool IsAdlibQuiz(const Model::ModeratorModel& model, int progress);
    // Takes no model: the phase in the progress code decides alone.
    static bool DoAdlibSelectInit(int progress);
    static bool GetActivateOption(const Model::ModeratorModel& model, int progress,
                                  QuizFlavour flavour);
    static std::string GetPartyTypeMessage(const Model::ModeratorModel& model);
    static bool ExistsRewardsImage(const Model::ModeratorModel& model);
};

} // namespace Jovanta::Utility::internal
