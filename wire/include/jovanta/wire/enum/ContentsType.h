#pragma once

#include "jovanta/wire/CodeTable.h"

namespace Jovanta::Server::Enum {

/// The contents of a party; the display text is the content's title on screens.
// clang-format off
JOVANTA_CODE_TABLE(ContentsType,
                   (NOT_CHANGE, -1, "指定なし"),
                   (PARADE, 1, "待ち受けパレード"),
                   (PROGRAM, 8, "演目表示"),
                   (QUIZ, 9, "全員参加　クイズ王決定戦！"),
                   (GROUP_QUIZ, 10, "グループ対抗！クイズ王決定戦"),
                   (TEAM_QUIZ, 11, "チーム対抗　クイズNo.1決定戦！"),
                   (COUNT_SHOW, 12, "何人いるでショー！"),
                   (BINGO, 14, "ビンゴ"),
                   (CONTROLLER_CHECK, 22, "コントローラーチェック"))
// clang-format on

} // namespace Jovanta::Server::Enum
