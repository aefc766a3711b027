/*
 * Splits progress numbers into a question or team number and a phase or step, and joins them
 * again. The ranges of the quiz and team building codes overlap, so the caller must know which
 * content is running before choosing a decoder.
 */
#include "jovanta/scripts/ProgressCode.h"

namespace Jovanta::Utility {

namespace {

constexpr int kRepeatedHitsBase = 100000;

} // namespace

// 1250 gives question 12, phase 50; the range allows questions 1 to 49.
std::optional<ProgressCode::Question> ProgressCode::QuizQuestion(int progress) {
    if (progress < 100 || progress > 4999) {
        return std::nullopt;
    }
    return Question{progress / 100, progress % 100};
}

std::optional<ProgressCode::Question> ProgressCode::TeamQuizQuestion(int progress) {
    if (progress < 1000 || progress > 99999) {
        return std::nullopt;
    }
    return Question{progress / 1000, progress % 1000};
}

// 103162 gives question 3, phase 162.
std::optional<ProgressCode::Question> ProgressCode::RepeatedHitsQuestion(int progress) {
    if (progress < kRepeatedHitsBase || progress > 198999) {
        return std::nullopt;
    }
    return Question{(progress % kRepeatedHitsBase) / 1000, progress % 1000};
}

// The two ranges do not meet, so at most one decoder answers.
std::optional<ProgressCode::Question> ProgressCode::AnyTeamQuizQuestion(int progress) {
    if (auto question = TeamQuizQuestion(progress)) {
        return question;
    }
    return RepeatedHitsQuestion(progress);
}

std::optional<ProgressCode::TeamBuilding> ProgressCode::TeamBuildingStep(int progress) {
    if (progress < 100 || progress > 699) {
        return std::nullopt;
    }
    return TeamBuilding{progress / 100, progress % 100};
}

// Nothing is range-checked: a phase above 99 runs into the number, so question 3 with phase 162
// becomes 462 and reads back as 4 and 62.
int ProgressCode::QuizQuestionCode(Question question) {
    return 100 * question.number + question.phase;
}

int ProgressCode::TeamQuizQuestionCode(Question question) {
    return 1000 * question.number + question.phase;
}

int ProgressCode::RepeatedHitsQuestionCode(Question question) {
    return kRepeatedHitsBase + 1000 * question.number + question.phase;
}

int ProgressCode::TeamBuildingCode(TeamBuilding team) {
    return 100 * team.teamNumber + team.step;
}

} // namespace Jovanta::Utility
