#pragma once

#include "jovanta/scripts/ButtonInfo.h"
#include "jovanta/scripts/ContentsMessage.h"
#include "jovanta/scripts/ScriptErrorCodes.h"

#include <string>

namespace Jovanta::Model {
class ModelFacts;
}

namespace View {

/// The script of the all-guest quiz (`QUIZ`). Stateless: every call reads the facts it is given.
class QuizController {
public:
    using Facts = Jovanta::Model::ModelFacts;

    /// The lines of `progress`; empty for a code the quiz does not know.
    static Jovanta::Utility::ContentsMessageList GetQuizMessages(const Facts& facts, int progress);
    static Jovanta::Utility::ButtonInfo GetNextButtonInfo(const Facts& facts, int progress);
    static Jovanta::Utility::ButtonInfo GetOptionButtonInfo(const Facts& facts, int progress);
    /// May start when the current party's quiz has questions; else MO_10012.
    static Jovanta::Utility::StartCheck CanStartContents(const Facts& facts);
    /// True where the presenter keeps the previous step's display (10115).
    static bool StopUpdateContents(int progress);
    /// True at the step before the answer of a question without a fixed answer.
    static bool IsAdlibQuiz(const Facts& facts, int progress);
    /// False only at the ad-lib step itself, where the chosen answer must be remembered.
    static bool DoAdlibSelectInit(int progress);
    /// Whether the option button may become usable once the screen has played the step.
    static bool GetActivateOption(const Facts& facts, int progress);
    /// "新郎新婦のお二人に" at a wedding, else "今のお気持ちを".
    static std::string GetPartyTypeMessage(const Facts& facts);
    /// Whether the quiz has prize pictures.
    static bool existsRewardsImage(const Facts& facts);
};

} // namespace View
