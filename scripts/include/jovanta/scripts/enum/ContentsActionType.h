#pragma once

#include "jovanta/wire/CodeTable.h"

namespace Jovanta::Utility::Enum {

/// Presenter-specific UI mode of a step.
// clang-format off
JOVANTA_CODE_TABLE(ContentsActionType, (NONE, 0, ""), (ACTION1, 1, ""), (ACTION2, 2, ""),
                   (ACTION3, 3, ""))
// clang-format on

} // namespace Jovanta::Utility::Enum
