/*
 * Connects the operations of the quiz and the group quiz to the facts and the script tables. Line
 * and button queries take fresh QuizFacts and hand them to QuizScript, so nothing is remembered
 * between steps. The start, ADLIB and reward queries work from the model or the progress code
 * directly.
 */
#include "internal/QuizRules.h"

#include "internal/QuizScript.h"
#include "jovanta/model/ModeratorModel.h"

namespace Jovanta::Utility::internal {

ContentsMessageList QuizRules::Messages(const Model::ModeratorModel& model, int progress,
                                        QuizFlavour flavour) {
    return QuizScript::Messages(QuizFacts(model, progress, flavour));
}

ButtonInfo QuizRules::NextButton(const Model::ModeratorModel& model, int progress,
                                 QuizFlavour flavour) {
    return QuizScript::NextButton(QuizFacts(model, progress, flavour));
}

ButtonInfo QuizRules::OptionButton(const Model::ModeratorModel& model, int progress,
                                   QuizFlavour flavour) {
    return QuizScript::OptionButton(QuizFacts(model, progress, flavour));
}

StartCheck QuizRules::CanStartContents(const Model::ModeratorModel& model) {
    // The wire keeps no difference between an absent and an empty question list, and an empty
    // one cannot be played either.
    const auto quiz = model.GetQuiz();
    // The error code is set even when the flag is true, so read the flag first.
    return {quiz && !quiz->questions.empty(), ScriptErrorCodes::MO_10012};
}

bool QuizRules::StopUpdateContents(int progress) {
    return progress == 10115;
}

bool QuizRules::IsAdlibQuiz(const Model::ModeratorModel& model, int progress) {
    const auto code = ProgressCode::QuizQuestion(progress);
    if (!code || code->phase != 6) {
        return false;
    }
    const auto question = model.GetQuestion(code->number);
    return question && question->answer == Jovanta::Server::Enum::Button::ADLIB;
}

bool QuizRules::DoAdlibSelectInit(int progress) {
    const auto code = ProgressCode::QuizQuestion(progress);
    // Does not look at the question: phase 6 gives false even when the answer is fixed, and
    // progress outside the question codes gives true.
    return !code || code->phase != 6;
}

bool QuizRules::GetActivateOption(const Model::ModeratorModel& model, int progress,
                                  QuizFlavour flavour) {
    return OptionButton(model, progress, flavour).activateTiming() != Enum::ActivateTiming::DISABLE;
}

std::string QuizRules::GetPartyTypeMessage(const Model::ModeratorModel& model) {
    // The phrase depends on the party alone, so the progress 0 and the flavour passed here have no
    // effect on it.
    return QuizFacts(model, 0, QuizFlavour::Quiz).PartyTypeMessage();
}

bool QuizRules::ExistsRewardsImage(const Model::ModeratorModel& model) {
    const auto quiz = model.GetQuiz();
    return quiz && !quiz->rewards.empty();
}

} // namespace Jovanta::Utility::internal
