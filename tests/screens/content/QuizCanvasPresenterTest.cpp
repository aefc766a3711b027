// The quiz and group quiz screens on the frame clock: what they show for each notification, what
// their presses send, the ending, the ad-lib prompt and the closed party.

#include "jovanta/screens/content/QuizCanvasPresenter.h"

#include "jovanta/screens/content/GroupQuizCanvasPresenter.h"
#include "jovanta/scripts/GroupQuizController.h"
#include "jovanta/scripts/QuizController.h"
#include "jovanta/wire/EnumUtils.h"
#include "support/ContentScreenTest.h"

#include <gtest/gtest.h>

namespace {

using namespace JovantaTest;
using Jovanta::Presenter::QuizStyleCanvasPresenter;

// Checks the quiz and the group quiz with one set of tests, each TEST_P running once per content,
// plus one test for a group quiz step. Records go in through Open and Notify; what comes out is
// read as rows and their dimming, button states, contents commands, requested views and dialogs.
// Expected lines and captions mostly come from the content's own script and controller, so the
// tests check that the screen follows them. Guards and timed changes run on the frame clock, while
// commands need network events, so waits for the two are kept apart. The list below names the row
// kinds used when expected lines are taken from the script.
const std::vector<Kind> kQuizKinds{Kind::AUTO_READING, Kind::MODERATOR_READING, Kind::INSTRUCTION};

/// One quiz-style content: its screen and type.
struct QuizKind {
    const char* name;
    ViewTitle title;
    ContentsType type;
    // GoogleTest finds this through argument-dependent lookup and prints the name in failure
    // messages in place of the object's raw bytes.
    friend void PrintTo(const QuizKind& c, std::ostream* out) { *out << c.name; }
};

const QuizKind kQuiz{"quiz", ViewTitle::Quiz, ContentsType::QUIZ};
const QuizKind kGroupQuiz{"group_quiz", ViewTitle::GroupQuiz, ContentsType::GROUP_QUIZ};

// Takes the view and the type from the test parameter, so every test body is written once for both
// contents.
class QuizScreen : public ContentScreenTest<testing::TestWithParam<QuizKind>> {
protected:
    QuizScreen() : ContentScreenTest(GetParam().title, GetParam().type) {}
    UiElement Next() const { return h.Find(QuizStyleCanvasPresenter::kNextButton); }
    UiElement Option() const { return h.Find(QuizStyleCanvasPresenter::kOptionButton); }
    std::vector<QString> Script(int progress) const {
        return h.ScriptTexts(Type(), progress, kQuizKinds);
    }
    // Counts a single operation, so that tests about NEXT are not disturbed by other commands in
    // the list.
    int CountSent(ContentsOperationType operation) const {
        int count = 0;
        for (const auto& request : h.SentContents()) {
            count += request.operation == operation ? 1 : 0;
        }
        return count;
    }
    UiElement QuitDialog() const { return h.Dialog("QuitConfirmModal"); }
    /// The content's mark of an open ad-lib prompt, shared with the option menu.
    bool AdLibMarked() const { return h.adLibMarks->IsOpen(GetParam().type); }
};

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Contents, QuizScreen, testing::Values(kQuiz, kGroupQuiz),
                         [](const auto& info) { return std::string(info.param.name); });

// The lines are written out here and not read through Script, so a change in the script's own text
// is caught as well. The two records then swap which of the two rows is dimmed.
TEST_P(QuizScreen, PrizesAnnounced_TheScriptsLinesAsWritten_DimmedUntilTheSecondStage) {
    Open(0);
    Notify(20, ContentsStatus::STARTED);
    EXPECT_EQ(h.ShownTexts(),
              Styled({"そしてなんと！\nランキング上位の方には、\n豪華賞品が贈られます！",
                      "（賞品紹介を始める時は↓）\n<color=#BE4B4B>【次へ】</color>ボタンをタッチ"}));
    EXPECT_EQ(h.Dimmed(), (std::vector<bool>{false, true}));
    Notify(20, ContentsStatus::WAIT_MODERATOR);
    EXPECT_EQ(h.Dimmed(), (std::vector<bool>{true, false}));
}

TEST_P(QuizScreen, StepPlayedThenWaiting_LinesOfTheCode_ButtonsUsableAtTheSecondStage) {
    Open(0);
    Notify(101, ContentsStatus::STARTED);
    // Without this, a step with no lines in the script would pass by comparing two empty lists.
    ASSERT_FALSE(Script(101).empty());
    EXPECT_EQ(h.ShownTexts(), Script(101));
    EXPECT_FALSE(Next().IsInteractable());
    EXPECT_EQ(Next().ImageSource(), UiTemplates::ImageUrl(ContentButton::kDisabledImage));
    const auto dimmedWhilePlaying = h.Dimmed();

    Notify(101, ContentsStatus::WAIT_MODERATOR);
    EXPECT_EQ(h.ShownTexts(), Script(101)) << "the second stage switches, it does not rebuild";
    EXPECT_TRUE(Next().IsInteractable());
    EXPECT_EQ(Next().ImageSource(), UiTemplates::ImageUrl(ContentButton::kImportantImage));
    const auto& sets = dynamic_cast<QuizStyleCanvasPresenter*>(h.Screen())->Lines();
    const auto dimmed = h.Dimmed();
    // Both lists are indexed by the same row number below, so a difference in size has to stop the
    // test first.
    ASSERT_EQ(dimmed.size(), sets.activateObjectList().size());
    for (std::size_t i = 0; i < dimmed.size(); ++i) {
        using enum Jovanta::Utility::Enum::ActivateTiming;
        // The timing decides the dimming in each stage. A SECOND or CUSTOM row is dimmed while
        // playing and lit while waiting, a FIRST row is the reverse, and a DISABLE row is dimmed
        // in both.
        const auto timing = sets.activateObjectList()[i].activateTiming;
        EXPECT_EQ(dimmedWhilePlaying[i], timing == DISABLE || timing == CUSTOM || timing == SECOND)
            << "row " << i;
        EXPECT_EQ(dimmed[i], timing == DISABLE || timing == FIRST) << "row " << i;
    }
}

TEST_P(QuizScreen, ScriptColourTags_Rows_ShowColourNotTags) {
    Open(0);
    // Every code the quiz walks through: no row shows a tag as text.
    for (int progress : {0, 10, 101, 102, 105, 106, 10110, 10120}) {
        Notify(progress, ContentsStatus::STARTED);
        for (const QString& text : h.ShownTexts()) {
            EXPECT_FALSE(text.contains(QStringLiteral("<color"))) << progress;
            // An escaped tag would be drawn on screen as literal text, so the plain form alone is
            // not enough to check.
            EXPECT_FALSE(text.contains(QStringLiteral("&lt;color"))) << progress;
        }
    }
}

TEST_P(QuizScreen, OpenedWhileServerWaits_LinesSwitchedAndBothButtonsUsableAtOnce) {
    Open(101, ContentsStatus::WAIT_MODERATOR);
    EXPECT_EQ(h.ShownTexts(), Script(101));
    EXPECT_TRUE(Next().IsInteractable());
    // The next button is expected to be usable for both contents, but the option button depends on
    // the controller's rule for the step, so the expected value is asked from the controller that
    // belongs to the content.
    const bool option = GetParam().type == ContentsType::QUIZ
                            ? View::QuizController::GetActivateOption(h.model->Facts(), 101)
                            : View::GroupQuizController::GetActivateOption(h.model->Facts(), 101);
    EXPECT_EQ(Option().IsInteractable(), option);
}

TEST_P(QuizScreen, RepeatedStatusAndProgress_Skipped_RebuiltAfterANextPress) {
    Open(101, ContentsStatus::STARTED);
    const auto rows = h.Screen()->ShownRows();
    Notify(101, ContentsStatus::STARTED);
    EXPECT_EQ(h.Screen()->ShownRows(), rows) << "a repeat is not rebuilt";

    Notify(101, ContentsStatus::WAIT_MODERATOR);
    Next().Press();
    ASSERT_TRUE(h.EventsUntil([&] { return CountSent(ContentsOperationType::NEXT) == 1; }));
    Notify(101, ContentsStatus::STARTED);
    EXPECT_NE(h.Screen()->ShownRows(), rows) << "the press cleared the record rendered last";
    // The texts are the same as before the press, so only the comparison of rows above can show
    // that the lines were built again.
    EXPECT_EQ(h.ShownTexts(), Script(101));
}

TEST_P(QuizScreen, NextPresses_ByStatus_SendOrGuard) {
    Open(101, ContentsStatus::STARTED);
    // At STARTED the button is unusable; a press through the label still only starts the guard.
    h.Screen()->ButtonControl(QuizStyleCanvasPresenter::kNextLabel);
    EXPECT_FALSE(h.Screen()->IsPressEnabled());
    // Lets exactly the 0.5 s of the double-press guard pass, so the guard is seen both set and
    // released.
    h.RunFor(0.5);
    EXPECT_TRUE(h.Screen()->IsPressEnabled());

    Notify(101, ContentsStatus::WAIT_MODERATOR);
    Next().Press();
    h.RunFor(0.2);
    Next().Press();
    h.Settle();
    EXPECT_EQ(CountSent(ContentsOperationType::NEXT), 1) << "two presses within 0.5 s";
    // 0.2 s and 0.35 s make 0.55 s since the accepted press, just past the guard.
    h.RunFor(0.35);
    Next().Press();
    ASSERT_TRUE(h.EventsUntil([&] { return CountSent(ContentsOperationType::NEXT) == 2; }));
    const auto next = h.SentContents().back();
    // NEXT names no content, step, guest or reward: all four fields are -1. The quit commands
    // differ in this, as they carry the content's type.
    EXPECT_EQ(static_cast<int>(next.type), -1);
    EXPECT_EQ(next.progress, -1);
    EXPECT_EQ(next.guestId, -1);
    EXPECT_EQ(next.rewardNo, -1);

    // Lets the guard of the last press run out, so that the silence below is due to the DONE
    // status and not to the guard.
    h.RunFor(0.6);
    Notify(105, ContentsStatus::DONE);
    Next().Press();
    h.Settle();
    EXPECT_EQ(CountSent(ContentsOperationType::NEXT), 2) << "DONE at another code: nothing";
    EXPECT_FALSE(QuitDialog().IsValid());

    h.RunFor(0.6);
    Notify(10120, ContentsStatus::DONE);
    Next().Press();
    h.Frame();
    EXPECT_TRUE(QuitDialog().IsValid()) << "DONE at the ending asks to quit";
}

// Code 10115 changes the option button's captions but leaves the rows of 10110 in place, so the
// two parts of the screen must be updated independently.
TEST_P(QuizScreen, StopUpdateCode_AfterTheLastStep_LinesStayAndCaptionsFollow) {
    Open(10110, ContentsStatus::STARTED);
    const auto texts = h.ShownTexts();
    Notify(10115, ContentsStatus::STARTED);
    EXPECT_EQ(h.ShownTexts(), texts);
    const auto option =
        GetParam().type == ContentsType::QUIZ
            ? View::QuizController::GetOptionButtonInfo(h.model->Facts(), 10115)
            : View::GroupQuizController::GetOptionButtonInfo(h.model->Facts(), 10115);
    // The caption is optional; a step without one must show empty text and not keep the caption of
    // an earlier step.
    EXPECT_EQ(h.Find(QuizStyleCanvasPresenter::kOptionText1).Text(),
              QString::fromStdString(option.text1().value_or("")));
}

// One state to quit from and the command expected for it. END goes with progress -1 and KILL with
// 0.
struct QuitCase {
    const char* name;
    int progress;
    ContentsStatus status;
    ContentsOperationType sent;
    int sentProgress;
};

// END needs both the ending code 10120 and DONE. The cases change one of them at a time: 10120
// while STARTED and 105 at DONE both give KILL.
TEST_P(QuizScreen, QuitConfirmation_EndingOrNot_EndOrKillThenMainMenu) {
    const QuitCase cases[] = {
        {"ending done", 10120, ContentsStatus::DONE, ContentsOperationType::END, -1},
        {"ending playing", 10120, ContentsStatus::STARTED, ContentsOperationType::KILL, 0},
        {"question waiting", 101, ContentsStatus::WAIT_MODERATOR, ContentsOperationType::KILL, 0},
        {"another code done", 105, ContentsStatus::DONE, ContentsOperationType::KILL, 0},
    };
    Open(0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (h.Screen() == nullptr) {
            ASSERT_NE(h.Open(GetParam().title), nullptr);
        }
        Notify(c.progress, c.status);
        h.Find("UI/QuitButton").Press();
        h.Frame();
        ASSERT_TRUE(QuitDialog().IsValid());
        EXPECT_EQ(
            QuitDialog().Find(ContentCanvasPresenter::kQuitTitle).Text(),
            QString::fromUtf8(Jovanta::Server::Enum::EnumUtils::GetDescription(Type()).data()));
        // One harness serves all the cases, so commands pile up and each case counts from its own
        // starting size.
        const auto before = h.SentContents().size();
        QuitDialog().Find(ContentCanvasPresenter::kQuitNo).Press();
        h.Frame();
        h.Settle();
        EXPECT_FALSE(QuitDialog().IsValid());
        EXPECT_EQ(h.SentContents().size(), before) << "No sends nothing";

        h.Find("UI/QuitButton").Press();
        h.Frame();
        QuitDialog().Find(ContentCanvasPresenter::kQuitYes).Press();
        ASSERT_TRUE(h.EventsUntil([&] { return h.SentContents().size() == before + 1; }));
        const auto sent = h.SentContents().back();
        EXPECT_EQ(sent.type, Type());
        EXPECT_EQ(sent.operation, c.sent);
        EXPECT_EQ(sent.progress, c.sentProgress);
        ASSERT_TRUE(h.FramesUntil([&] { return h.Menu() != nullptr; }));
        // The confirmed quit led to the main menu, so the content's view is requested again for
        // the next case; the check at the top of the loop opens it if it is still not there.
        h.manager->SwitchState(GetParam().title);
        h.Frame();
    }
}

TEST_P(QuizScreen, AdLibQuestion_AtItsAnswerStep_PromptOpensOnceUntilTheStepChanges) {
    // Two states work together here. The shared mark says that a prompt is open and is cleared
    // from outside, while AdlibSelectDone remembers that this visit of the step has already asked.
    // The second keeps a further record of step 606 from opening the prompt again after the first
    // is cleared.
    const auto* screen = [&] {
        Open(605, ContentsStatus::WAIT_MODERATOR);
        return dynamic_cast<QuizStyleCanvasPresenter*>(h.Screen());
    }();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(AdLibMarked());
    EXPECT_NE(h.LastRequested(), ViewTitle::OptionMenu);

    Notify(606, ContentsStatus::STARTED);
    EXPECT_TRUE(AdLibMarked()) << "the answer prompt opens at the ad-lib step";
    EXPECT_TRUE(screen->AdlibSelectDone());
    EXPECT_EQ(h.LastRequested(), ViewTitle::OptionMenu);
    ASSERT_TRUE(h.LastOptionData());
    EXPECT_EQ(h.LastOptionData()->optionMenuType, Jovanta::Utility::Enum::OptionMenuType::AD_LIB);

    // The moderator confirms the answer: the option menu clears the mark.
    h.adLibMarks->Clear(GetParam().type);
    Notify(606, ContentsStatus::WAIT_MODERATOR);
    EXPECT_FALSE(AdLibMarked()) << "not again during the step";

    // Moving to another step resets the screen's memory of having asked, which is what lets the
    // return to 606 prompt again.
    Notify(607, ContentsStatus::STARTED);
    EXPECT_FALSE(screen->AdlibSelectDone());
    Notify(606, ContentsStatus::STARTED);
    EXPECT_TRUE(AdLibMarked()) << "a later visit of the step asks again";
}

// The mark is held by the harness and outlives the screen, so it is still set when the second
// screen opens. It must not be taken as proof that the prompt is showing; AdlibSelectDone on the
// new presenter shows that it asked for itself.
TEST_P(QuizScreen, AdLibPromptOpen_ScreenCreatedAnew_MarkClearedAndPromptAgain) {
    Open(606, ContentsStatus::STARTED);
    EXPECT_TRUE(AdLibMarked());
    h.manager->SwitchState(ViewTitle::MainMenu);
    h.Frame();
    ASSERT_NE(h.Open(GetParam().title), nullptr);
    h.Frame();
    EXPECT_TRUE(AdLibMarked());
    EXPECT_TRUE(dynamic_cast<QuizStyleCanvasPresenter*>(h.Screen())->AdlibSelectDone());
}

TEST_P(QuizScreen, OptionPress_OpensTheTargetOfTheStep) {
    Open(101, ContentsStatus::WAIT_MODERATOR);
    const auto option = GetParam().type == ContentsType::QUIZ
                            ? View::QuizController::GetOptionButtonInfo(h.model->Facts(), 101)
                            : View::GroupQuizController::GetOptionButtonInfo(h.model->Facts(), 101);
    // Called by label, so the target is checked whether or not the option button is usable at this
    // step.
    h.Screen()->ButtonControl(QuizStyleCanvasPresenter::kOptionLabel);
    EXPECT_EQ(h.LastRequested(), option.viewTitle());
    ASSERT_TRUE(h.LastOptionData());
    EXPECT_EQ(h.LastOptionData()->optionMenuType, option.optionMenu());
}

// The flag is set directly on the model, with no press involved: the screen has to notice it
// during its frames, remove the overlay and show the error. The main menu follows only after the
// dialog's button is pressed.
TEST_P(QuizScreen, PartyClosed_WithAnOverlay_OverlayGoneErrorThenMainMenu) {
    Open(101, ContentsStatus::WAIT_MODERATOR);
    h.manager->SwitchState(ContentHarness::kOverlay);
    h.Frame();
    ASSERT_NE(h.Overlay(), nullptr);
    h.model->PartyClosedFlg().Set(true);
    h.Frame();
    h.Frame();
    EXPECT_EQ(h.Overlay(), nullptr);
    const UiElement error = h.Dialog("ErrorModal");
    ASSERT_TRUE(error.IsValid());
    EXPECT_EQ(h.DialogText("ErrorModal"), ScreensHarness::Message(ErrorCode::MO_10007));
    error.Find("ModalPanel/NoButton").Press();
    EXPECT_TRUE(h.FramesUntil([&] { return h.Menu() != nullptr; }));
}

// A stand-in restarted without the content reports no content at all: nothing here can go on.
TEST_P(QuizScreen, ServerLostTheContent_RecordOfNoContent_ToldOnceAndLedBackToTheMainMenu) {
    Open(101, ContentsStatus::WAIT_MODERATOR);
    const auto rows = h.Screen()->ShownRows();
    h.manager->SwitchState(ContentHarness::kOverlay);
    h.Frame();
    // This type and status form the record of no content, which ends the screen. A record of
    // another real content, such as bingo, is merely not rendered.
    h.Notify(ContentsType::NOT_CHANGE, 0, ContentsStatus::INIT);
    h.Frame();
    EXPECT_EQ(h.Overlay(), nullptr);
    EXPECT_EQ(h.CountDialogs("ErrorModal"), 1);
    EXPECT_EQ(h.DialogText("ErrorModal"), ScreensHarness::Message(ErrorCode::MO_10010));
    EXPECT_EQ(h.Screen()->ShownRows(), rows) << "the last lines stay under the notice";
    h.Notify(ContentsType::NOT_CHANGE, 0, ContentsStatus::INIT);
    EXPECT_EQ(h.CountDialogs("ErrorModal"), 1) << "told once";
    h.Dialog("ErrorModal").Find("ModalPanel/NoButton").Press();
    EXPECT_TRUE(h.FramesUntil([&] { return h.Menu() != nullptr; }));
}

TEST_P(QuizScreen, GuestListPress_LaysTheGuestListOverTheScreen) {
    Open(101, ContentsStatus::WAIT_MODERATOR);
    h.Find("UI/NameListButton").Press();
    h.Frame();
    EXPECT_EQ(h.LastRequested(), ViewTitle::GuestList);
    ASSERT_NE(h.Overlay(), nullptr);
    EXPECT_EQ(h.Screen(), h.manager->Views().front()) << "the content screen stays below";
    EXPECT_TRUE(h.SentContents().empty());
}

// ButtonControl accepts any string, so a label this screen does not handle must fall through
// without a command, an overlay or a rebuild.
TEST_P(QuizScreen, UnknownLabel_Pressed_NothingHappens) {
    Open(101, ContentsStatus::WAIT_MODERATOR);
    const auto rows = h.Screen()->ShownRows();
    h.Screen()->ButtonControl(QStringLiteral("抽選スタート"));
    h.Frame();
    h.Settle();
    EXPECT_TRUE(h.SentContents().empty());
    EXPECT_EQ(h.Overlay(), nullptr);
    EXPECT_EQ(h.Screen()->ShownRows(), rows);
}

TEST_P(QuizScreen, FirstNotificationOfAnotherContent_NothingRendered_UntilItsOwnType) {
    // The world holds a bingo record before the screen opens, so the first thing the presenter
    // sees belongs to another content.
    ASSERT_TRUE(h.FeedWorld(ContentsType::BINGO, 10, ContentsStatus::STARTED));
    ASSERT_NE(h.Open(GetParam().title), nullptr);
    h.Frame();
    EXPECT_TRUE(h.Screen()->ShownRows().empty());
    EXPECT_FALSE(Next().IsInteractable());
    // The first record of its own type renders as a first rendering: even a waiting status
    // builds the lines.
    Notify(101, ContentsStatus::WAIT_MODERATOR);
    EXPECT_EQ(h.ShownTexts(), Script(101));
    EXPECT_TRUE(Next().IsInteractable());
}

// A plain TEST with its own harness, as step 5 is checked for the group quiz alone. The check for
// an empty script keeps the comparison from passing on two empty lists.
TEST(GroupQuizScreen, GroupFormingCode_Rendered_LikeAnyOther) {
    ContentHarness h;
    ASSERT_TRUE(h.FeedWorld(ContentsType::GROUP_QUIZ, 5, ContentsStatus::STARTED));
    ASSERT_NE(h.Open(ViewTitle::GroupQuiz), nullptr);
    h.Frame();
    const auto expected = h.ScriptTexts(ContentsType::GROUP_QUIZ, 5, kQuizKinds);
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(h.ShownTexts(), expected);
}

} // namespace
