/*
 * Fits the group quiz to the shared quiz-style screen by handing its base one constant table of
 * content type, view title, script functions and ending progress. The element table is built from
 * the same view title.
 */
#include "jovanta/screens/content/GroupQuizCanvasPresenter.h"

#include "jovanta/scripts/GroupQuizController.h"

namespace Jovanta::Presenter {

namespace {

// The initialisers must keep the order in which Script declares its fields. The table has static
// storage, so it outlives any presenter constructed with it.
const QuizStyleCanvasPresenter::Script kScript{
    .contentsType = Server::Enum::ContentsType::GROUP_QUIZ,
    .canvas = ScreenTransition::ViewTitle::GroupQuiz,
    .GetNextButtonInfo = &View::GroupQuizController::GetNextButtonInfo,
    .GetOptionButtonInfo = &View::GroupQuizController::GetOptionButtonInfo,
    .StopUpdateContents = &View::GroupQuizController::StopUpdateContents,
    .IsAdlibQuiz = &View::GroupQuizController::IsAdlibQuiz,
    .DoAdlibSelectInit = &View::GroupQuizController::DoAdlibSelectInit,
    .GetActivateOption = &View::GroupQuizController::GetActivateOption,
    .endingProgress = GroupQuizCanvasPresenter::kEndingProgress,
};

} // namespace

GroupQuizCanvasPresenter::GroupQuizCanvasPresenter(ScreenTransition::GameViewManager& manager,
                                                   AdLibMarks& adLibMarks)
    : QuizStyleCanvasPresenter(manager, kScript, adLibMarks) {}

const ScreenTransition::ElementTable& GroupQuizCanvasPresenter::Elements() {
    // Built on the first call and shared by later ones.
    static const ScreenTransition::ElementTable table = QuizElements(kScript.canvas);
    return table;
}

} // namespace Jovanta::Presenter
