#pragma once

#include "jovanta/wire/CodeTable.h"

namespace Jovanta::Utility::Enum {

/// Which list a pending wait item belongs to.
// clang-format off
JOVANTA_CODE_TABLE(AutoTransitionType, (CONTENTS_MESSAGE, 0, ""), (OPTION_BUTTON, 1, ""),
                   (NEXT_BUTTON, 2, ""), (EFFECT_BUTTON, 3, ""))
// clang-format on

} // namespace Jovanta::Utility::Enum
