/*
 * Answers the quiz's script questions by forwarding each to QuizRules, with QuizFlavour::Quiz
 * wherever the rules tell the quiz from the group quiz. It keeps no state, so every answer follows
 * from the arguments.
 */
#include "jovanta/scripts/QuizController.h"

#include "internal/QuizRules.h"

namespace View {

using Jovanta::Utility::internal::QuizFlavour;
using Jovanta::Utility::internal::QuizRules;

Jovanta::Utility::ContentsMessageList QuizController::GetQuizMessages(const Facts& facts,
                                                                      int progress) {
    return QuizRules::Messages(facts, progress, QuizFlavour::Quiz);
}

Jovanta::Utility::ButtonInfo QuizController::GetNextButtonInfo(const Facts& facts, int progress) {
    return QuizRules::NextButton(facts, progress, QuizFlavour::Quiz);
}

Jovanta::Utility::ButtonInfo QuizController::GetOptionButtonInfo(const Facts& facts, int progress) {
    return QuizRules::OptionButton(facts, progress, QuizFlavour::Quiz);
}

// Shared with the group quiz without a flavour, so a change to the rule in QuizRules reaches both
// contents.
Jovanta::Utility::StartCheck QuizController::CanStartContents(const Facts& facts) {
    return QuizRules::CanStartContents(facts);
}

bool QuizController::StopUpdateContents(int progress) {
    return QuizRules::StopUpdateContents(progress);
}

bool QuizController::IsAdlibQuiz(const Facts& facts, int progress) {
    return QuizRules::IsAdlibQuiz(facts, progress);
}

bool QuizController::DoAdlibSelectInit(int progress) {
    return QuizRules::DoAdlibSelectInit(progress);
}

// Takes the flavour because the option button itself is chosen by flavour; both must name the same
// one to agree.
bool QuizController::GetActivateOption(const Facts& facts, int progress) {
    return QuizRules::GetActivateOption(facts, progress, QuizFlavour::Quiz);
}

std::string QuizController::GetPartyTypeMessage(const Facts& facts) {
    return QuizRules::GetPartyTypeMessage(facts);
}

bool QuizController::existsRewardsImage(const Facts& facts) {
    return QuizRules::ExistsRewardsImage(facts);
}

} // namespace View
