/*
 * Sets up the quiz by passing its content type, canvas, script functions, ending step and ad-lib
 * flag to QuizStyleCanvasPresenter, which holds the logic.
 */
#include "jovanta/screens/content/QuizCanvasPresenter.h"

#include "jovanta/scripts/QuizController.h"

namespace Jovanta::Presenter {

namespace {

// Entries go by position and must follow the order of Script. The last one is an address, so the
// flag itself is shared.
const QuizStyleCanvasPresenter::Script kScript{
    Server::Enum::ContentsType::QUIZ,          ScreenTransition::ViewTitle::Quiz,
    &View::QuizController::GetNextButtonInfo,  &View::QuizController::GetOptionButtonInfo,
    &View::QuizController::StopUpdateContents, &View::QuizController::IsAdlibQuiz,
    &View::QuizController::DoAdlibSelectInit,  &View::QuizController::GetActivateOption,
    QuizCanvasPresenter::kEndingProgress,      &AdLibModalOpened::quiz,
};

} // namespace

QuizCanvasPresenter::QuizCanvasPresenter(ScreenTransition::GameViewManager& manager)
    : QuizStyleCanvasPresenter(manager, kScript) {}

const ScreenTransition::ElementTable& QuizCanvasPresenter::Elements() {
    static const ScreenTransition::ElementTable table = QuizElements(kScript.canvas);
    return table;
}

} // namespace Jovanta::Presenter
