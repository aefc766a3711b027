#pragma once

#include "jovanta/wire/CodeTable.h"

namespace Jovanta::Utility::Enum {

/// The buttons of a content screen that a script describes.
JOVANTA_CODE_TABLE(ButtonType, (NEXT, 0, ""), (OPTION, 1, ""), (EFFECT, 2, ""))

} // namespace Jovanta::Utility::Enum
