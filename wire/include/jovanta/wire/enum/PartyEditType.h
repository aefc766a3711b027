#pragma once

#include "jovanta/wire/CodeTable.h"

namespace Jovanta::Server::Enum {

/// Kind of party edit; part of the protocol, carried by no record.
// clang-format off
JOVANTA_CODE_TABLE(PartyEditType,
                   (ADD, 1, "追加"),
                   (DELETE, 2, "削除"))
// clang-format on

} // namespace Jovanta::Server::Enum
