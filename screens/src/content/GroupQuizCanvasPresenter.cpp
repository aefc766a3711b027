/*
 * Sets up the group quiz by handing QuizStyleCanvasPresenter a table of its content type, canvas,
 * script functions, ending step and ad-lib flag; the base class does the rest.
 */
#include "jovanta/screens/content/GroupQuizCanvasPresenter.h"

#include "jovanta/scripts/GroupQuizController.h"

namespace Jovanta::Presenter {

namespace {

// Entries go by position, so their order must match Script.
const QuizStyleCanvasPresenter::Script kScript{
    Server::Enum::ContentsType::GROUP_QUIZ,         ScreenTransition::ViewTitle::GroupQuiz,
    &View::GroupQuizController::GetNextButtonInfo,  &View::GroupQuizController::GetOptionButtonInfo,
    &View::GroupQuizController::StopUpdateContents, &View::GroupQuizController::IsAdlibQuiz,
    &View::GroupQuizController::DoAdlibSelectInit,  &View::GroupQuizController::GetActivateOption,
    GroupQuizCanvasPresenter::kEndingProgress,      &AdLibModalOpened::groupQuiz,
};

} // namespace

GroupQuizCanvasPresenter::GroupQuizCanvasPresenter(ScreenTransition::GameViewManager& manager)
    : QuizStyleCanvasPresenter(manager, kScript) {}

const ScreenTransition::ElementTable& GroupQuizCanvasPresenter::Elements() {
    // Built on the first call and kept, so the returned reference stays valid.
    static const ScreenTransition::ElementTable table = QuizElements(kScript.canvas);
    return table;
}

} // namespace Jovanta::Presenter
