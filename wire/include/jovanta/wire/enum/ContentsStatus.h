#pragma once

#include "jovanta/wire/CodeTable.h"

namespace Jovanta::Server::Enum {

/// Playback state of the current step of a content.
// clang-format off
JOVANTA_CODE_TABLE(ContentsStatus,
                   (NOT_CHANGE, -1, "指定なし"),
                   (INIT, 0, "初期値"),
                   (STARTED, 1, "再生中"),
                   (DONE, 2, "完了"),
                   (WAIT_MODERATOR, 9, "司会操作待ち"))
// clang-format on

} // namespace Jovanta::Server::Enum
