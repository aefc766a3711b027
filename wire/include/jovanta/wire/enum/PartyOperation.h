#pragma once

#include "jovanta/wire/CodeTable.h"

namespace Jovanta::Server::Enum {

/// Requested stage change of a party.
// clang-format off
JOVANTA_CODE_TABLE(PartyOperation,
                   (START, 1, "パーティ開始"),
                   (END, 2, "パーティ終了"),
                   (REHEARSAL_START, 3, "リハーサル開始"),
                   (REHEARSAL_END, 4, "リハーサル終了"))
// clang-format on

} // namespace Jovanta::Server::Enum
