#pragma once

#include "jovanta/wire/CodeTable.h"

namespace Jovanta::Server::Enum {

/// Requested stage change of a party.
JOVANTA_CODE_TABLE(PartyOperation,
                   (START, 1, "パーティ開始"),
                   (END, 2, "パーティ終了"),
                   (REHEARSAL_START, 3, "リハーサル開始"),
                   (REHEARSAL_END, 4, "リハーサル終了"))

} // namespace Jovanta::Server::Enum
