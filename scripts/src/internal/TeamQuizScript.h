#pragma once

#include "internal/TeamQuizFacts.h"
#include "jovanta/scripts/ButtonInfo.h"
#include "jovanta/scripts/ContentsMessage.h"

namespace Jovanta::Utility::internal {

/// The line and button tables of the team quiz, walked for one step.
struct TeamQuizScript {
    static ContentsMessageList Messages(const TeamQuizFacts& facts);
    static ButtonInfoList NextButtons(const TeamQuizFacts& facts);
    static ButtonInfoList OptionButtons(const TeamQuizFacts& facts);
};

} // namespace Jovanta::Utility::internal
