#pragma once

#include "jovanta/wire/CodeTable.h"

namespace Jovanta::Server::Enum {

/// Operation on the running content.
// clang-format off
JOVANTA_CODE_TABLE(ContentsOperationType,
                   (NOT_CHANGE, -1, "指定なし"),
                   (DONE, 0, "操作済(なし)"),
                   (START, 1, "スタート"),
                   (NEXT, 5, "次へ"),
                   (PRIZE_DISPLAY, 10, "商品表示(クイズ)"),
                   (RANKING_DISPLAY, 11, "中間発表表示(クイズ)"),
                   (SKIP_LAST_QUESTION, 12, "最終問題までスキップ(クイズ)"),
                   (BINGO_START, 20, "抽選スタート"),
                   (SUPER_BINGO_START, 21, "あおり抽選スタート"),
                   (BINGO_APPEAL, 22, "ビンゴアピール"),
                   (END, 90, "終了"),
                   (KILL, 99, "強制停止"))
// clang-format on

} // namespace Jovanta::Server::Enum
