#pragma once

#include "jovanta/wire/CodeTable.h"

namespace Jovanta::Server::Enum {

/// Kind of quiz question.
// clang-format off
JOVANTA_CODE_TABLE(QuestionType,
                   (NOT_CHANGE, -1, "指定なし"),
                   (NORMAL, 0, "通常"),
                   (BONUS, 1, "ボーナス"),
                   (CHANCE, 2, "逆転問題"))
// clang-format on

} // namespace Jovanta::Server::Enum
