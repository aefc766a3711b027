#pragma once

#include "jovanta/wire/CodeTable.h"

namespace Jovanta::Server::Enum {

/// A guest's role at the party.
// clang-format off
JOVANTA_CODE_TABLE(GuestCategory,
                   (OTHER, 0, "その他"),
                   (GROOM, 1, "新郎"),
                   (BRIDE, 2, "新婦"),
                   (COODINATOR, 3, "幹事"),
                   (GROOM_GUEST, 4, "新郎側ゲスト"),
                   (BRIDE_GUEST, 5, "新婦側ゲスト"),
                   (BOTH, 6, "2人のゲスト"),
                   (GUEST_OF_HONOR, 7, "主賓"))
// clang-format on

} // namespace Jovanta::Server::Enum
