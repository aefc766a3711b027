#pragma once

#include "jovanta/wire/CodeTable.h"

namespace Jovanta::Utility::Enum {

/// Which list a pending wait item belongs to.
JOVANTA_CODE_TABLE(AutoTransitionType, (CONTENTS_MESSAGE, 0, ""), (OPTION_BUTTON, 1, ""),
                   (NEXT_BUTTON, 2, ""), (EFFECT_BUTTON, 3, ""))

} // namespace Jovanta::Utility::Enum
