#include "internal/ContentPlans.h"

namespace Jovanta::Rehearsal {
namespace {

using F = const ProgressFacts&;

bool always(F) {
    return true;
}

/// Award codes 10010..10015 announce places 10 down to 5.
constexpr int kTenthPlaceCode = 10010;

void addQuestion(StepTable& table, int q) {
    const int base = 100 * q;
    // A bonus or chance question's theme is followed by its multiplier without a stop.
    table.add(base + 0, {}, [q](F f) { return !f.question(q).normal; });
    table.add(base + 1, [q](F f) { return !f.question(q).normal; });
    table.add(
        base + 2, [q](F f) { return f.question(q).featured; }, always);
    table.add(base + 3, [q](F f) { return f.question(q).featured; });
    table.wait(base + 4);
    table.automatic(base + 5);
    table.wait(base + 6);
    table.wait(base + 50);
    table.add(base + 51, [q](F f) { return f.correctQuestions.contains(q); });
    table.add(base + 52, [q](F f) { return !f.correctQuestions.contains(q); });
    table.add(base + 53, [q](F f) { return f.correctQuestions.contains(q); });
}

} // namespace

StepTable ContentPlans::quiz(int questionCount, bool group) {
    StepTable table;
    if (group) {
        table.automatic(5);
    }
    table.automatic(10);
    table.wait(15);
    table.add(20, [](F f) { return f.showRewards; });
    // Every prize but the last goes on to the next prize by itself.
    table.add(
        25, [](F f) { return f.showRewards && f.rewardCount >= 1; },
        [](F f) { return f.rewardCount > 1; });
    table.add(
        26, [](F f) { return f.showRewards && f.rewardCount >= 2; },
        [](F f) { return f.rewardCount > 2; });
    table.add(27, [](F f) { return f.showRewards && f.rewardCount >= 3; });
    table.add(30, [](F f) { return f.batsuGame; });
    table.wait(40);
    for (int q = 1; q <= questionCount; ++q) {
        addQuestion(table, q);
        if (q == (questionCount + questionCount % 2) / 2) {
            const auto interim = [](F f) {
                return f.questionCount() > 3 && f.rankingEntries > 0 && !f.interimShown;
            };
            // Reached only through 5000, in its place or when the moderator asks for it.
            table.add(5000, interim, always, 5010);
            table.add(5010, [](F) { return false; });
        }
    }
    table.add(10000, {}, [](F f) { return f.rankingEntries > 3; });
    table.add(10001, [](F f) { return f.awardEntries > 10; });
    for (int place = 10; place >= 5; --place) {
        table.add(kTenthPlaceCode + (10 - place), [place](F f) { return f.awardEntries >= place; });
    }
    table.add(10016, [](F f) { return f.awardEntries >= 4; });
    table.add(10017, [](F f) { return f.awardEntries >= 3; });
    table.add(10018, [](F f) { return f.awardEntries >= 2; });
    table.add(10019, [](F f) { return f.awardEntries >= 1; });
    table.add(10100, [](F f) { return f.batsuGame; });
    table.add(
        10110, [](F f) { return f.batsuGame && f.awardEntries >= 1; }, always);
    table.add(10115, [](F f) { return f.batsuGame && f.awardEntries >= 1; });
    table.wait(10120);
    return table;
}

StepTable ContentPlans::countShow() {
    StepTable table;
    table.wait(10);
    table.wait(900);
    table.add(
        20, [](F f) { return f.someoneCounted; }, {}, 900);
    table.add(
        30, [](F f) { return !f.someoneCounted; }, {}, 900);
    table.add(
        100, [](F) { return false; }, {}, 900);
    table.add(
        200, [](F) { return false; }, {}, 900);
    return table;
}

StepTable ContentPlans::bingo() {
    StepTable table;
    table.wait(5);
    table.wait(10);
    // Ready to draw again: next replays the step, only the draw buttons leave it.
    table.add(20, {}, {}, 20);
    const auto onRequest = [](F) {
        return false;
    };
    table.add(kBingoDraw, onRequest, always, 20);
    table.add(kBingoSuperDraw, onRequest, always, 20);
    table.add(kBingoAppeal, onRequest, always, 20);
    return table;
}

StepTable ContentPlans::parade() {
    StepTable table;
    table.wait(10);
    return table;
}

StepTable ContentPlans::controllerCheck() {
    StepTable table;
    table.wait(10);
    table.wait(20);
    return table;
}

StepTable ContentPlans::program(int programId) {
    StepTable table;
    table.wait(programId);
    return table;
}

} // namespace Jovanta::Rehearsal
