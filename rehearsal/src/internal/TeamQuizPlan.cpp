#include "internal/ContentPlans.h"

namespace Jovanta::Rehearsal {
namespace {

using F = const ProgressFacts&;

bool always(F) {
    return true;
}

constexpr int kMaxTeams = 6;
constexpr int kRepeatedHitsBase = 100000;

void addNormalQuestion(StepTable& table, int q) {
    const int base = 1000 * q;
    // The challengers are drawn while the announcement plays; 11 and 12 keep its display.
    table.automatic(base + 0);
    table.automatic(base + 11);
    table.wait(base + 12);
    table.wait(base + 20);
    table.wait(base + 30);
    table.automatic(base + 40);
    table.automatic(base + 50);
    table.wait(base + 60);
    table.wait(base + 70);
    table.automatic(base + 80);
    table.wait(base + 90);
    table.wait(base + 100);
}

void addRepeatedHitsQuestion(StepTable& table, int q) {
    const int base = kRepeatedHitsBase + 1000 * q;
    table.wait(base + 100);
    table.wait(base + 110);
    table.wait(base + 120);
    table.wait(base + 130);
    table.automatic(base + 140);
    table.wait(base + 150);
    table.automatic(base + 160);
    table.add(base + 162, [](F f) { return f.respondentChose; });
    // Time ran out before the leader chose: mash again.
    table.add(
        base + 164, [](F f) { return !f.respondentChose; }, {}, base + 140);
    table.add(base + 166, [](F f) { return f.respondentChose; });
    // A wrong choice: that team sits out and the mashing starts again.
    table.add(
        base + 170, [](F f) { return !f.respondentRight; }, {}, base + 140);
    table.wait(base + 210);
    table.wait(base + 230);
}

} // namespace

StepTable ContentPlans::teamQuiz(int questionCount, bool repeatedHits) {
    StepTable table;
    table.wait(10);
    table.wait(20);
    table.wait(30);
    for (int t = 1; t <= kMaxTeams; ++t) {
        const auto present = [t](F f) {
            return t <= f.teamCount;
        };
        // Step 1 keeps the display of step 0: the leader is shown, then the moderator speaks.
        table.add(100 * t + 0, present, always);
        table.add(100 * t + 1, present);
        table.add(100 * t + 2, present);
    }
    table.wait(900);
    table.add(910, [](F f) { return f.showRewards; });
    table.add(920, [](F f) { return f.showRewards && f.rewardCount >= 1; });
    table.add(923, [](F f) { return f.showRewards && f.rewardCount >= 2; });
    table.add(926, [](F f) { return f.showRewards && f.rewardCount >= 3; });
    table.add(930, [](F f) { return f.batsuGame; });
    table.wait(935);
    table.wait(940);
    const int middle = (questionCount + questionCount % 2) / 2;
    for (int q = 1; q <= questionCount; ++q) {
        if (repeatedHits && q == middle) {
            addRepeatedHitsQuestion(table, q);
        } else {
            addNormalQuestion(table, q);
        }
    }
    table.wait(199000);
    table.wait(200000);
    table.add(200003, [](F f) { return f.awardEntries >= 6; });
    table.add(200006, [](F f) { return f.awardEntries >= 5; });
    table.add(200010, [](F f) { return f.awardEntries >= 4; });
    table.add(200015, [](F f) { return f.awardEntries >= 3; });
    table.wait(200020);
    table.add(200030, [](F f) { return f.batsuGame; });
    table.add(200040, [](F f) { return f.batsuGame; });
    table.wait(200050);
    return table;
}

} // namespace Jovanta::Rehearsal
