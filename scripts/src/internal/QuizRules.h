/*
 * Declares static operations that take the model facts, the progress code or both, plus the
 * flavour where the two scripts differ, and change none of them.
 */
#pragma once

#include "internal/QuizFacts.h"
#include "jovanta/scripts/ButtonInfo.h"
#include "jovanta/scripts/ContentsMessage.h"
#include "jovanta/scripts/ScriptErrorCodes.h"

namespace Jovanta::Utility::internal {

/// The operations of the quiz and the group quiz scripts, for either flavour.
struct QuizRules {
    static ContentsMessageList Messages(const Model::ModelFacts& facts, int progress,
                                        QuizFlavour flavour);
    static ButtonInfo NextButton(const Model::ModelFacts& facts, int progress, QuizFlavour flavour);
    static ButtonInfo OptionButton(const Model::ModelFacts& facts, int progress,
                                   QuizFlavour flavour);
    static StartCheck CanStartContents(const Model::ModelFacts& facts);
    static bool StopUpdateContents(int progress);
    // False as well when the facts do not hold the question.
    static bool IsAdlibQuiz(const Model::ModelFacts& facts, int progress);
    // Not the opposite of IsAdlibQuiz: in phase 6, with a question whose answer is not ADLIB, both
    // are false.
    static bool DoAdlibSelectInit(int progress);
    static bool GetActivateOption(const Model::ModelFacts& facts, int progress,
                                  QuizFlavour flavour);
    static std::string GetPartyTypeMessage(const Model::ModelFacts& facts);
    static bool ExistsRewardsImage(const Model::ModelFacts& facts);
};

} // namespace Jovanta::Utility::internal
