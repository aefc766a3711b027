#pragma once

#include "jovanta/preview/PartyScript.h"

#include <string>
#include <string_view>

namespace Jovanta::Preview::internal {

/// The moderator's wording of a condition ("第3問に正解者がいる場合").
std::string ConditionText(const PartyScript::Condition& condition);
/// A tool's name of a condition's kind ("someoneCorrect").
std::string_view ConditionKey(PartyScript::Condition::Kind kind);
/// What an option button opens, in the moderator's words.
std::string_view MenuText(Utility::Enum::OptionMenuType menu);
/// The heading of a line's kind, as the scripts call the bubbles.
std::string_view KindText(Utility::Enum::ContentsMessageType kind);

} // namespace Jovanta::Preview::internal
