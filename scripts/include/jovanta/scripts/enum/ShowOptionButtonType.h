#pragma once

#include "jovanta/wire/CodeTable.h"

namespace Jovanta::Utility::Enum {

/// Button layout of an option menu of buttons.
// clang-format off
JOVANTA_CODE_TABLE(ShowOptionButtonType, (NONE, 0, ""), (TWO, 1, ""), (TWO_INDIV, 2, ""),
                   (TWO_REVERSE, 3, ""), (THREE, 4, ""), (FOUR, 5, ""))
// clang-format on

} // namespace Jovanta::Utility::Enum
