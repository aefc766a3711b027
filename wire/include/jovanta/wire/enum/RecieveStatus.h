#pragma once

#include "jovanta/wire/CodeTable.h"

namespace Jovanta::Server::Enum {

/// Reception state; part of the protocol, carried by no record.
// clang-format off
JOVANTA_CODE_TABLE(RecieveStatus,
                   (NORMAL, 1, "正常"),
                   (ABNORMAL, 9, "異常"),
                   (MAINTENANCE, 80, "メンテナンス"))
// clang-format on

} // namespace Jovanta::Server::Enum
