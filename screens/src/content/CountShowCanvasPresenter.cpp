/*
 * Runs the count show, where the message lines, the option button, the sound buttons and the next
 * button each follow their own list of timed pages. A rebuild walks all four lists for the
 * record's progress, while most waiting records only light the sound and next buttons. Presses
 * send either NEXT or a NOT_CHANGE operation with a chosen progress, behind a guard against quick
 * repeats. Every step uses the listed starter, so asking a question can cancel them together and
 * rewind the pages.
 */
#include "jovanta/screens/content/CountShowCanvasPresenter.h"

#include "jovanta/scripts/CountShowController.h"

namespace Jovanta::Presenter {

using Server::Enum::ContentsOperationType;
using Server::Enum::ContentsStatus;
using Server::Enum::ContentsType;
using Utility::ButtonInfo;
using Utility::Enum::AutoTransitionType;
using Utility::Enum::ButtonType;
using View::CountShowController;

CountShowCanvasPresenter::CountShowCanvasPresenter(ScreenTransition::GameViewManager& manager)
    : ContentCanvasPresenter(manager, ContentsType::COUNT_SHOW, RowFactory::kAllKinds),
      m_lines(Rows(), Starter(true)), m_messagePages(m_lines.Pages(Starter(true))),
      m_optionPages(
          AutoTransitionType::OPTION_BUTTON,
          [this](const ButtonInfo& info) {
              SetTimedOptionButton(optionButton, info, Starter(true));
          },
          [this] { optionButton.Init(); }, Starter(true)),
      // Only the pauses of the sound list act; its states act through GetActivateEffect.
      m_effectPages(
          AutoTransitionType::EFFECT_BUTTON, [](const ButtonInfo&) {}, [this] { TurnEffectPage(); },
          Starter(true)),
      m_nextPages(
          AutoTransitionType::NEXT_BUTTON,
          [this](const ButtonInfo& info) {
              nextButton.SetLabel(QString::fromStdString(info.text1().value_or(std::string())));
          },
          [this] { InitNextButton(); }, Starter(true)) {
    // Every page list has to be registered here, or ResetCoroutine would cancel its steps but
    // leave its position where it was. The casts give the braced list one common pointer type.
    for (PagePosition* pages :
         {static_cast<PagePosition*>(&m_messagePages), static_cast<PagePosition*>(&m_optionPages),
          static_cast<PagePosition*>(&m_effectPages), static_cast<PagePosition*>(&m_nextPages)}) {
        RegisterPages(*pages);
    }
    OnLabel(kOptionLabel, [this] { OpenOptionTarget(); });
    // Actions are found by the text on the button, and the next button changes its text from page
    // to page. The same button can therefore start the count or ask a question, depending on its
    // present label.
    OnLabel(kCountStartLabel, [this] { PressCountStart(); });
    OnLabel(kCorrectLabel, [this] { PressSound(kCorrectProgress); });
    OnLabel(kNotCorrectLabel, [this] { PressSound(kNotCorrectProgress); });
    OnLabel(kQuestionLabel, [this] { PressQuestion(); });
    OnLabel(kNextQuestionLabel, [this] { PressQuestion(); });
}

const ScreenTransition::ElementTable& CountShowCanvasPresenter::Elements() {
    static const ScreenTransition::ElementTable table =
        ScreenElements(ScreenTransition::ViewTitle::CountShow,
                       {kOptionButton, kCorrectButton, kNotCorrectButton, kNextButton,
                        kNextButton + QStringLiteral("/Text")},
                       {kOptionLabel, kCorrectLabel, kNotCorrectLabel});
    return table;
}

void CountShowCanvasPresenter::StartContent() {
    const Platform::UiElement& root = Root();
    optionButton = ContentButton(root.Find(kOptionButton));
    correctButton = ContentButton(root.Find(kCorrectButton));
    notCorrectButton = ContentButton(root.Find(kNotCorrectButton));
    // The next button is the long one, so it takes the long disabled image here and kLongImage
    // when it is activated.
    nextButton = ContentButton(root.Find(kNextButton), ContentButton::kLongDisabledImage);
    // Every opening puts the total count back on the big screen.
    moderatorModel.EditCountShow(true);
}

// At the two excepted steps the first waiting record causes a rebuild, and an identical one after
// it is still skipped through RepeatsPrevious.
bool CountShowCanvasPresenter::SkipsRebuild(const Server::DataType::Contents& c) const {
    // A waiting notification only lights the buttons, except at the step after a count that
    // offers the next question and at the one before a count, whose lines and labels depend on it.
    const bool waitOnly = c.status == ContentsStatus::WAIT_MODERATOR &&
                          c.progress != kNextQuestionProgress && c.progress != kQuestionProgress;
    return waitOnly || RepeatsPrevious(c);
}

void CountShowCanvasPresenter::SetContentMessage(const Utility::ContentsMessageList& lines) {
    m_messagePages.Walk(lines);
}

void CountShowCanvasPresenter::SetButtons(const Server::DataType::Contents& c) {
    m_optionPages.Walk(CountShowController::GetOptionButtonInfo(CurrentFacts(), c.progress));
    m_effectPages.Walk(CountShowController::GetEffectButtonInfo(CurrentFacts(), c.progress));
    m_nextPages.Walk(CountShowController::GetNextButtonInfo(CurrentFacts(), c.progress));
}

void CountShowCanvasPresenter::SecondStage(const Server::DataType::Contents& c) {
    ActivateButton(c);
}

// This comes after the rebuild and the second stage, so a forced next button is lit even when the
// server is not yet waiting for the moderator.
void CountShowCanvasPresenter::AfterRebuild(const Server::DataType::Contents& c) {
    ForceActivateButton(c);
}

void CountShowCanvasPresenter::InitContent() {
    m_lines.Clear();
    optionButton.Init();
    InitEffectButton();
    InitNextButton();
}

// A forced button keeps its state, both on a rebuild and when a page of its list turns; resetting
// it at a page turn would leave it dead, since only a rebuild forces it again. The record is read
// from the model because the page callback is given none.
void CountShowCanvasPresenter::InitNextButton() {
    const auto c = CurrentContents();
    if (c && NextIsForced(c->progress)) {
        return;
    }
    nextButton.Init();
}

void CountShowCanvasPresenter::InitEffectButton() {
    correctButton.Init();
    notCorrectButton.Init();
}

void CountShowCanvasPresenter::TurnEffectPage() {
    // A page that turns after the server already waits at a step with sounds keeps them usable:
    // resetting them would leave them dead until the next step, as the wait has been seen.
    const auto c = CurrentContents();
    if (c && IsSecondStage(c->status) &&
        CountShowController::GetActivateEffect(CurrentFacts(), c->progress)) {
        return;
    }
    InitEffectButton();
}

// The sound buttons are lit only at steps that allow sounds, the next button at every step that
// reaches the second stage.
void CountShowCanvasPresenter::ActivateButton(const Server::DataType::Contents& c) {
    if (CountShowController::GetActivateEffect(CurrentFacts(), c.progress)) {
        correctButton.Activate(ContentButton::kNormalImage);
        notCorrectButton.Activate(ContentButton::kNormalImage);
    }
    nextButton.Activate(ContentButton::kLongImage);
}

void CountShowCanvasPresenter::ForceActivateButton(const Server::DataType::Contents& c) {
    if (NextIsForced(c.progress)) {
        nextButton.Activate(ContentButton::kLongImage);
    }
}

// When the script gives no answer for the progress, the button counts as not forced.
bool CountShowCanvasPresenter::NextIsForced(int progress) const {
    return CountShowController::DoForceActivateButton(CurrentFacts(), progress, ButtonType::NEXT)
        .value_or(false);
}

void CountShowCanvasPresenter::PressCountStart() {
    if (!Guard().Accept(kGuardSeconds)) {
        return;
    }
    SendContents(QStringLiteral("次へ"), [this] {
        return moderatorModel.MngContents(ContentsType::COUNT_SHOW, ContentsOperationType::NEXT,
                                          -1);
    });
}

// Both sounds send the same operation and differ only in the progress passed along; NOT_CHANGE is
// used in place of NEXT.
void CountShowCanvasPresenter::PressSound(int progress) {
    const auto c = CurrentContents();
    // The record is checked before the guard is closed, so a press refused here does not start the
    // guard time and the next one can be accepted at once.
    if (!Guard().IsOpen() || !c || c->status != ContentsStatus::WAIT_MODERATOR) {
        return;
    }
    Guard().Close(kGuardSeconds);
    SendContents(QStringLiteral("操作"), [this, progress] {
        return moderatorModel.MngContents(ContentsType::COUNT_SHOW,
                                          ContentsOperationType::NOT_CHANGE, progress);
    });
}

// A forced next button may ask the question before the server waits; otherwise WAIT_MODERATOR is
// required. For example, a press during DONE is dropped unless the script forces the button at
// that progress.
void CountShowCanvasPresenter::PressQuestion() {
    const auto c = CurrentContents();
    if (!Guard().IsOpen() || !c ||
        !(NextIsForced(c->progress) || c->status == ContentsStatus::WAIT_MODERATOR)) {
        return;
    }
    // The question step relabels this button "カウントスタート" at once: a second tap of the
    // same finger must not start the count before the question is asked.
    Guard().Close(kQuestionGuardSeconds);
    // Steps left from the old page lists could otherwise still turn a page and reset or relabel
    // buttons while the question is being sent.
    ResetCoroutine();
    SendContents(QStringLiteral("質問をする"), [this] {
        return moderatorModel.MngContents(ContentsType::COUNT_SHOW,
                                          ContentsOperationType::NOT_CHANGE, kQuestionProgress);
    });
}

} // namespace Jovanta::Presenter
