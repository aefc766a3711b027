#pragma once

#include "jovanta/wire/CodeTable.h"

namespace Jovanta::Server::Enum {

/// A controller button or an answer; ADLIB when the moderator decides the answer on the spot.
// clang-format off
JOVANTA_CODE_TABLE(Button,
                   (ADLIB, -1, "アドリブ"),
                   (A_BUTTON, 0, "A"),
                   (B_BUTTON, 1, "B"),
                   (C_BUTTON, 2, "C"),
                   (D_BUTTON, 3, "D"),
                   (NEUTRAL, 9, "ニュートラル"))
// clang-format on

} // namespace Jovanta::Server::Enum
