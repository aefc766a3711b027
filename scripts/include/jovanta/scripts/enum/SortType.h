#pragma once

#include "jovanta/wire/CodeTable.h"

namespace Jovanta::Utility::Enum {

/// Sort keys of the option list.
// clang-format off
JOVANTA_CODE_TABLE(SortType, (RANK, 0, ""), (CONTROLLER, 1, ""), (NAME, 2, ""), (BUTTON, 3, ""),
                   (TEAM, 4, ""))
// clang-format on

} // namespace Jovanta::Utility::Enum
