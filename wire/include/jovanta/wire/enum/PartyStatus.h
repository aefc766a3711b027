#pragma once

#include "jovanta/wire/CodeTable.h"

namespace Jovanta::Server::Enum {

/// Stage of a party.
// clang-format off
JOVANTA_CODE_TABLE(PartyStatus,
                   (BEFORE_START, 1, "開催前"),
                   (STARTED, 2, "開催中"),
                   (REHEARSAL, 3, "リハーサル中"),
                   (END, 4, "終了"))
// clang-format on

} // namespace Jovanta::Server::Enum
