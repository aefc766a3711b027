/*
 * Drives a quiz screen whose texts and rules come from one script object. Each hook passes the
 * progress of a contents record, mostly together with the current facts, to the script and hands
 * the answer to the buttons and labels of the base class. PressNext goes on only while the server
 * waits for the moderator, and at the script's ending step it opens the quit question instead.
 */
#include "jovanta/screens/content/QuizStyleCanvasPresenter.h"

namespace Jovanta::Presenter {

using Server::Enum::ContentsStatus;

// The base is built before m_script, so it gets contentsType from the parameter. The lambdas read
// m_script through this and must not run until it is set.
QuizStyleCanvasPresenter::QuizStyleCanvasPresenter(ScreenTransition::GameViewManager& manager,
                                                   const Script& script, AdLibMarks& adLibMarks)
    : QuizTypeCanvasPresenter(
          manager, script.contentsType, adLibMarks,
          [this](int progress) { return m_script.IsAdlibQuiz(CurrentFacts(), progress); },
          [this](int progress) { return m_script.DoAdlibSelectInit(progress); }),
      m_script(script) {
    OnLabel(kOptionLabel, [this] { OpenOptionTarget(); });
    OnLabel(kNextLabel, [this] { PressNext(); });
}

ContentCanvasPresenter::Flow
QuizStyleCanvasPresenter::EveryRecord(const Server::DataType::Contents& c, bool) {
    // Also at a step that is not rebuilt, such as the closing code after the last question.
    SetOptionContent(m_script.GetOptionButtonInfo(CurrentFacts(), c.progress));
    return Flow::Continue;
}

bool QuizStyleCanvasPresenter::SkipsRebuild(const Server::DataType::Contents& c) const {
    return m_script.StopUpdateContents(c.progress) || IsSecondStage(c.status) || RepeatsPrevious(c);
}

void QuizStyleCanvasPresenter::SetContentMessage(const Utility::ContentsMessageList& lines) {
    for (const auto& item : lines) {
        // Only plain messages are shown; another kind of item in the list is passed over.
        if (const auto* line = std::get_if<Utility::ContentsMessage>(&item)) {
            MessageLines().Show(*line);
        }
    }
}

void QuizStyleCanvasPresenter::SetButtons(const Server::DataType::Contents& c) {
    SetNextCaption(m_script.GetNextButtonInfo(CurrentFacts(), c.progress));
    AdLib().OnRebuild(c.progress);
}

void QuizStyleCanvasPresenter::SecondStage(const Server::DataType::Contents& c) {
    MessageLines().ActivateMessage();
    ActivateButton(m_script.GetActivateOption(CurrentFacts(), c.progress));
}

void QuizStyleCanvasPresenter::PressNext() {
    // The guard comes first, so a press it refuses neither goes on nor opens the quit question.
    if (!Guard().Accept(kNextGuardSeconds)) {
        return;
    }
    const auto c = CurrentContents();
    if (!c) {
        return;
    }
    if (c->status == ContentsStatus::WAIT_MODERATOR) {
        previousContents.reset();
        NextButton();
    } else if (c->status == ContentsStatus::DONE && c->progress == m_script.endingProgress) {
        OpenQuitConfirmModal();
    }
}

void QuizStyleCanvasPresenter::EndContent() {
    const auto c = CurrentContents();
    // Only a finished last step is a normal end. An earlier step, an unfinished last step or a
    // missing record leads to KillContents.
    if (c && c->progress == m_script.endingProgress && c->status == ContentsStatus::DONE) {
        QuitContents(std::nullopt);
    } else {
        KillContents();
    }
}

} // namespace Jovanta::Presenter
