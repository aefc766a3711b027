#pragma once

#include "jovanta/wire/CodeTable.h"

namespace Jovanta::Server::Enum {

/// State of a call from the moderator to a controller.
// clang-format off
JOVANTA_CODE_TABLE(CallStatus,
                   (NONE, 0, "なし"),
                   (REQUEST, 1, "応答依頼"),
                   (ANSWERED, 2, "応答済"),
                   (CHECK, 3, "コントローラチェック"))
// clang-format on

} // namespace Jovanta::Server::Enum
