#pragma once

#include "jovanta/wire/CodeTable.h"

namespace Jovanta::Server::Enum {

/// State of a phone's request to join a party.
// clang-format off
JOVANTA_CODE_TABLE(JoinPartyStatus,
                   (NOTHING, 0, "未設定"),
                   (WAIT, 1, "待機"),
                   (OK, 2, "参加OK"),
                   (FULL, 9, "満員"))
// clang-format on

} // namespace Jovanta::Server::Enum
