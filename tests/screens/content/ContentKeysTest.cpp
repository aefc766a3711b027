// A keyboard and a presenter remote on the quiz screen: each key in each state of the screen,
// and what it does (a next step sent or not, a dialog closed), through the window as the keys
// arrive from the device.

#include "jovanta/platform/ui/Accessibility.h"
#include "jovanta/screens/content/QuizCanvasPresenter.h"
#include "support/ContentScreenTest.h"

#include <functional>
#include <gtest/gtest.h>
#include <QKeyEvent>

namespace {

using namespace JovantaTest;
using Jovanta::Platform::Accessibility;
using Jovanta::Presenter::QuizStyleCanvasPresenter;

// Where the screen stands when the key comes.
enum class State {
    Playing, // the step plays: 次へ unusable
    Waiting, // the server waits for the moderator
    WaitingRemoteOff,
    QuitDialog,  // the quit confirmation open while the server waits
    NextFocused, // 次へ reached with Tab, the server waiting
    QuitFocused, // 終了 reached with Tab
    NextTapped,  // 次へ pressed by a finger earlier (it keeps an unshown focus)
    EndingDone,  // the last step played
};

enum class Effect {
    Sent,         // one NEXT
    NothingSent,  // no command, no dialog
    DialogClosed, // the quit confirmation gone, nothing sent
    QuitAsked,    // the quit confirmation opened, nothing sent
};

// The keys are sent in order and the effect is judged once, after the last of them. With
// autoRepeat set, each event is marked as the repeat of a held key.
struct KeyCase {
    const char* name;
    State state;
    std::vector<int> keys;
    Effect effect;
    bool autoRepeat = false;
    friend void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }
};

// Sent means exactly one more NEXT, so two quick presses of Page Down count as one. Focus matters
// for Space and Enter but not for Page Down: with the quit button focused, Space asks to quit
// while Page Down still sends the next step.
const KeyCase kCases[] = {
    {"page_down_waiting", State::Waiting, {Qt::Key_PageDown}, Effect::Sent},
    {"right_waiting", State::Waiting, {Qt::Key_Right}, Effect::Sent},
    {"space_waiting", State::Waiting, {Qt::Key_Space}, Effect::Sent},
    {"page_down_playing", State::Playing, {Qt::Key_PageDown}, Effect::NothingSent},
    {"space_playing", State::Playing, {Qt::Key_Space}, Effect::NothingSent},
    {"page_up_waiting", State::Waiting, {Qt::Key_PageUp}, Effect::NothingSent},
    {"left_waiting", State::Waiting, {Qt::Key_Left}, Effect::NothingSent},
    {"twice_within_guard", State::Waiting, {Qt::Key_PageDown, Qt::Key_PageDown}, Effect::Sent},
    {"held_key_repeats", State::Waiting, {Qt::Key_PageDown}, Effect::NothingSent, true},
    {"remote_off", State::WaitingRemoteOff, {Qt::Key_PageDown, Qt::Key_Space}, Effect::NothingSent},
    {"page_down_under_dialog", State::QuitDialog, {Qt::Key_PageDown}, Effect::NothingSent},
    {"escape_dialog", State::QuitDialog, {Qt::Key_Escape}, Effect::DialogClosed},
    {"escape_no_dialog", State::Waiting, {Qt::Key_Escape}, Effect::NothingSent},
    {"enter_on_next", State::NextFocused, {Qt::Key_Return}, Effect::Sent},
    {"space_on_next", State::NextFocused, {Qt::Key_Space}, Effect::Sent},
    {"enter_waiting_unfocused", State::Waiting, {Qt::Key_Return}, Effect::NothingSent},
    {"space_on_quit", State::QuitFocused, {Qt::Key_Space}, Effect::QuitAsked},
    {"enter_on_quit", State::QuitFocused, {Qt::Key_Return}, Effect::QuitAsked},
    {"page_down_on_quit", State::QuitFocused, {Qt::Key_PageDown}, Effect::Sent},
    {"space_after_a_tap", State::NextTapped, {Qt::Key_Space}, Effect::Sent},
    {"page_down_ending_done", State::EndingDone, {Qt::Key_PageDown}, Effect::QuitAsked},
};

class ContentKeys : public ContentScreenTest<testing::TestWithParam<KeyCase>> {
protected:
    ContentKeys() : ContentScreenTest(ViewTitle::Quiz, ContentsType::QUIZ) {}

    UiElement Next() const { return h.Find(QuizStyleCanvasPresenter::kNextButton); }
    UiElement Quit() const { return h.Find("UI/QuitButton"); }
    UiElement QuitDialog() const { return h.Dialog("QuitConfirmModal"); }
    // Counts only NEXT commands. An ending sent by the quit dialog would not show here, which is
    // why the DialogClosed case looks at the whole list.
    int SentNext() const {
        int count = 0;
        for (const auto& request : h.SentContents()) {
            count += request.operation == ContentsOperationType::NEXT ? 1 : 0;
        }
        return count;
    }
    // Sends a press and its release to the window, not to an item, so that the window's own
    // handling and the focus decide who gets the key. Space carries its text as a real keyboard
    // would. The frame at the end lets the screen react before the next key.
    void Key(int key, bool autoRepeat) {
        const QString text = key == Qt::Key_Space ? QStringLiteral(" ") : QString();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text, autoRepeat);
        QCoreApplication::sendEvent(h.window.get(), &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text, autoRepeat);
        QCoreApplication::sendEvent(h.window.get(), &release);
        h.Frame();
    }

    // An ASSERT in here only leaves this function and the test body runs on, so the caller checks
    // for itself that a screen is there.
    void Enter(State state) {
        switch (state) {
        case State::Playing:
            Open(101, ContentsStatus::STARTED);
            break;
        case State::Waiting:
        case State::NextFocused:
        case State::QuitFocused:
            Open(101, ContentsStatus::WAIT_MODERATOR);
            break;
        case State::WaitingRemoteOff:
            Open(101, ContentsStatus::WAIT_MODERATOR);
            // Switched off after the screen is open, on the window that will receive the keys.
            Accessibility::SetRemoteKeys(h.window.get(), false);
            break;
        case State::QuitDialog:
            Open(101, ContentsStatus::WAIT_MODERATOR);
            Quit().Press();
            h.Frame();
            ASSERT_TRUE(QuitDialog().IsValid());
            break;
        case State::NextTapped:
            Open(101, ContentsStatus::WAIT_MODERATOR);
            Next().Press();
            // The tap really sends a command, so this state begins with one NEXT already counted.
            // The next waiting record makes the button ready again for the key under test.
            ASSERT_TRUE(h.EventsUntil([this] { return SentNext() == 1; }));
            Notify(102, ContentsStatus::WAIT_MODERATOR);
            // Past the double-press guard.
            h.RunFor(0.6);
            break;
        case State::EndingDone:
            Open(10120, ContentsStatus::DONE);
            break;
        }
        // The focus is given last, once the opened screen has its buttons. The Tab reason sets
        // this state apart from NextTapped, where the focus is left over from a tap.
        if (state == State::NextFocused) {
            Next().Item()->forceActiveFocus(Qt::TabFocusReason);
        }
        if (state == State::QuitFocused) {
            Quit().Item()->forceActiveFocus(Qt::TabFocusReason);
        }
    }
};

// GoogleTest needs unique names made of plain characters, hence the underscores in the table.
INSTANTIATE_TEST_SUITE_P(Keys, ContentKeys, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(ContentKeys, KeyInState_ActsAsATapWould) {
    const KeyCase& c = GetParam();
    Enter(c.state);
    ASSERT_NE(h.Screen(), nullptr);
    // Taken after Enter, since a state may have sent commands on the way: in NextTapped the count
    // goes from 1 to 2.
    const int sentBefore = SentNext();
    for (int key : c.keys) {
        Key(key, c.autoRepeat);
    }
    // Lets pending work finish before counting, so a command that arrives late is also noticed in
    // the cases that expect none.
    h.Settle();
    switch (c.effect) {
    case Effect::Sent:
        EXPECT_EQ(SentNext(), sentBefore + 1);
        EXPECT_FALSE(QuitDialog().IsValid());
        break;
    case Effect::NothingSent:
        EXPECT_EQ(SentNext(), sentBefore);
        // A dialog may be there only if the state opened it: Page Down under the quit confirmation
        // must neither send a step nor close it.
        EXPECT_EQ(QuitDialog().IsValid(), c.state == State::QuitDialog);
        break;
    case Effect::DialogClosed:
        EXPECT_FALSE(QuitDialog().IsValid());
        EXPECT_TRUE(h.SentContents().empty()) << "Escape is the dialog's No: no ending sent";
        EXPECT_NE(h.Screen(), nullptr) << "the content screen stays";
        break;
    case Effect::QuitAsked:
        EXPECT_EQ(SentNext(), sentBefore);
        EXPECT_TRUE(QuitDialog().IsValid());
        break;
    }
}

} // namespace
