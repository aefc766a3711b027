#pragma once

// The moderator's side of a walk: everything the server sent, replayed into a moderator model, and
// at every step the moderator's script asked whether the screen should have waited there.

#include "RehearsalHarness.h"

#include <string>
#include <vector>

namespace Jovanta::Rehearsal::Testing {

/// Every step from message `from` on where the server waited although the script says the step
/// goes on by itself, or went on although the script has the moderator press next: one text per
/// such step ("505 waited; the script goes on"). Empty when the two agree throughout.
std::vector<std::string> stepsAgainstTheScript(const std::vector<Received>& received,
                                               std::size_t from);

} // namespace Jovanta::Rehearsal::Testing
