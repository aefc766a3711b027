#pragma once

#include "jovanta/wire/CodeTable.h"

namespace Jovanta::Utility::Enum {

/// When a line is lit or dimmed and when a button becomes usable.
// clang-format off
JOVANTA_CODE_TABLE(ActivateTiming, (ENABLE, 0, ""), (DISABLE, 1, ""), (CUSTOM, 2, ""),
                   (FIRST, 3, ""), (SECOND, 4, ""))
// clang-format on

} // namespace Jovanta::Utility::Enum
