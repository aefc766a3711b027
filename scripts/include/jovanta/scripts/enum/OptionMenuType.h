#pragma once

#include "jovanta/wire/CodeTable.h"

namespace Jovanta::Utility::Enum {

/// Which menu or list the option button opens.
// clang-format off
JOVANTA_CODE_TABLE(OptionMenuType, (NONE, 0, ""), (BUTTON, 1, ""), (RANKING_DISPLAY, 2, ""),
                   (BONUS, 3, ""), (SKIP, 4, ""), (CHANCE, 5, ""), (INTRO_PRIZE, 6, ""),
                   (INDIVIDUAL_AWARD, 7, ""), (AD_LIB, 8, ""), (FEATURED_GUEST_CFM, 9, ""),
                   (LIST_FEATURED_GUEST, 10, ""), (LIST_RANKING, 11, ""), (TEAM_RANKING, 12, ""),
                   (LIST_TEAM_MEMBER, 13, ""), (BINGO_HISTORY, 14, ""),
                   (SHOW_PARTICIPANTS_NUM, 15, ""), (LIST_CONTROLLER_DETAILS, 16, ""),
                   (RANKING_REVERSE, 17, ""))
// clang-format on

} // namespace Jovanta::Utility::Enum
