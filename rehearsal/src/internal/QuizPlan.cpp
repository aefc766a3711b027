/*
 * Builds the step tables of the contents: step codes in playing order, each with an optional
 * condition on the current ProgressFacts and an optional code that follows it. A quiz table is
 * laid out for a given number of questions, but its conditions are evaluated later, at each move,
 * so they capture question numbers and places by value. A condition that is always false marks a
 * step the normal run passes over, reached only by a jump or a request.
 */
#include "internal/ContentPlans.h"
#include "jovanta/scripts/ProgressCode.h"

namespace Jovanta::Rehearsal {
namespace {

using F = const ProgressFacts&;
using Utility::ProgressCode;

/// Award codes 10010..10015 announce places 10 down to 5.
constexpr int kTenthPlaceCode = 10010;
constexpr int kInterimCode = 5000;
constexpr int kInterimEndCode = 5010;

// Adds one question's steps. Each condition includes asked(q), so marking an earlier question as
// the last drops this one whole: with question 2 of 5 marked, questions 3 to 5 are passed over.
void addQuestion(StepTable& table, int q) {
    const auto at = [q](int phase) {
        return ProgressCode::QuizQuestionCode({.number = q, .phase = phase});
    };
    const auto asked = [q](F f) {
        return f.asked(q);
    };
    table.add(at(0), asked);
    table.add(at(1), [q](F f) { return f.asked(q) && !f.question(q).normal; });
    table.add(at(2), [q](F f) { return f.asked(q) && f.question(q).featured; });
    table.add(at(3), [q](F f) { return f.asked(q) && f.question(q).featured; });
    for (const int phase : {4, 5, 6, 50}) {
        table.add(at(phase), asked);
    }
    // Steps 51 and 53 share this condition and 52 has its opposite, so a played question shows
    // either 51 and 53 or 52 alone.
    const auto right = [q](F f) {
        return f.asked(q) && f.correctQuestions.contains(q);
    };
    table.add(at(51), right);
    table.add(at(52), [q](F f) { return f.asked(q) && !f.correctQuestions.contains(q); });
    table.add(at(53), right);
}

} // namespace

StepTable ContentPlans::quiz(int questionCount, bool group) {
    StepTable table;
    if (group) {
        table.add(5);
    }
    table.add(10);
    table.add(15);
    table.add(20, [](F f) { return f.showRewards; });
    table.add(25, [](F f) { return f.showRewards && f.rewardCount >= 1; });
    table.add(26, [](F f) { return f.showRewards && f.rewardCount >= 2; });
    table.add(27, [](F f) { return f.showRewards && f.rewardCount >= 3; });
    table.add(30, [](F f) { return f.batsuGame; });
    table.add(40);
    // Half the questions, rounded up: 5 gives (5 + 1) / 2 = 3, and 4 gives 2.
    const int middle = (questionCount + questionCount % 2) / 2;
    for (int q = 1; q <= questionCount; ++q) {
        addQuestion(table, q);
        if (q == middle) {
            table.add(
                kInterimCode,
                [q](F f) { return f.asked(q) && f.questionCount() > 3 && f.rankingEntries > 0; },
                kInterimEndCode);
            // Reached only from 5000, in its place or when the moderator asks for it.
            table.add(kInterimEndCode, [](F) { return false; });
        }
    }
    table.add(10000);
    table.add(10001, [](F f) { return f.awardEntries > 10; });
    for (int place = 10; place >= 5; --place) {
        // Place 10 gives 10010 and place 5 gives 10015; with 7 entries the place steps begin at
        // 10013.
        table.add(kTenthPlaceCode + (10 - place), [place](F f) { return f.awardEntries >= place; });
    }
    table.add(10016, [](F f) { return f.awardEntries >= 4; });
    table.add(10017, [](F f) { return f.awardEntries >= 3; });
    table.add(10018, [](F f) { return f.awardEntries >= 2; });
    table.add(10019, [](F f) { return f.awardEntries >= 1; });
    table.add(10100, [](F f) { return f.batsuGame; });
    table.add(10110, [](F f) { return f.batsuGame && f.awardEntries >= 1; });
    table.add(10115, [](F f) { return f.batsuGame && f.awardEntries >= 1; });
    table.add(10120);
    return table;
}

StepTable ContentPlans::countShow() {
    StepTable table;
    table.add(10);
    table.add(900);
    table.add(
        20, [](F f) { return f.someoneCounted; }, 900);
    // Its condition is the opposite of step 20's, so one count leads to just one of the two, and
    // both return to 900.
    table.add(
        30, [](F f) { return !f.someoneCounted; }, 900);
    table.add(
        100, [](F) { return false; }, 900);
    table.add(
        200, [](F) { return false; }, 900);
    return table;
}

StepTable ContentPlans::bingo() {
    StepTable table;
    table.add(5);
    table.add(10);
    // Ready to draw again: next replays the step, only the draw buttons leave it.
    table.add(20, {}, 20);
    const auto onRequest = [](F) {
        return false;
    };
    table.add(kBingoDraw, onRequest, 20);
    table.add(kBingoSuperDraw, onRequest, 20);
    table.add(kBingoAppeal, onRequest, 20);
    return table;
}

StepTable ContentPlans::parade() {
    StepTable table;
    table.add(10);
    return table;
}

StepTable ContentPlans::controllerCheck() {
    StepTable table;
    table.add(10);
    table.add(20);
    return table;
}

StepTable ContentPlans::program(int programId) {
    StepTable table;
    table.add(programId);
    return table;
}

} // namespace Jovanta::Rehearsal
