#pragma once

#include "jovanta/wire/CodeTable.h"

namespace Jovanta::Server::Enum {

/// Kind of guest edit; part of the protocol, carried by no record.
// clang-format off
JOVANTA_CODE_TABLE(GuestEditType,
                   (ADD, 1, "追加"),
                   (UPDATE, 2, "更新"))
// clang-format on

} // namespace Jovanta::Server::Enum
