/*
 * Answers the group quiz's script questions by forwarding each to QuizRules, the rules it shares
 * with the single-player quiz. Lines, buttons and the option check pass QuizFlavour::Group, which
 * selects the group variant; the other calls pass no flavour and so answer just as QuizController
 * does. No state is held here.
 */
#include "jovanta/scripts/GroupQuizController.h"

#include "internal/QuizRules.h"

namespace View {

using Jovanta::Utility::internal::QuizFlavour;
using Jovanta::Utility::internal::QuizRules;

Jovanta::Utility::ContentsMessageList GroupQuizController::GetQuizMessages(const Facts& facts,
                                                                           int progress) {
    return QuizRules::Messages(facts, progress, QuizFlavour::Group);
}

Jovanta::Utility::ButtonInfo GroupQuizController::GetNextButtonInfo(const Facts& facts,
                                                                    int progress) {
    return QuizRules::NextButton(facts, progress, QuizFlavour::Group);
}

Jovanta::Utility::ButtonInfo GroupQuizController::GetOptionButtonInfo(const Facts& facts,
                                                                      int progress) {
    return QuizRules::OptionButton(facts, progress, QuizFlavour::Group);
}

// A start rule meant for groups alone would need the flavour passed down, as QuizRules cannot tell
// the two quizzes apart here.
Jovanta::Utility::StartCheck GroupQuizController::CanStartContents(const Facts& facts) {
    return QuizRules::CanStartContents(facts);
}

bool GroupQuizController::StopUpdateContents(int progress) {
    return QuizRules::StopUpdateContents(progress);
}

bool GroupQuizController::IsAdlibQuiz(const Facts& facts, int progress) {
    return QuizRules::IsAdlibQuiz(facts, progress);
}

bool GroupQuizController::DoAdlibSelectInit(int progress) {
    return QuizRules::DoAdlibSelectInit(progress);
}

// Must use the same flavour as GetOptionButtonInfo(), or the check would be made for the other
// quiz's button.
bool GroupQuizController::GetActivateOption(const Facts& facts, int progress) {
    return QuizRules::GetActivateOption(facts, progress, QuizFlavour::Group);
}

std::string GroupQuizController::GetPartyTypeMessage(const Facts& facts) {
    return QuizRules::GetPartyTypeMessage(facts);
}

bool GroupQuizController::existsRewardsImage(const Facts& facts) {
    return QuizRules::ExistsRewardsImage(facts);
}

} // namespace View
