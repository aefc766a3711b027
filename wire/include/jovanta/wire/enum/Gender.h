#pragma once

#include "jovanta/wire/CodeTable.h"

namespace Jovanta::Server::Enum {

/// Gender of a guest.
// clang-format off
JOVANTA_CODE_TABLE(Gender,
                   (MAN, 0, "男性"),
                   (WOMAN, 1, "女性"))
// clang-format on

} // namespace Jovanta::Server::Enum
