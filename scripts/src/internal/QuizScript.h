#pragma once

#include "internal/QuizFacts.h"
#include "jovanta/scripts/ButtonInfo.h"
#include "jovanta/scripts/ContentsMessage.h"

namespace Jovanta::Utility::internal {

/// The line and button tables of the quiz and the group quiz, walked for one step.
struct QuizScript {
    static ContentsMessageList Messages(const QuizFacts& facts);
    static ButtonInfo NextButton(const QuizFacts& facts);
    static ButtonInfo OptionButton(const QuizFacts& facts);
};

} // namespace Jovanta::Utility::internal
