#pragma once

#include "jovanta/wire/CodeTable.h"

namespace Jovanta::Server::Enum {

/// A guest's team in the team quiz; the value is also the team id on the wire.
// clang-format off
JOVANTA_CODE_TABLE(TeamColor,
                   (NO_SETTING, -1, "未設定"),
                   (RED, 0, "赤"),
                   (BLUE, 1, "青"),
                   (YELLOW, 2, "黄"),
                   (GREEN, 3, "緑"),
                   (PURPLE, 4, "紫"),
                   (ORANGE, 5, "橙"),
                   (NO_ENTRY, 9, "不参加"))
// clang-format on

} // namespace Jovanta::Server::Enum
