#pragma once

#include "jovanta/wire/CodeTable.h"

namespace Jovanta::Server::Enum {

/// Kind of party; the quiz wording depends on it.
// clang-format off
JOVANTA_CODE_TABLE(PartyType,
                   (OTHER, 0, "その他"),
                   (WEDDING, 1, "ウエディング"))
// clang-format on

} // namespace Jovanta::Server::Enum
