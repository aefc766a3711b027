#pragma once

#include "jovanta/wire/CodeTable.h"

namespace Jovanta::Utility::Enum {

/// What a line tells about the end of its step, for whoever plays the steps without a moderator
/// reading them: `GOES_ON_BY_ITSELF` ("（つづく）"), the screen goes on after playing the step;
/// `ASKS_FOR_NEXT`, the line asks the moderator to press 【次へ】; `NONE`, neither.
JOVANTA_CODE_TABLE(StepCue, (NONE, 0, ""), (GOES_ON_BY_ITSELF, 1, ""), (ASKS_FOR_NEXT, 2, ""))

} // namespace Jovanta::Utility::Enum
