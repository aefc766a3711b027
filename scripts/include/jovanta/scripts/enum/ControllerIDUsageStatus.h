#pragma once

#include "jovanta/wire/CodeTable.h"

namespace Jovanta::Utility::Enum {

/// Reception state of a guest's controller, as the option list shows it.
// clang-format off
JOVANTA_CODE_TABLE(ControllerIDUsageStatus, (BEFORE_RECEPTION, 0, "受付前"),
                   (ACCEPTED, 1, "受付済"), (IN_USE, 2, "使用中"))
// clang-format on

} // namespace Jovanta::Utility::Enum
