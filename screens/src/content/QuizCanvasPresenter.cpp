/*
 * Fits the quiz to the shared quiz-style screen: the presenter passes its base a constant script
 * table, and that base calls the quiz controller's functions through it. The view title in the
 * table also selects the screen elements.
 */
#include "jovanta/screens/content/QuizCanvasPresenter.h"

#include "jovanta/scripts/QuizController.h"

namespace Jovanta::Presenter {

namespace {

// The function entries all come from QuizController; mixing in another controller's would combine
// steps of different scripts under one progress.
const QuizStyleCanvasPresenter::Script kScript{
    .contentsType = Server::Enum::ContentsType::QUIZ,
    .canvas = ScreenTransition::ViewTitle::Quiz,
    .GetNextButtonInfo = &View::QuizController::GetNextButtonInfo,
    .GetOptionButtonInfo = &View::QuizController::GetOptionButtonInfo,
    .StopUpdateContents = &View::QuizController::StopUpdateContents,
    .IsAdlibQuiz = &View::QuizController::IsAdlibQuiz,
    .DoAdlibSelectInit = &View::QuizController::DoAdlibSelectInit,
    .GetActivateOption = &View::QuizController::GetActivateOption,
    .endingProgress = QuizCanvasPresenter::kEndingProgress,
};

} // namespace

QuizCanvasPresenter::QuizCanvasPresenter(ScreenTransition::GameViewManager& manager,
                                         AdLibMarks& adLibMarks)
    : QuizStyleCanvasPresenter(manager, kScript, adLibMarks) {}

const ScreenTransition::ElementTable& QuizCanvasPresenter::Elements() {
    // Initialised once, so the returned reference stays valid for later callers.
    static const ScreenTransition::ElementTable table = QuizElements(kScript.canvas);
    return table;
}

} // namespace Jovanta::Presenter
