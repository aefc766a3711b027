#pragma once

#include <set>
#include <vector>

namespace Jovanta::Rehearsal {

/// What one question contributes to the choice of the next step.
struct QuestionFacts {
    bool normal = true;    ///< kind is NORMAL (has no multiplier step)
    bool featured = false; ///< a featured guest is set
    bool last = false;     ///< marked as the last question: the results follow it
};

/// A snapshot of the store data the progression looks at when it picks the next step. The engine
/// fills it afresh before every move, so edits made while a content runs take effect at once.
struct ProgressFacts {
    std::vector<QuestionFacts> questions;
    bool showRewards = false;
    int rewardCount = 0;
    bool batsuGame = false;
    bool repeatedHits = false;
    /// Entries of the individual ranking display (interim ranking, results page).
    int rankingEntries = 0;
    /// Ranked places the awards can announce (guests, groups or teams by content).
    int awardEntries = 0;
    /// Questions (1-based) with at least one correct answer.
    std::set<int> correctQuestions;
    /// Attending team leaders of the team quiz.
    int teamCount = 0;
    /// The team that won the right to answer chose a button in time.
    bool respondentChose = true;
    /// That choice was the correct answer.
    bool respondentRight = true;
    /// Count show: at least one guest pressed at the last count.
    bool someoneCounted = false;

    int questionCount() const { return static_cast<int>(questions.size()); }
    const QuestionFacts& question(int number) const;
    /// Question `number` is played: no earlier question is marked as the last one.
    bool asked(int number) const;
};

} // namespace Jovanta::Rehearsal
