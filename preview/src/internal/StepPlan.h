#pragma once

#include "jovanta/preview/PartyScript.h"
#include "jovanta/rehearsal/ContentOrder.h"

#include <optional>
#include <vector>

namespace Jovanta::Preview::internal {

/// One step of a content as it can come on the evening.
struct PlannedStep {
    int code = 0;
    std::vector<PartyScript::Condition> conditions;
    std::optional<int> continueAt;
};

/// The steps of `order` that can come, in code order, each with the conditions it comes under.
/// Found by asking the server's order about evenings that differ from the fullest one (everything
/// answered right, every player ranked) in one fact at a time.
std::vector<PlannedStep> PlanSteps(const Rehearsal::ContentOrder& order,
                                   Server::Enum::ContentsType type, int questionCount);

} // namespace Jovanta::Preview::internal
