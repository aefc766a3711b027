#pragma once

#include "jovanta/wire/CodeTable.h"

namespace Jovanta::Utility::Enum {

/// Sort keys of the option list.
JOVANTA_CODE_TABLE(SortType, (RANK, 0, ""), (CONTROLLER, 1, ""), (NAME, 2, ""), (BUTTON, 3, ""),
                   (TEAM, 4, ""))

} // namespace Jovanta::Utility::Enum
