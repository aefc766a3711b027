#pragma once

#include "jovanta/wire/CodeTable.h"

namespace Jovanta::Server::Enum {

/// How guests' controllers join a party.
// clang-format off
JOVANTA_CODE_TABLE(JoinPartyType,
                   (NOTHING, 0, "未設定"),
                   (QR, 1, "QRコード"),
                   (PASSCODE, 2, "エントリーコード"))
// clang-format on

} // namespace Jovanta::Server::Enum
