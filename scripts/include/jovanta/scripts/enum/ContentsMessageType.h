#pragma once

#include "jovanta/wire/CodeTable.h"

namespace Jovanta::Utility::Enum {

/// Kind of a scripted line; selects the bubble style.
// clang-format off
JOVANTA_CODE_TABLE(ContentsMessageType, (AUTO_READING, 0, ""), (MODERATOR_READING, 1, ""),
                   (INSTRUCTION, 2, ""), (EXPLANATION, 3, ""), (SPACE, 4, ""))
// clang-format on

} // namespace Jovanta::Utility::Enum
