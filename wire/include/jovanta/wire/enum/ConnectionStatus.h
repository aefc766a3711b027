#pragma once

#include "jovanta/wire/CodeTable.h"

namespace Jovanta::Server::Enum {

/// Whether a controller is connected.
// clang-format off
JOVANTA_CODE_TABLE(ConnectionStatus,
                   (NOT_CONNECTED, 0, "未接続"),
                   (CONNECTED, 1, "接続済"))
// clang-format on

} // namespace Jovanta::Server::Enum
