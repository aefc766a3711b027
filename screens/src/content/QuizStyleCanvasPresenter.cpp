/*
 * Carries the logic of quiz screens that differ only in their Script table. ResetContent lights
 * lines and buttons at the second stage and rebuilds the screen when a new step begins. PressNext
 * moves the quiz on or, at the finished ending step, opens the quit dialog, whose confirmation
 * calls EndContent.
 */
#include "jovanta/screens/content/QuizStyleCanvasPresenter.h"

#include "jovanta/scripts/FixedPhrases.h"

namespace Jovanta::Presenter {

using Server::Enum::ContentsStatus;

// The two lambdas read m_script, which is set only after the base class is constructed, so the
// base may store them but not call them in its constructor.
QuizStyleCanvasPresenter::QuizStyleCanvasPresenter(ScreenTransition::GameViewManager& manager,
                                                   const Script& script)
    : QuizTypeCanvasPresenter(
          manager, script.contentsType, *script.adLibModalOpened,
          [this](int progress) { return m_script.IsAdlibQuiz(moderatorModel, progress); },
          [this](int progress) { return m_script.DoAdlibSelectInit(progress); }),
      m_script(script) {
    OnLabel(kOptionLabel, [this] { OpenOptionTarget(); });
    OnLabel(kNextLabel, [this] { PressNext(); });
}

void QuizStyleCanvasPresenter::ResetContent(bool firstResetContent) {
    const auto c = CurrentContents();
    if (!c) {
        return;
    }
    if (IsSecondStage(c->status)) {
        MessageLines().ActivateMessage();
        ActivateButton(m_script.GetActivateOption(moderatorModel, c->progress));
    }
    SetOptionContent(m_script.GetOptionButtonInfo(moderatorModel, c->progress));
    // After the first build a second-stage status never rebuilds; the lighting above was all it
    // needed.
    if (!firstResetContent && (m_script.StopUpdateContents(c->progress) ||
                               IsSecondStage(c->status) || RepeatsPrevious(*c))) {
        checkContentsInfo = false;
        return;
    }
    InitContent();
    for (const auto& item :
         Utility::FixedPhrases::GetContentsMessages(moderatorModel, c->currentType, c->progress)) {
        if (const auto* line = std::get_if<Utility::ContentsMessage>(&item)) {
            MessageLines().Show(*line);
        }
    }
    SetNextCaption(m_script.GetNextButtonInfo(moderatorModel, c->progress));
    AdLib().OnRebuild(c->progress);
    previousContents = c;
    // InitContent took the lighting away, so a first build that lands in the second stage restores
    // it.
    if (IsSecondStage(c->status)) {
        MessageLines().ActivateMessage();
        ActivateButton(m_script.GetActivateOption(moderatorModel, c->progress));
    }
}

void QuizStyleCanvasPresenter::PressNext() {
    if (!Guard().Accept(kNextGuardSeconds)) {
        return;
    }
    const auto c = CurrentContents();
    if (!c) {
        return;
    }
    if (c->status == ContentsStatus::WAIT_MODERATOR) {
        // Forgets the built step, so the next notification is not dropped as a repeat of it.
        previousContents.reset();
        NextButton();
    } else if (c->status == ContentsStatus::DONE && c->progress == m_script.endingProgress) {
        OpenQuitConfirmModal();
    }
}

// Only a quiz that is done at its ending step is closed with END; leaving at any other point sends
// KILL.
void QuizStyleCanvasPresenter::EndContent() {
    const auto c = CurrentContents();
    if (c && c->progress == m_script.endingProgress && c->status == ContentsStatus::DONE) {
        QuitContents(std::nullopt);
    } else {
        KillContents();
    }
}

} // namespace Jovanta::Presenter
