// The count show's screen on the frame clock: its time-switched pages, the next button usable
// early where the script says so, the sound buttons, and the explicit codes its presses send.

#include "jovanta/screens/content/CountShowCanvasPresenter.h"

#include "jovanta/wire/data/EditCountShowRequest.h"
#include "support/ContentScreenTest.h"

#include <gtest/gtest.h>

namespace {

using namespace JovantaTest;
using Jovanta::Presenter::CountShowCanvasPresenter;
using Jovanta::Utility::Enum::OptionMenuType;

// Feeds the count show's screen with records of progress and status, then checks its rows, its
// buttons and the contents commands its presses send. A test opens the screen on one record with
// Open, moves it on with Notify, and lets script delays pass on the frame clock with RunFor.
// Commands travel through the harness's server, so a test waits with EventsUntil before it reads
// Sent, and calls Settle before it claims that nothing more went out. The two pages below are the
// expected rows of step 10, before and after its timed change, in script markup that Styled
// converts for comparison with ShownTexts.
const auto kIntroPage = Styled({"（青色フキダシ＝自動音声）",
                                "皆様スクリーンにご注目下さい。\nこれからコントローラーを～～～\n\n"
                                "それでは司会者の方、よろしくお願いします。",
                                "（つづく）"});
const auto kRulesPage =
    Styled({"会場の皆様にルールの説明をして下さい。\n（赤色フキダシ＝司会者セリフ例↓）",
            "はい皆様。\n今お聞きになった通り、\nこれから質問をしていきます！\n\n"
            "あてはまる方は、スイッチを押して下さい！",
            "<color=#BE4B4B>【質問をする】</color>をタッチ"});

// Fixes the view and the content type once, so that tests pass only a progress and a status to
// Open and Notify.
class CountShowScreen : public ContentScreenTest<> {
protected:
    CountShowScreen() : ContentScreenTest(ViewTitle::CountShow, ContentsType::COUNT_SHOW) {}
    UiElement Next() const { return h.Find(CountShowCanvasPresenter::kNextButton); }
    UiElement Option() const { return h.Find(CountShowCanvasPresenter::kOptionButton); }
    UiElement Correct() const { return h.Find(CountShowCanvasPresenter::kCorrectButton); }
    UiElement NotCorrect() const { return h.Find(CountShowCanvasPresenter::kNotCorrectButton); }
    /// The content commands sent, as (operation, progress).
    std::vector<std::pair<ContentsOperationType, int>> Sent() const {
        std::vector<std::pair<ContentsOperationType, int>> sent;
        for (const auto& request : h.SentContents()) {
            // The returned pairs leave the type out, so it is checked here on every read. A
            // command sent for another content fails whichever test happens to read the list.
            EXPECT_EQ(request.type, ContentsType::COUNT_SHOW);
            sent.emplace_back(request.operation, request.progress);
        }
        return sent;
    }
    // Checks both sound buttons for the same state, since they are expected to be enabled and
    // disabled together. The image is checked besides the interactable flag because a button could
    // refuse presses and still look usable; the path in the message tells which of the two failed.
    void SoundsUsable(bool usable) const {
        for (const UiElement& button : {Correct(), NotCorrect()}) {
            EXPECT_EQ(button.IsInteractable(), usable) << button.Path().toStdString();
            EXPECT_EQ(button.ImageSource(),
                      Image(usable ? ContentButton::kNormalImage : ContentButton::kDisabledImage));
        }
    }
};

TEST_F(CountShowScreen, IntroPlaying_FirstPageThen13sLaterTheRules_NextUsableThroughout) {
    Open(10, ContentsStatus::STARTED);
    EXPECT_EQ(h.ShownTexts(), kIntroPage);
    // One value per row, so this also pins the number of rows to the three of the intro page.
    EXPECT_EQ(h.Dimmed(), std::vector<bool>(3, false));
    EXPECT_TRUE(Next().IsInteractable()) << "every state of code 10 is ENABLE: usable early";
    EXPECT_EQ(Next().ImageSource(), Image(ContentButton::kLongImage));
    EXPECT_EQ(Next().Label(), CountShowCanvasPresenter::kQuestionLabel);
    EXPECT_TRUE(Option().IsInteractable());
    SoundsUsable(false);

    // Stops just short of the 13 s change; the 0.2 s below brings the clock to 13.1 s, just past
    // it.
    h.RunFor(12.9);
    EXPECT_EQ(h.ShownTexts(), kIntroPage);
    h.RunFor(0.2);
    EXPECT_EQ(h.ShownTexts(), kRulesPage);
    EXPECT_TRUE(Next().IsInteractable());
    EXPECT_EQ(Next().Label(), CountShowCanvasPresenter::kQuestionLabel);
}

// No RunFor here: a screen opened when the server already waits must go straight to the rules and
// not replay the 13 s of the intro page.
TEST_F(CountShowScreen, IntroOpenedWhileWaiting_RulesAtOnce) {
    Open(10, ContentsStatus::WAIT_MODERATOR);
    EXPECT_EQ(h.ShownTexts(), kRulesPage);
    EXPECT_TRUE(Next().IsInteractable());
}

TEST_F(CountShowScreen, QuestionPressedWhilePlaying_One900PerTapAndThePendingPageDropped) {
    Open(10, ContentsStatus::STARTED);
    Next().Press();
    Next().Press();
    ASSERT_TRUE(h.EventsUntil([&] { return !Sent().empty(); }));
    h.Frame();
    // Compares the whole list and not only its last entry, so that a command from the second tap
    // would show up.
    EXPECT_EQ(Sent(), (std::vector{std::pair(ContentsOperationType::NOT_CHANGE, 900)}))
        << "a second tap within the guard is the same step";
    h.RunFor(CountShowCanvasPresenter::kQuestionGuardSeconds);
    // A tap while the first waits for the server's answer would send it twice.
    const std::string rid = h.SentContents().back().rid;
    // The order matters: the answer must first arrive in the model through network events, and
    // only then can frames let the press watch see it and stop waiting.
    ASSERT_TRUE(h.EventsUntil([&] { return h.model->AnswerTo(rid).has_value(); }));
    ASSERT_TRUE(h.FramesUntil([&] { return !h.Screen()->Watch().IsWaiting(); }));
    Next().Press();
    ASSERT_TRUE(h.EventsUntil([&] { return Sent().size() == 2; })) << "a later tap is a new one";
    EXPECT_EQ(Sent().back(), std::pair(ContentsOperationType::NOT_CHANGE, 900));
    // 14 s is longer than the 13 s of the intro page, so a page change still pending would have
    // happened by now.
    h.RunFor(14);
    EXPECT_EQ(h.ShownTexts(), kIntroPage) << "the question press cancelled the page change";
}

// The question step relabels the button at once: a double tap must not start the count too.
TEST_F(CountShowScreen, NextQuestionDoubleTap_QuarterSecondApart_QuestionAskedCountNotStarted) {
    Open(20, ContentsStatus::WAIT_MODERATOR);
    ASSERT_EQ(Next().Label(), CountShowCanvasPresenter::kNextQuestionLabel);
    Next().Press();
    ASSERT_TRUE(h.EventsUntil([&] { return !Sent().empty(); }));
    // Plays the server's reply to the question. The same button now carries the count start label,
    // so a tap meant for the old label would reach another action.
    Notify(CountShowCanvasPresenter::kQuestionProgress, ContentsStatus::STARTED);
    ASSERT_EQ(Next().Label(), CountShowCanvasPresenter::kCountStartLabel);
    h.RunFor(0.25 - Jovanta::Platform::FrameLoop::kFrameInterval);
    Next().Press();
    h.Frame();
    // A NEXT in this list would mean that the second tap had started the count under the new
    // label.
    EXPECT_EQ(Sent(), (std::vector{std::pair(ContentsOperationType::NOT_CHANGE, 900)}));
    // Brings the clock to about 0.55 s after the first press, where the relabelled button must
    // accept a tap again.
    h.RunFor(0.3);
    Next().Press();
    ASSERT_TRUE(h.EventsUntil([&] { return Sent().size() == 2; }));
    EXPECT_EQ(Sent().back(), std::pair(ContentsOperationType::NEXT, -1))
        << "once the question is asked, the count starts";
}

TEST_F(CountShowScreen, CountShownAndPlaying_SoundsAndNextWaitForTheServer) {
    Open(900, ContentsStatus::WAIT_MODERATOR);
    Notify(20, ContentsStatus::STARTED);
    ASSERT_EQ(h.ShownTexts().size(), 1U) << "the explanation";
    EXPECT_FALSE(Next().IsInteractable());
    EXPECT_EQ(Next().ImageSource(), Image(ContentButton::kLongDisabledImage));
    EXPECT_EQ(Next().Label(), CountShowCanvasPresenter::kNextQuestionLabel);
    SoundsUsable(false);
    // Runs past the step's timed page change at about 7 s, to show that the page turning does not
    // unlock the buttons; the server's waiting record does.
    h.RunFor(7.1);
    EXPECT_FALSE(Next().IsInteractable()) << "still playing";
    SoundsUsable(false);

    // Rows are compared and not texts, because a rebuild could produce the same texts in new rows.
    const auto rows = h.Screen()->ShownRows();
    Notify(20, ContentsStatus::WAIT_MODERATOR);
    EXPECT_EQ(h.Screen()->ShownRows(), rows) << "a waiting 20 only lights the buttons";
    EXPECT_TRUE(Next().IsInteractable());
    EXPECT_EQ(Next().ImageSource(), Image(ContentButton::kLongImage));
    SoundsUsable(true);
}

// The waiting record comes at 3 s, before the timed page. Another 4.5 s brings the clock to 7.5 s,
// so the page turns after the buttons were enabled and must not disable them again.
TEST_F(CountShowScreen, ServerWaitsBeforeTheSoundPageTurns_SoundsStayUsable) {
    Open(900, ContentsStatus::WAIT_MODERATOR);
    Notify(20, ContentsStatus::STARTED);
    h.RunFor(3);
    Notify(20, ContentsStatus::WAIT_MODERATOR);
    SoundsUsable(true);
    h.RunFor(4.5);
    SoundsUsable(true);
    EXPECT_TRUE(Next().IsInteractable());
}

// Here the step is first rendered from a waiting record, with no STARTED before it, so the usable
// state must come from the opening itself and not from a change of status.
TEST_F(CountShowScreen, CountOpenedWhileWaiting_SoundsAndNextUsableAtOnce) {
    Open(20, ContentsStatus::WAIT_MODERATOR);
    SoundsUsable(true);
    EXPECT_TRUE(Next().IsInteractable());
    EXPECT_EQ(Next().Label(), CountShowCanvasPresenter::kNextQuestionLabel);
}

// Step 30 separates the two kinds of button: the server's wait unlocks the next button, while the
// sounds stay disabled. It also contrasts with step 10, whose next button is usable while playing.
TEST_F(CountShowScreen, NobodyCounted_NextAtTheWaitSoundsNever) {
    Open(900, ContentsStatus::WAIT_MODERATOR);
    Notify(30, ContentsStatus::STARTED);
    EXPECT_FALSE(Next().IsInteractable()) << "a FIRST state is not forced";
    Notify(30, ContentsStatus::WAIT_MODERATOR);
    EXPECT_TRUE(Next().IsInteractable());
    SoundsUsable(false);
}

// A step, and whether its first waiting record after STARTED must replace the rows.
struct WaitCase {
    int progress;
    bool rebuilt;
};

TEST_F(CountShowScreen, WaitingNotification_RebuiltOnlyAt30And900) {
    const WaitCase cases[] = {{30, true}, {900, true}, {20, false}, {100, false}, {10, false}};
    // Progress 0 is in none of the cases, so the first Notify of the loop is a real change of
    // step.
    Open(0, ContentsStatus::STARTED);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.progress);
        Notify(c.progress, ContentsStatus::STARTED);
        const auto rows = h.Screen()->ShownRows();
        Notify(c.progress, ContentsStatus::WAIT_MODERATOR);
        // One comparison serves both outcomes: for 30 the rows must differ from those of STARTED,
        // for 20 they must be the same.
        EXPECT_EQ(h.Screen()->ShownRows() != rows, c.rebuilt);
        const auto waited = h.Screen()->ShownRows();
        Notify(c.progress, ContentsStatus::WAIT_MODERATOR);
        EXPECT_EQ(h.Screen()->ShownRows(), waited) << "a repeat is never rebuilt";
        // The question press drops the pages of the step, so the next case starts clean.
        h.Screen()->ButtonControl(CountShowCanvasPresenter::kQuestionLabel);
    }
}

// The press at 1.9 s falls within the 2 s guard and is dropped; the one at 2.1 s is sent. The
// guard thus counts from the accepted press, and the dropped one does not prolong it. Opening at
// STARTED shows that the count start does not need the server to wait.
TEST_F(CountShowScreen, CountStart_AnyStatus_NextOnceWithin2s) {
    Open(900, ContentsStatus::STARTED);
    Next().Press();
    h.RunFor(1.9);
    Next().Press();
    h.Settle();
    EXPECT_EQ(Sent(), (std::vector{std::pair(ContentsOperationType::NEXT, -1)}));
    h.RunFor(0.2);
    Next().Press();
    ASSERT_TRUE(h.EventsUntil([&] { return Sent().size() == 2; }));
}

TEST_F(CountShowScreen, Sounds_OnlyWhileWaitingAndGuarded) {
    Open(20, ContentsStatus::STARTED);
    // Calls the presenter by label, past the disabled button, so the refusal tested is the
    // presenter's own check of the status.
    h.Screen()->ButtonControl(CountShowCanvasPresenter::kCorrectLabel);
    h.Settle();
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(h.Screen()->IsPressEnabled()) << "a refused sound starts no guard";

    Notify(20, ContentsStatus::WAIT_MODERATOR);
    Correct().Press();
    // Both sounds share one guard: 1.9 s after the first sound the other one is dropped, at 2.1 s
    // it is sent. The two are told apart by progress, 100 for correct and 200 for not correct.
    h.RunFor(1.9);
    NotCorrect().Press();
    h.Settle();
    EXPECT_EQ(Sent(), (std::vector{std::pair(ContentsOperationType::NOT_CHANGE, 100)}));
    h.RunFor(0.2);
    NotCorrect().Press();
    ASSERT_TRUE(h.EventsUntil([&] { return Sent().size() == 2; }));
    EXPECT_EQ(Sent().back(), std::pair(ContentsOperationType::NOT_CHANGE, 200));
}

// The counterpart of step 10, where the same question goes out during STARTED. Here the presenter
// refuses it until the server waits, even when called by label, and then sends the same explicit
// 900.
TEST_F(CountShowScreen, QuestionPressedAtAStepThatIsNotForced_NothingWhilePlaying) {
    Open(30, ContentsStatus::STARTED);
    h.Screen()->ButtonControl(CountShowCanvasPresenter::kNextQuestionLabel);
    h.Settle();
    EXPECT_TRUE(Sent().empty());
    Notify(30, ContentsStatus::WAIT_MODERATOR);
    Next().Press();
    ASSERT_TRUE(h.EventsUntil([&] { return Sent().size() == 1; }));
    EXPECT_EQ(Sent().back(), std::pair(ContentsOperationType::NOT_CHANGE, 900));
}

TEST_F(CountShowScreen, Option_OpensTheParticipantCountMenu) {
    Open(10, ContentsStatus::WAIT_MODERATOR);
    Option().Press();
    EXPECT_EQ(h.LastRequested(), ViewTitle::OptionMenu);
    ASSERT_TRUE(h.LastOptionData());
    EXPECT_EQ(h.LastOptionData()->optionMenuType, OptionMenuType::SHOW_PARTICIPANTS_NUM);
}

// The request must go out for each opening and not once per session. Switching to the main menu in
// between makes the second Open a new opening, and the count of 2 includes the first request,
// which stays in the received list.
TEST_F(CountShowScreen, EveryOpening_AsksForTheTotalDisplay) {
    const auto totalDisplays = [this] {
        int count = 0;
        for (const auto& text : h.server.received) {
            const auto request =
                DataType::Decode<DataType::EditCountShowRequest>(text.toStdString());
            // The decode result is tested first, so value() is not reached for a message that
            // failed to decode. The conditional operator binds more loosely than &&, so the whole
            // chain is its condition.
            count += request && request.value().act == Enum::ActionType::EDIT_COUNT_SHOW &&
                             request.value().isTotalDisplay
                         ? 1
                         : 0;
        }
        return count;
    };
    Open(10, ContentsStatus::WAIT_MODERATOR);
    ASSERT_TRUE(h.EventsUntil([&] { return totalDisplays() == 1; }));
    h.manager->SwitchState(ViewTitle::MainMenu);
    h.Frame();
    ASSERT_NE(h.Open(ViewTitle::CountShow), nullptr);
    EXPECT_TRUE(h.EventsUntil([&] { return totalDisplays() == 2; }));
}

// Quitting at a waiting step sends KILL with progress 0. The test waits for the command before it
// looks for the main menu, so leaving the screen without telling the server would fail.
TEST_F(CountShowScreen, QuitYes_KillsTheCountShowThenMainMenu) {
    Open(20, ContentsStatus::WAIT_MODERATOR);
    h.Find("UI/QuitButton").Press();
    h.Frame();
    const UiElement dialog = h.Dialog("QuitConfirmModal");
    ASSERT_TRUE(dialog.IsValid());
    EXPECT_EQ(dialog.Find(ContentCanvasPresenter::kQuitTitle).Text(), "何人いるでショー！");
    dialog.Find(ContentCanvasPresenter::kQuitYes).Press();
    ASSERT_TRUE(h.EventsUntil([&] { return Sent().size() == 1; }));
    EXPECT_EQ(Sent().back(), std::pair(ContentsOperationType::KILL, 0));
    EXPECT_TRUE(h.FramesUntil([&] { return h.Menu() != nullptr; }));
}

} // namespace
