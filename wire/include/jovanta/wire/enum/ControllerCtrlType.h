#pragma once

#include "jovanta/wire/CodeTable.h"

namespace Jovanta::Server::Enum {

/// Whether the guests' buttons are live.
// clang-format off
JOVANTA_CODE_TABLE(ControllerCtrlType,
                   (BUTTON_VALID, 1, "ボタン押下可能"),
                   (BUTTON_INVALID, 2, "ボタン押下不可"),
                   (FIX_RESPONDENT, 3, "解答者抽選完了"))
// clang-format on

} // namespace Jovanta::Server::Enum
