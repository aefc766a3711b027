/*
 * Supplies the start value and the up and down steps for the reversal-chance points. Both look up
 * one table row per content type, and the values are in shown points, so a group quiz question's
 * stored point is scaled up first.
 */
#include "ChancePoint.h"

#include <limits>

namespace Jovanta::Presenter::Internal {

using Server::Enum::ContentsType;
using Server::Enum::QuestionType;

namespace {

// A step down needs a value above `lower`, a step up one below `upper`. Small steps near the
// bottom let the moderator pick 2 to 5 (quiz) or 20 to 50 (group quiz) exactly.
struct ChanceRule {
    ContentsType contents;
    int initial;
    int lower;
    int upper;
    // Exclusive limit, while smallDownUpTo is inclusive: a quiz at 5 steps up to 10 but down to 4.
    int smallUpBelow;
    int smallUp;
    int bigUp;
    int smallDownUpTo;
    int smallDown;
    int bigDown;
};

// As a threshold it makes the small step apply to every value the bounds let through.
constexpr int kAlways = std::numeric_limits<int>::max();

constexpr ChanceRule kRules[] = {
    {ContentsType::QUIZ, 5, 2, 40, 5, 1, 5, 5, 1, 5},
    {ContentsType::GROUP_QUIZ, 50, 20, 400, 50, 10, 50, 50, 10, 50},
    {ContentsType::TEAM_QUIZ, 50, 20, 200, kAlways, 10, 10, kAlways, 10, 10},
};

// Returns null for a content type without a row, which callers have to handle.
const ChanceRule* Rule(ContentsType contents) {
    for (const ChanceRule& rule : kRules) {
        if (rule.contents == contents) {
            return &rule;
        }
    }
    return nullptr;
}

} // namespace

int ChancePointScale(ContentsType contents) {
    return contents == ContentsType::GROUP_QUIZ ? 10 : 1;
}

int InitialChancePoint(ContentsType contents, const Server::DataType::Question* nextQuestion) {
    const ChanceRule* rule = Rule(contents);
    // A stored chance value wins over the default: a group quiz question holding 5 starts at 50.
    if (nextQuestion != nullptr && nextQuestion->kind == QuestionType::CHANCE) {
        return nextQuestion->point * ChancePointScale(contents);
    }
    // The fallback is dereferenced unchecked, so the QUIZ row has to stay in kRules.
    return rule != nullptr ? rule->initial : Rule(ContentsType::QUIZ)->initial;
}

// The bounds are tested against the value before the step. From its default of 5 a quiz climbs 10,
// 15 and so on to exactly 40, and descends 4, 3, 2.
int StepChancePoint(ContentsType contents, int point, bool up) {
    const ChanceRule* rule = Rule(contents);
    if (rule == nullptr) {
        return point;
    }
    if (up) {
        return point < rule->upper
                   ? point + (point < rule->smallUpBelow ? rule->smallUp : rule->bigUp)
                   : point;
    }
    return point > rule->lower
               ? point - (point <= rule->smallDownUpTo ? rule->smallDown : rule->bigDown)
               : point;
}

} // namespace Jovanta::Presenter::Internal
