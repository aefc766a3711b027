#pragma once

#include "jovanta/wire/CodeTable.h"

namespace Jovanta::Server::Enum {

/// Role of a client.
// clang-format off
JOVANTA_CODE_TABLE(AppType,
                   (CONTROLLER, 1, "コントローラ"),
                   (MODERATOR, 2, "司会"),
                   (MANAGEMENT, 3, "管理"),
                   (SCREEN, 4, "映像"),
                   (REGIST, 5, "登録"))
// clang-format on

} // namespace Jovanta::Server::Enum
