#pragma once

#include "jovanta/wire/CodeTable.h"

namespace Jovanta::Server::Enum {

/// How the last operation on a content ended.
// clang-format off
JOVANTA_CODE_TABLE(ContentsOperationStatus,
                   (NOT_CHANGE, -1, "指定なし"),
                   (NONE, 0, "初期値"),
                   (DONE, 1, "正常終了"),
                   (ERROR, 2, "エラー"))
// clang-format on

} // namespace Jovanta::Server::Enum
