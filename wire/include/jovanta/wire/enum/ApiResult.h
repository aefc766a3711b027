#pragma once

#include "jovanta/wire/CodeTable.h"

namespace Jovanta::Server::Enum {

/// Outcome of a request.
// clang-format off
JOVANTA_CODE_TABLE(ApiResult,
                   (SUCCESS, 0, "成功"),
                   (WARNING, 1, "警告"),
                   (ERROR, 9, "エラー"))
// clang-format on

} // namespace Jovanta::Server::Enum
