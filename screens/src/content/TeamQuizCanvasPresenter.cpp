/*
 * Runs the team quiz screen, where the messages, the option button and the next caption can each
 * come in pages. A walker for each of the three shows its pages, and the first two call
 * SwitchShownPage so that a late page still gets its second stage. SetContentMessage and
 * SetButtons start the walks, SecondStage activates what they have shown. At steps that show a
 * chosen button, a coroutine renews the controller list and walks the messages again.
 */
#include "jovanta/screens/content/TeamQuizCanvasPresenter.h"

#include "jovanta/platform/ResultAwaiter.h"
#include "jovanta/scripts/FixedPhrases.h"
#include "jovanta/scripts/TeamQuizController.h"

namespace Jovanta::Presenter {

using Server::Enum::ContentsStatus;
using Utility::Enum::AutoTransitionType;
using View::TeamQuizController;

// The walkers reach the screen through this and call back into it page by page. The one for the
// next caption has no switch callback, so its pages do not repeat the second stage.
TeamQuizCanvasPresenter::TeamQuizCanvasPresenter(ScreenTransition::GameViewManager& manager,
                                                 AdLibMarks& adLibMarks)
    : QuizTypeCanvasPresenter(
          manager, Server::Enum::ContentsType::TEAM_QUIZ, adLibMarks,
          [this](int progress) {
              return TeamQuizController::IsAdlibQuiz(CurrentFacts(), progress);
          },
          [](int progress) { return TeamQuizController::DoAdlibSelectInit(progress); }),
      m_messages(
          AutoTransitionType::CONTENTS_MESSAGE,
          [this](const Utility::ContentsMessage& line) { MessageLines().Show(line); },
          [this] { MessageLines().Clear(); }, Starter(true), [this] { SwitchShownPage(); }),
      // The button pages go on without resetting the button.
      m_options(
          AutoTransitionType::OPTION_BUTTON,
          [this](const Utility::ButtonInfo& info) { SetOptionContent(info); }, {}, Starter(true),
          [this] { SwitchShownPage(); }),
      m_nexts(
          AutoTransitionType::NEXT_BUTTON,
          [this](const Utility::ButtonInfo& info) { SetNextCaption(info); }, {}, Starter(true)) {
    RegisterPages(m_messages);
    RegisterPages(m_options);
    RegisterPages(m_nexts);
    OnLabel(kOptionLabel, [this] { OpenOptionTarget(); });
    OnLabel(kNextLabel, [this] { PressNext(); });
}

const ScreenTransition::ElementTable& TeamQuizCanvasPresenter::Elements() {
    // The table is made from constants alone, so one copy, built at the first call, serves every
    // instance.
    static const ScreenTransition::ElementTable table =
        QuizElements(ScreenTransition::ViewTitle::TeamQuiz);
    return table;
}

bool TeamQuizCanvasPresenter::SkipsRebuild(const Server::DataType::Contents& c) const {
    return TeamQuizController::StopUpdateContents(c.progress) || IsSecondStage(c.status) ||
           RepeatsPrevious(c);
}

void TeamQuizCanvasPresenter::SetContentMessage(const Utility::ContentsMessageList& lines) {
    m_messages.Walk(lines);
}

void TeamQuizCanvasPresenter::SetButtons(const Server::DataType::Contents& c) {
    // The step waits on its own while the rest of this method goes on, so the buttons are not held
    // up by the controller list.
    if (TeamQuizController::ShowsChosenButton(c.progress)) {
        StartListedStep(ShowChosenButton(c.progress));
    }
    m_options.Walk(Carried(TeamQuizController::GetOptionButtonInfo(CurrentFacts(), c.progress)));
    m_nexts.Walk(Carried(TeamQuizController::GetNextButtonInfo(CurrentFacts(), c.progress)));
    AdLib().OnRebuild(c.progress);
}

void TeamQuizCanvasPresenter::SecondStage(const Server::DataType::Contents& c) {
    MessageLines().ActivateMessage();
    ActivateButton(Carried(TeamQuizController::GetActivateOption(CurrentFacts(), c.progress)));
}

void TeamQuizCanvasPresenter::SwitchShownPage() {
    // A page that comes after the server already waits would otherwise miss the second stage,
    // which came while the page before it was shown.
    if (const auto c = CurrentContents(); c && IsSecondStage(c->status)) {
        SecondStage(*c);
    }
}

// Takes the progress by value and not the record, since a reference to the record could be stale
// once the coroutine resumes.
Platform::TimedStep TeamQuizCanvasPresenter::ShowChosenButton(int progress) {
    // The leader chose just before this step, and the lines were built from the controller list
    // held then; a refresh already on its way may have been asked for before the choice.
    co_await Platform::Until(
        [this] { return !moderatorModel.IsRefreshingControllers() && !moderatorModel.sendedApi; });
    co_await Platform::Await(moderatorModel.GetControllers());
    // The record is read again after the waits. If the quiz went from progress 5 to 6 meanwhile,
    // the step ends here and leaves the newer lines alone.
    const auto c = CurrentContents();
    if (!c || c->progress != progress) {
        co_return;
    }
    // Removes the lines built from the old list before the same step is walked again.
    MessageLines().Clear();
    m_messages.Walk(Carried(
        Utility::FixedPhrases::GetContentsMessages(CurrentFacts(), c->currentType, c->progress)));
    // The second stage may have come during the waits and reached only the rows just cleared, so
    // it is repeated for the new ones. The buttons were not rebuilt and need nothing.
    if (IsSecondStage(c->status)) {
        MessageLines().ActivateMessage();
    }
}

void TeamQuizCanvasPresenter::PressNext() {
    const auto c = CurrentContents();
    if (!c) {
        return;
    }
    if (c->status == ContentsStatus::WAIT_MODERATOR) {
        // The running coroutines are reset and the previous record is forgotten before the next
        // step is asked for, so neither is carried into it.
        ResetCoroutine();
        previousContents.reset();
        NextButton();
    } else if (c->status == ContentsStatus::DONE && c->progress == kEndingProgress) {
        OpenQuitConfirmModal();
    }
}

void TeamQuizCanvasPresenter::EndContent() {
    const auto c = CurrentContents();
    // The same test as in PressNext marks the normal end; a missing record counts as a broken-off
    // quiz.
    if (c && c->progress == kEndingProgress && c->status == ContentsStatus::DONE) {
        QuitContents(0);
    } else {
        KillContents();
    }
}

} // namespace Jovanta::Presenter
