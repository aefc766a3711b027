/*
 * Turns a content's step table into a plan that names the conditions of each step it keeps.
 * PlanSteps compares a step's presence in the fullest evening with its presence in each probe's
 * evening, and a difference yields a condition. Steps found in none of these evenings get two
 * fallbacks, by their own `continueAt` or by that of an earlier step, and are dropped when neither
 * fits. The steps must be walked in table order, since the second fallback copies conditions
 * already planned for earlier steps.
 */
#include "internal/StepPlan.h"

#include <algorithm>
#include <functional>

namespace Jovanta::Preview::internal {
namespace {

using Condition = PartyScript::Condition;
using Kind = Condition::Kind;
using Evening = Rehearsal::ContentOrder::Evening;
using Type = Server::Enum::ContentsType;

/// One fact of the evening turned away from the fullest evening, and what a step that needs the
/// fullest value or the other one comes under.
struct Probe {
    std::function<void(Evening&)> turn;
    Condition whenFull;
    Condition whenTurned;
};

Evening fullest(const Rehearsal::ContentOrder& order, Type type, int questionCount) {
    Evening evening;
    for (int q = 1; q <= questionCount; ++q) {
        evening.correctQuestions.insert(q);
    }
    // At least one entry even without players: with 0, the probe that empties the ranking would
    // change nothing, and steps that need a ranking could be missed.
    evening.rankingEntries = std::max(order.players(), 1);
    evening.awardEntries = type == Type::TEAM_QUIZ ? order.teams() : evening.rankingEntries;
    evening.someoneCounted = true;
    return evening;
}

std::vector<Probe> probes(int questionCount) {
    std::vector<Probe> list;
    for (int q = 1; q <= questionCount; ++q) {
        // `q` is captured by value because the function runs after this loop has ended.
        list.push_back({[q](Evening& e) { e.correctQuestions.erase(q); },
                        {Kind::SomeoneCorrect, q},
                        {Kind::NobodyCorrect, q}});
    }
    list.push_back({[](Evening& e) { e.rankingEntries = 0; },
                    {Kind::RankingExists, 0},
                    {Kind::RankingExists, 0}});
    list.push_back({[](Evening& e) { e.respondentChose = false; },
                    {Kind::RespondentChose, 0},
                    {Kind::TimeRanOut, 0}});
    list.push_back({[](Evening& e) { e.respondentRight = false; },
                    {Kind::RespondentRight, 0},
                    {Kind::RespondentWrong, 0}});
    list.push_back({[](Evening& e) { e.someoneCounted = false; },
                    {Kind::SomeoneCounted, 0},
                    {Kind::NobodyCounted, 0}});
    return list;
}

} // namespace

std::vector<PlannedStep> PlanSteps(const Rehearsal::ContentOrder& order, Type type,
                                   int questionCount) {
    const Evening full = fullest(order, type, questionCount);
    const auto checks = probes(questionCount);
    const auto& steps = order.steps();
    std::vector<PlannedStep> planned;
    // Positions in `planned`, which fall behind those in `steps` as soon as a step is dropped;
    // empty for a dropped step.
    std::vector<std::optional<std::size_t>> plannedIndex(steps.size());
    for (std::size_t i = 0; i < steps.size(); ++i) {
        PlannedStep step{steps[i].code, {}, steps[i].continueAt};
        const bool inFull = order.occurs(i, full);
        bool comes = inFull;
        for (const auto& probe : checks) {
            Evening turned = full;
            probe.turn(turned);
            const bool inTurned = order.occurs(i, turned);
            // A step of the fullest evening needs each fact whose turning removes it, so its
            // conditions add up; a step missing there is brought by each listed turn on its own.
            // One that comes only when nobody gets question 2 right appears once 2 is erased and
            // gets NobodyCorrect with 2.
            if (inFull && !inTurned) {
                step.conditions.push_back(probe.whenFull);
            } else if (!inFull && inTurned) {
                step.conditions.push_back(probe.whenTurned);
                comes = true;
            }
        }
        // How many groups form is the evening's: a place needs that many groups.
        if (inFull && type == Type::GROUP_QUIZ) {
            // Looks for the smallest number of places that brings the step. With 10 players and a
            // step that needs three groups, 1 and 2 fail, 3 succeeds, and the condition is
            // AtLeastPlaces with 3.
            int places = 1;
            for (; places < full.awardEntries; ++places) {
                Evening fewer = full;
                fewer.awardEntries = places;
                if (order.occurs(i, fewer)) {
                    break;
                }
            }
            if (places > 1) {
                step.conditions.push_back({Kind::AtLeastPlaces, places});
            }
        }
        if (!comes && steps[i].continueAt) {
            // A side step that returns: only the moderator's buttons or menus lead here.
            step.conditions = {{Kind::OnRequest, 0}};
            comes = true;
        }
        if (!comes) {
            // A step the walk is sent to from a step that comes, in its place after it.
            for (std::size_t from = 0; from < i; ++from) {
                if (plannedIndex[from] && steps[from].continueAt == steps[i].code) {
                    step.conditions = planned[*plannedIndex[from]].conditions;
                    comes = true;
                    break;
                }
            }
        }
        if (comes) {
            plannedIndex[i] = planned.size();
            planned.push_back(std::move(step));
        }
    }
    return planned;
}

} // namespace Jovanta::Preview::internal
