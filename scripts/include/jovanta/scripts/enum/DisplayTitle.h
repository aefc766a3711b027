#pragma once

#include "jovanta/wire/CodeTable.h"

namespace Jovanta::Utility::Enum {

/// Panels of the option menu.
// clang-format off
JOVANTA_CODE_TABLE(DisplayTitle, (ButtonMenu, 0, ""), (Operation, 1, ""), (Confirmation, 2, ""),
                   (ButtonList, 3, ""), (AdLibMenu, 4, ""))
// clang-format on

} // namespace Jovanta::Utility::Enum
