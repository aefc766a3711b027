#pragma once

#include "jovanta/wire/CodeTable.h"

namespace Jovanta::Server::Enum {

/// Gender of a guest.
JOVANTA_CODE_TABLE(Gender,
                   (MAN, 0, "男性"),
                   (WOMAN, 1, "女性"))

} // namespace Jovanta::Server::Enum
