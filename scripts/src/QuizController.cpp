/*
 * Answers the screen's questions about the plain quiz by forwarding each one to QuizRules with
 * QuizFlavour::Quiz where a flavour is needed. It holds no state and no rules, and mirrors
 * GroupQuizController method by method, so a new question usually belongs in both.
 */
#include "jovanta/scripts/QuizController.h"

#include "internal/QuizRules.h"

namespace View {

using Jovanta::Utility::internal::QuizFlavour;
using Jovanta::Utility::internal::QuizRules;

// Lines, both buttons and GetActivateOption must pass the same flavour to stay consistent with
// each other.
Jovanta::Utility::ContentsMessageList QuizController::GetQuizMessages(const Model& model,
                                                                      int progress) {
    return QuizRules::Messages(model, progress, QuizFlavour::Quiz);
}

Jovanta::Utility::ButtonInfo QuizController::GetNextButtonInfo(const Model& model, int progress) {
    return QuizRules::NextButton(model, progress, QuizFlavour::Quiz);
}

Jovanta::Utility::ButtonInfo QuizController::GetOptionButtonInfo(const Model& model, int progress) {
    return QuizRules::OptionButton(model, progress, QuizFlavour::Quiz);
}

Jovanta::Utility::StartCheck QuizController::CanStartContents(const Model& model) {
    return QuizRules::CanStartContents(model);
}

bool QuizController::StopUpdateContents(int progress) {
    return QuizRules::StopUpdateContents(progress);
}

// Needs the model as well as the code, whereas DoAdlibSelectInit works from the code alone.
bool QuizController::IsAdlibQuiz(const Model& model, int progress) {
    return QuizRules::IsAdlibQuiz(model, progress);
}

bool QuizController::DoAdlibSelectInit(int progress) {
    return QuizRules::DoAdlibSelectInit(progress);
}

bool QuizController::GetActivateOption(const Model& model, int progress) {
    return QuizRules::GetActivateOption(model, progress, QuizFlavour::Quiz);
}

// Takes neither a progress code nor a flavour, so the text stays the same through all steps.
std::string QuizController::GetPartyTypeMessage(const Model& model) {
    return QuizRules::GetPartyTypeMessage(model);
}

bool QuizController::existsRewardsImage(const Model& model) {
    return QuizRules::ExistsRewardsImage(model);
}

} // namespace View
