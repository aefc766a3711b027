/*
 * Translates a party's configuration into the input for running a content. `forContent` picks the
 * step table for the content type, and `configurationFacts` condenses the quiz settings into plain
 * flags and counts. Both only read the party data.
 */
#include "internal/ContentPlans.h"
#include "internal/StoreState.h"

namespace Jovanta::Rehearsal {

std::optional<StepTable> ContentPlans::forContent(const PartyData& data, Enum::ContentsType type,
                                                  int progress) {
    using Type = Enum::ContentsType;
    const auto& config = data.config;
    const int quizQuestions = static_cast<int>(config.quiz.questions.size());
    const int teamQuestions = static_cast<int>(config.teamQuiz.questions.size());
    switch (type) {
    case Type::QUIZ:
        return quiz(quizQuestions, false);
    // The group quiz shares the quiz's questions and differs only in the flag.
    case Type::GROUP_QUIZ:
        return quiz(quizQuestions, true);
    case Type::TEAM_QUIZ:
        return teamQuiz(teamQuestions, config.teamQuiz.repeatedHits);
    case Type::COUNT_SHOW:
        return countShow();
    case Type::BINGO:
        return bingo();
    case Type::PARADE:
        return parade();
    case Type::CONTROLLER_CHECK:
        return controllerCheck();
    case Type::PROGRAM:
        // Programme lines count from 1 here, so without a positive progress there is no plan.
        if (progress <= 0) {
            return std::nullopt;
        }
        return program(progress);
    default:
        return std::nullopt;
    }
}

ProgressFacts ContentPlans::configurationFacts(const PartyData& data, Enum::ContentsType type) {
    ProgressFacts f;
    // Every type other than TEAM_QUIZ reads the plain quiz settings.
    const bool team = type == Enum::ContentsType::TEAM_QUIZ;
    const auto& quiz = data.config.quiz;
    const auto& teamQuiz = data.config.teamQuiz;
    for (const auto& question : team ? teamQuiz.questions : quiz.questions) {
        // A NORMAL last question without a featured guest gives true, false, true.
        f.questions.push_back(QuestionFacts{question.kind == Enum::QuestionType::NORMAL,
                                            question.featuredGuestId > 0, question.lastQuestion});
    }
    f.showRewards = team ? teamQuiz.showRewards : quiz.showRewards;
    f.rewardCount = static_cast<int>(team ? teamQuiz.rewards.size() : quiz.rewards.size());
    f.batsuGame = team ? teamQuiz.batsuGame : quiz.batsuGame;
    // Taken from the team quiz for every type, as no plain quiz value is read for it.
    f.repeatedHits = teamQuiz.repeatedHits;
    f.teamCount = static_cast<int>(StoreState::teamColours(data).size());
    return f;
}

} // namespace Jovanta::Rehearsal
