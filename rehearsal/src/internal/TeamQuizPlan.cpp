/*
 * Builds the step table of a team quiz from the question count and from whether one question is of
 * the repeated-hits kind. Steps go in from the opening through team building and the questions to
 * the closing ones. Many carry a condition on the progress facts, handed over as a function, so
 * building the table needs no facts, only the two arguments.
 */
#include "internal/ContentPlans.h"
#include "jovanta/scripts/ProgressCode.h"

namespace Jovanta::Rehearsal {
namespace {

using F = const ProgressFacts&;
using Utility::ProgressCode;

constexpr int kMaxTeams = 6;

void addNormalQuestion(StepTable& table, int q) {
    const auto at = [q](int phase) {
        return ProgressCode::TeamQuizQuestionCode({.number = q, .phase = phase});
    };
    // Holds q by value, because the condition outlives this call inside the table.
    const auto asked = [q](F f) {
        return f.asked(q);
    };
    for (const int phase : {0, 11, 12, 20, 30, 40, 50, 60, 70, 80}) {
        table.add(at(phase), asked);
    }
    // After the last question "全問終了" leads straight to the end of all questions.
    const auto more = [q](F f) {
        return f.asked(q) && !f.question(q).last;
    };
    // The last flag comes from the facts, not from questionCount; when it is set, phase 80 is the
    // question's final step.
    table.add(at(90), more);
    table.add(at(100), more);
}

void addRepeatedHitsQuestion(StepTable& table, int q) {
    const auto at = [q](int phase) {
        return ProgressCode::RepeatedHitsQuestionCode({.number = q, .phase = phase});
    };
    const auto asked = [q](F f) {
        return f.asked(q);
    };
    for (const int phase : {100, 110, 120, 130, 140, 150, 160}) {
        table.add(at(phase), asked);
    }
    table.add(at(162), [q](F f) { return f.asked(q) && f.respondentChose; });
    // Time ran out before the leader chose: mash again.
    table.add(
        at(164), [q](F f) { return f.asked(q) && !f.respondentChose; }, at(140));
    // Same condition as 162, so for given facts either 162 and 166 apply or 164 does.
    table.add(at(166), [q](F f) { return f.asked(q) && f.respondentChose; });
    // A wrong choice: that team sits out and the mashing starts again.
    table.add(
        at(170), [q](F f) { return f.asked(q) && !f.respondentRight; }, at(140));
    table.add(at(210), asked);
    table.add(at(230), asked);
}

} // namespace

StepTable ContentPlans::teamQuiz(int questionCount, bool repeatedHits) {
    StepTable table;
    table.add(10);
    table.add(20);
    table.add(30);
    for (int t = 1; t <= kMaxTeams; ++t) {
        const auto present = [t](F f) {
            return t <= f.teamCount;
        };
        for (const int step : {0, 1, 2}) {
            table.add(ProgressCode::TeamBuildingCode({.teamNumber = t, .step = step}), present);
        }
    }
    table.add(900);
    table.add(910, [](F f) { return f.showRewards; });
    // The thresholds add up: a rewardCount of 2 lets 920 and 923 apply but not 926.
    table.add(920, [](F f) { return f.showRewards && f.rewardCount >= 1; });
    table.add(923, [](F f) { return f.showRewards && f.rewardCount >= 2; });
    table.add(926, [](F f) { return f.showRewards && f.rewardCount >= 3; });
    table.add(930, [](F f) { return f.batsuGame; });
    table.add(935);
    table.add(940);
    // Half the count, rounded up: 5 questions give (5 + 1) / 2 = 3, and 4 give 2.
    const int middle = (questionCount + questionCount % 2) / 2;
    for (int q = 1; q <= questionCount; ++q) {
        if (repeatedHits && q == middle) {
            addRepeatedHitsQuestion(table, q);
        } else {
            addNormalQuestion(table, q);
        }
    }
    table.add(199000);
    table.add(200000);
    // The highest threshold comes first: 4 entries skip 200003 and 200006 and begin at 200010.
    table.add(200003, [](F f) { return f.awardEntries >= 6; });
    table.add(200006, [](F f) { return f.awardEntries >= 5; });
    table.add(200010, [](F f) { return f.awardEntries >= 4; });
    table.add(200015, [](F f) { return f.awardEntries >= 3; });
    table.add(200020);
    table.add(200030, [](F f) { return f.batsuGame; });
    table.add(200040, [](F f) { return f.batsuGame; });
    table.add(200050);
    return table;
}

} // namespace Jovanta::Rehearsal
