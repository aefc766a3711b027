/*
 * Answers what the quiz and group quiz scripts ask about a step. The message and button calls
 * bundle the model facts, progress and flavour into a fresh QuizFacts and let QuizScript look up
 * its tables. The start, reward and ad-lib checks read the model facts or the progress code
 * directly. No state is kept here between calls.
 */
#include "internal/QuizRules.h"

#include "internal/QuizScript.h"

namespace Jovanta::Utility::internal {

ContentsMessageList QuizRules::Messages(const Model::ModelFacts& facts, int progress,
                                        QuizFlavour flavour) {
    return QuizScript::Messages(QuizFacts(facts, progress, flavour));
}

ButtonInfo QuizRules::NextButton(const Model::ModelFacts& facts, int progress,
                                 QuizFlavour flavour) {
    return QuizScript::NextButton(QuizFacts(facts, progress, flavour));
}

ButtonInfo QuizRules::OptionButton(const Model::ModelFacts& facts, int progress,
                                   QuizFlavour flavour) {
    return QuizScript::OptionButton(QuizFacts(facts, progress, flavour));
}

StartCheck QuizRules::CanStartContents(const Model::ModelFacts& facts) {
    // The wire keeps no difference between an absent and an empty question list, and an empty
    // one cannot be played either.
    const auto quiz = facts.GetQuiz();
    // The error code is passed in both cases, so the flag decides.
    return {quiz && !quiz->questions.empty(), ScriptErrorCodes::MO_10012};
}

bool QuizRules::StopUpdateContents(int progress) {
    // The script tables give 10115 the same rows as 10110; this check tells them apart.
    return progress == 10115;
}

bool QuizRules::IsAdlibQuiz(const Model::ModelFacts& facts, int progress) {
    const auto code = ProgressCode::QuizQuestion(progress);
    if (!code || code->phase != 6) {
        return false;
    }
    const auto question = facts.GetQuestion(code->number);
    return question && question->answer == Jovanta::Server::Enum::Button::ADLIB;
}

bool QuizRules::DoAdlibSelectInit(int progress) {
    const auto code = ProgressCode::QuizQuestion(progress);
    return !code || code->phase != 6;
}

bool QuizRules::GetActivateOption(const Model::ModelFacts& facts, int progress,
                                  QuizFlavour flavour) {
    // Asks the picked button itself so that the two cannot disagree: a group quiz at 10019 without
    // rewards picks OptionOff and gives false.
    return OptionButton(facts, progress, flavour).activateTiming() != Enum::ActivateTiming::DISABLE;
}

std::string QuizRules::GetPartyTypeMessage(const Model::ModelFacts& facts) {
    return QuizFacts(facts, 0, QuizFlavour::Quiz).PartyTypeMessage();
}

bool QuizRules::ExistsRewardsImage(const Model::ModelFacts& facts) {
    const auto quiz = facts.GetQuiz();
    return quiz && !quiz->rewards.empty();
}

} // namespace Jovanta::Utility::internal
