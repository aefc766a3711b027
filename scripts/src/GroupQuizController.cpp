/*
 * Answers the screen's questions about the group quiz by forwarding each one to QuizRules, which
 * it shares with QuizController. Where the answer may differ between the two quizzes, the call
 * carries QuizFlavour::Group. The class adds no logic of its own, so a rule changed in QuizRules
 * reaches both quizzes.
 */
#include "jovanta/scripts/GroupQuizController.h"

#include "internal/QuizRules.h"

namespace View {

using Jovanta::Utility::internal::QuizFlavour;
using Jovanta::Utility::internal::QuizRules;

// The flavour has to stay the same here, in both button methods and in GetActivateOption, or lines
// and buttons would follow different quizzes.
Jovanta::Utility::ContentsMessageList GroupQuizController::GetQuizMessages(const Model& model,
                                                                           int progress) {
    return QuizRules::Messages(model, progress, QuizFlavour::Group);
}

Jovanta::Utility::ButtonInfo GroupQuizController::GetNextButtonInfo(const Model& model,
                                                                    int progress) {
    return QuizRules::NextButton(model, progress, QuizFlavour::Group);
}

Jovanta::Utility::ButtonInfo GroupQuizController::GetOptionButtonInfo(const Model& model,
                                                                      int progress) {
    return QuizRules::OptionButton(model, progress, QuizFlavour::Group);
}

// No flavour is passed, so the start condition is the same as for the plain quiz.
Jovanta::Utility::StartCheck GroupQuizController::CanStartContents(const Model& model) {
    return QuizRules::CanStartContents(model);
}

// Decided by the progress code alone; the model plays no part.
bool GroupQuizController::StopUpdateContents(int progress) {
    return QuizRules::StopUpdateContents(progress);
}

bool GroupQuizController::IsAdlibQuiz(const Model& model, int progress) {
    return QuizRules::IsAdlibQuiz(model, progress);
}

bool GroupQuizController::DoAdlibSelectInit(int progress) {
    return QuizRules::DoAdlibSelectInit(progress);
}

bool GroupQuizController::GetActivateOption(const Model& model, int progress) {
    return QuizRules::GetActivateOption(model, progress, QuizFlavour::Group);
}

std::string GroupQuizController::GetPartyTypeMessage(const Model& model) {
    return QuizRules::GetPartyTypeMessage(model);
}

bool GroupQuizController::existsRewardsImage(const Model& model) {
    return QuizRules::ExistsRewardsImage(model);
}

} // namespace View
