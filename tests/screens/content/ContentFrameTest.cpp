// The frame's parts that the quiz screens do not use, on a small screen written the way the paged
// and time-switched screens are: pages with wait items, time-switched lines, timed button
// activation, labels taken from the script, and ResetCoroutine.

#include "jovanta/platform/ui/UiTemplates.h"
#include "jovanta/screens/content/ContentButton.h"
#include "jovanta/screens/content/PagedList.h"
#include "jovanta/screens/content/TimeSwitchedLines.h"
#include "support/ContentHarness.h"

#include <gtest/gtest.h>

namespace {

using namespace JovantaTest;
using Enum::ContentsStatus;
using Enum::ContentsType;
using Jovanta::Platform::UiTemplates;
using Jovanta::Presenter::ContentButton;
using Jovanta::Presenter::PagedList;
using Jovanta::Presenter::TimeSwitchedLines;
using Jovanta::Utility::ButtonInfo;
using Jovanta::Utility::ButtonInfoList;
using Jovanta::Utility::ContentsMessage;
using Jovanta::Utility::ContentsMessageList;
using Jovanta::Utility::WaitItem;
using Jovanta::Utility::Enum::ActivateTiming;
using Jovanta::Utility::Enum::AutoTransitionType;
using Kind = RowFactory::Kind;

/// A paged, time-switched screen whose lists come from the test.
class PagedScreen final : public ContentCanvasPresenter {
public:
    // The row kinds in braces are the ones this screen asks the frame for. The callbacks capture
    // this and are stored in the lists, so the object must stay at one address; the factories
    // below hold it in a unique_ptr. Each list gets a show callback, a clear callback and a
    // starter for its waits.
    explicit PagedScreen(Jovanta::ScreenTransition::GameViewManager& manager)
        : ContentCanvasPresenter(manager, ContentsType::COUNT_SHOW,
                                 {Kind::AUTO_READING, Kind::MODERATOR_READING, Kind::INSTRUCTION,
                                  Kind::EXPLANATION, Kind::SPACE}),
          m_lines(Rows(), Starter(true)),
          m_messages(
              AutoTransitionType::CONTENTS_MESSAGE,
              [this](const ContentsMessage& line) { m_lines.Show(line); },
              [this] { m_lines.Clear(); }, Starter(true)),
          m_options(
              AutoTransitionType::OPTION_BUTTON,
              [this](const ButtonInfo& info) {
                  // The target is stored before the timing starts, so that a press on the
                  // activated button finds it when the label handler calls OpenOptionTarget.
                  SetOptionTarget(info);
                  StartListedStep(ContentButton::ActiveTimingControl(optionButton, info,
                                                                     ContentButton::kNormalImage));
              },
              [this] { optionButton.Init(); }, Starter(true)),
          m_next(
              AutoTransitionType::NEXT_BUTTON,
              [this](const ButtonInfo& info) {
                  // Only the label changes here, and a missing text gives an empty one. The button
                  // is not activated, so a test that presses it has to call Activate itself.
                  nextButton.SetLabel(QString::fromStdString(info.text1().value_or("")));
              },
              {}, Starter(true)) {
        RegisterPages(m_messages);
        RegisterPages(m_options);
        RegisterPages(m_next);
        OnLabel(QStringLiteral("オプション"), [this] { OpenOptionTarget(); });
        // Each handler copies the label pointer. That stays valid after the loop because it points
        // to a string literal, which lives as long as the program.
        for (const char* label : {"質問をする", "カウントスタート"}) {
            OnLabel(QString::fromUtf8(label),
                    [this, label] { pressed.push_back(QString::fromUtf8(label)); });
        }
    }

    // Makes the frame's method callable from a test. The qualified name is needed, as a plain call
    // would recurse into this function.
    void ResetCoroutine() { ContentCanvasPresenter::ResetCoroutine(); }

    // The three lists are read afresh whenever the frame calls SetContentMessage or SetButtons. A
    // test fills them in its factory before the first rendering, or replaces them later and sends
    // another record.
    ContentsMessageList lines;
    ButtonInfoList options;
    ButtonInfoList nexts;
    std::vector<QString> pressed;
    ContentButton optionButton;
    ContentButton nextButton;

private:
    // Both buttons are empty objects until they are looked up here, and InitContent and the option
    // callbacks work on the found ones.
    void StartContent() override {
        optionButton = ContentButton(Root().Find(QStringLiteral("UI/Option/OptionButton")));
        nextButton = ContentButton(Root().Find(QStringLiteral("UI/Operation/NextButton")));
    }
    // Removes what the former step left before the lists are walked again; TracedScreen shows that
    // the frame runs this hook ahead of the lines and the buttons.
    void InitContent() override {
        m_lines.Clear();
        optionButton.Init();
    }
    // The script's own lines are ignored in favour of the test's list, so the progress in a record
    // only decides whether there is a rebuild, not what is shown.
    void SetContentMessage(const ContentsMessageList&) override { m_messages.Walk(lines); }
    void SetButtons(const Jovanta::Server::DataType::Contents&) override {
        m_options.Walk(options);
        m_next.Walk(nexts);
    }

    // Members are destroyed in reverse order, so m_messages, whose callbacks use m_lines, goes
    // first. Keep m_lines above it.
    TimeSwitchedLines m_lines;
    PagedList<ContentsMessage> m_messages;
    PagedList<ButtonInfo> m_options;
    PagedList<ButtonInfo> m_next;
};

/// A screen that writes down the hooks the frame runs, with a skip rule the test sets.
class TracedScreen final : public ContentCanvasPresenter {
public:
    explicit TracedScreen(Jovanta::ScreenTransition::GameViewManager& manager)
        : ContentCanvasPresenter(manager, ContentsType::COUNT_SHOW, {Kind::MODERATOR_READING}) {}

    // Starts as true so that the opening shows both cases: the first rendering rebuilds in spite
    // of it, and the record after that does not.
    bool skips = true;
    std::vector<std::string> calls;

private:
    using Contents = Jovanta::Server::DataType::Contents;
    // Continue lets the frame go on to the skip rule and the other hooks. The entry is written
    // even for a record whose rebuild is skipped.
    Flow EveryRecord(const Contents&, bool) override {
        calls.emplace_back("every");
        return Flow::Continue;
    }
    // A const method cannot add to calls, so the trace never shows that the rule was asked, only
    // what followed from its answer.
    bool SkipsRebuild(const Contents&) const override { return skips; }
    void InitContent() override { calls.emplace_back("init"); }
    void SetContentMessage(const ContentsMessageList&) override { calls.emplace_back("lines"); }
    void SetButtons(const Contents&) override { calls.emplace_back("buttons"); }
    void SecondStage(const Contents&) override { calls.emplace_back("second"); }
    void AfterRebuild(const Contents&) override { calls.emplace_back("late"); }
};

// The type matches MODERATOR_READING, one of the row kinds both screens ask for. With the default
// ENABLE the line is never dimmed, so the wait of 1 second has no visible effect.
ContentsMessage Line(const char* text, ActivateTiming timing = ActivateTiming::ENABLE,
                     float wait = 1.0F) {
    return ContentsMessage(Jovanta::Utility::Enum::ContentsMessageType::MODERATOR_READING, timing,
                           wait, text);
}

class ContentFrame : public testing::Test {
protected:
    // The screen registered here has empty lists. Tests that need content register another factory
    // for the same title before they call Open, and the world must be fed before that too.
    void SetUp() override {
        h.manager->RegisterView(ViewTitle::Quiz,
                                [](auto& m) { return std::make_unique<PagedScreen>(m); });
        ASSERT_TRUE(h.FeedWorld(ContentsType::COUNT_SHOW, 10, ContentsStatus::STARTED));
    }
    // Gives null when the screen shown is of another class, for example after a different factory
    // was registered.
    PagedScreen* Open() {
        h.Open(ViewTitle::Quiz);
        return dynamic_cast<PagedScreen*>(h.Screen());
    }
    // The screen argument is unused. The rebuild comes from the notification, so callers pass a
    // progress other than the current one: 20 after the 10 of SetUp.
    void Render(PagedScreen* screen, int progress) {
        static_cast<void>(screen);
        h.Notify(ContentsType::COUNT_SHOW, progress, ContentsStatus::STARTED);
    }
    std::vector<QString> Texts() const { return h.ShownTexts(); }

    ContentHarness h;
};

const QString kA = QStringLiteral("前半");
const QString kB = QStringLiteral("後半");

// The two checks close in on the wait: at 12.9 seconds the first page still stands, at 13.1 the
// second has replaced it. The first line's own wait of 1 second is not added, or the change would
// come at 14.
TEST_F(ContentFrame, WaitItemOf13Seconds_LinesPaged_RowsReplacedAfterTheWait) {
    h.manager->RegisterView(ViewTitle::Quiz, [](auto& m) {
        auto screen = std::make_unique<PagedScreen>(m);
        screen->lines = {Line("前半"), WaitItem{13.0F}, Line("後半")};
        return screen;
    });
    PagedScreen* screen = Open();
    ASSERT_NE(screen, nullptr);
    h.Frame();
    EXPECT_EQ(Texts(), std::vector<QString>{kA});
    h.RunFor(12.9);
    EXPECT_EQ(Texts(), std::vector<QString>{kA});
    h.RunFor(0.2);
    EXPECT_EQ(Texts(), std::vector<QString>{kB});
}

// Running 14 seconds goes past the 13 second wait, so an unchanged page proves that the change was
// dropped. The next record then shows the first line again, whereas without the reset it would
// show the second, as in the next test.
TEST_F(ContentFrame, ResetCoroutine_PendingPage_DroppedAndWalkStartsOver) {
    h.manager->RegisterView(ViewTitle::Quiz, [](auto& m) {
        auto screen = std::make_unique<PagedScreen>(m);
        screen->lines = {Line("前半"), WaitItem{13.0F}, Line("後半")};
        return screen;
    });
    PagedScreen* screen = Open();
    h.Frame();
    screen->ResetCoroutine();
    h.RunFor(14);
    EXPECT_EQ(Texts(), std::vector<QString>{kA}) << "the page change was cancelled";
    Render(screen, 20);
    EXPECT_EQ(Texts(), std::vector<QString>{kA}) << "the walk starts at the beginning again";
}

// Only 5 of the 13 seconds have passed when the record arrives. The list already stands behind the
// wait item, so the rebuild shows the second page at once instead of the first one again.
TEST_F(ContentFrame, PendingPage_SurvivesARebuild_AndContinuesFromItsPosition) {
    h.manager->RegisterView(ViewTitle::Quiz, [](auto& m) {
        auto screen = std::make_unique<PagedScreen>(m);
        screen->lines = {Line("前半"), WaitItem{13.0F}, Line("後半")};
        return screen;
    });
    PagedScreen* screen = Open();
    h.Frame();
    h.RunFor(5);
    Render(screen, 20);
    EXPECT_EQ(Texts(), std::vector<QString>{kB}) << "the rebuild resumes after the wait item";
}

/// Where the message area shows its first row, once laid out: the row's top in the visible area
/// (0 at its top edge), and that area's height.
struct FirstRowInView {
    // With no rows shown, top keeps -1, so a check for 0 fails instead of passing on an empty
    // message area.
    qreal top = -1;
    qreal viewHeight = 0;
    qreal contentY = 0;
};
FirstRowInView FirstRow(ContentHarness& h) {
    const UiElement content = h.Find(ContentCanvasPresenter::kContentPath);
    // Positions and heights are only up to date after the layout has run. Without this call the
    // values read below could belong to the former rows.
    content.Item()->ensurePolished();
    QQuickItem* viewport = h.Find(QStringLiteral("UI/ContentPanel/ContentScroll/Viewport")).Item();
    FirstRowInView view;
    view.viewHeight = viewport->height();
    view.contentY = viewport->property("contentY").toReal();
    const auto& rows = h.Screen()->ShownRows();
    if (!rows.empty()) {
        // Mapped into the viewport, the position takes the scrolling into account: a first row
        // scrolled out at the top gives a negative number.
        view.top = rows.front().Item()->mapToItem(viewport, QPointF(0, 0)).y();
    }
    return view;
}

TEST_F(ContentFrame, MessageArea_RebuildAndPage_FirstLineAtTopModeratorScrollKeptBetween) {
    h.manager->RegisterView(ViewTitle::Quiz, [](auto& m) {
        auto screen = std::make_unique<PagedScreen>(m);
        // Two pages of 14 two-line rows, with a 5 second wait between them. In each page only the
        // last row is SECOND, so it alone lights up, after 2 seconds, while the page still stands.
        for (int page = 0; page < 2; ++page) {
            for (int i = 0; i < 14; ++i) {
                screen->lines.emplace_back(
                    Line(page == 0 ? "前半の長いセリフ\n二行目" : "後半の長いセリフ\n二行目",
                         i == 13 ? ActivateTiming::SECOND : ActivateTiming::ENABLE, 2.0F));
            }
            if (page == 0) {
                screen->lines.emplace_back(WaitItem{5.0F});
            }
        }
        return screen;
    });
    PagedScreen* screen = Open();
    ASSERT_NE(screen, nullptr);
    h.Frame();
    FirstRowInView view = FirstRow(h);
    ASSERT_GT(h.Find(ContentCanvasPresenter::kContentPath).Item()->height(), view.viewHeight)
        << "the lines must not fit, or nothing scrolls";
    EXPECT_DOUBLE_EQ(view.top, 0.0) << "a new step is read from its first line";

    // The moderator scrolls down to read on; the line lit by time does not pull the view away.
    h.Find(QStringLiteral("UI/ContentPanel/ContentScroll/Viewport")).SetScrollPosition(0.0);
    // Scroll position 0.0 is the lower end, which is why contentY must now be above zero. Without
    // that assertion, an area that never moved would pass the next check too.
    const qreal scrolled = FirstRow(h).contentY;
    ASSERT_GT(scrolled, 0.0);
    // 2.5 seconds is past the 2 second wait of the last row but short of the 5 second page change,
    // so only the lighting can have moved the view.
    h.RunFor(2.5);
    EXPECT_DOUBLE_EQ(FirstRow(h).contentY, scrolled);

    // The next page and the next step start again at their first line.
    h.RunFor(3.0);
    ASSERT_EQ(Texts().front(), QStringLiteral("後半の長いセリフ<br>二行目"));
    view = FirstRow(h);
    EXPECT_DOUBLE_EQ(view.top, 0.0) << "a new page is read from its first line";
    // Scrolled down once more, so that a top of 0 can only come from the rebuild and not from the
    // page change before it.
    h.Find(QStringLiteral("UI/ContentPanel/ContentScroll/Viewport")).SetScrollPosition(0.0);
    Render(screen, 20);
    EXPECT_DOUBLE_EQ(FirstRow(h).top, 0.0) << "a rebuilt step is read from its first line";
}

struct TimingCase {
    const char* name;
    ActivateTiming timing;
    bool dimmedAtOnce;
    bool dimmedAfterWait;
    // Found by GoogleTest through the argument type, so a failure prints the case's name instead
    // of the bytes of the struct.
    friend void PrintTo(const TimingCase& c, std::ostream* out) { *out << c.name; }
};

class TimeSwitched : public ContentFrame, public testing::WithParamInterface<TimingCase> {};

TEST_P(TimeSwitched, LineTiming_AtOnceAndAfterItsWait_OverlayAsTheTimingSays) {
    // A copy, which the factory captures by value, so the factory does not depend on the
    // parameter's lifetime.
    const TimingCase c = GetParam();
    h.manager->RegisterView(ViewTitle::Quiz, [c](auto& m) {
        auto screen = std::make_unique<PagedScreen>(m);
        screen->lines = {Line("行", c.timing, 2.0F)};
        return screen;
    });
    Open();
    h.Frame();
    EXPECT_EQ(h.Dimmed(), std::vector<bool>{c.dimmedAtOnce});
    // Just past the line's wait of 2.0 seconds, so a timed change has happened by now.
    h.RunFor(2.1);
    EXPECT_EQ(h.Dimmed(), std::vector<bool>{c.dimmedAfterWait});
}

// FIRST and SECOND mirror each other: one starts clear and dims after the wait, the other starts
// dimmed and clears. The remaining three look the same before and after it, with CUSTOM dimmed
// like DISABLE.
INSTANTIATE_TEST_SUITE_P(Timings, TimeSwitched,
                         testing::Values(TimingCase{"enable", ActivateTiming::ENABLE, false, false},
                                         TimingCase{"disable", ActivateTiming::DISABLE, true, true},
                                         TimingCase{"custom", ActivateTiming::CUSTOM, true, true},
                                         TimingCase{"first", ActivateTiming::FIRST, false, true},
                                         TimingCase{"second", ActivateTiming::SECOND, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The SECOND button has a wait of 3.0 seconds, so it is unusable on the first frame and usable
// after 3.1. The press then has to open the target that the show callback stored, with the same
// option menu type.
TEST_F(ContentFrame, OptionButtonTiming_SecondAfterItsWait_DisableNever) {
    h.manager->RegisterView(ViewTitle::Quiz, [](auto& m) {
        auto screen = std::make_unique<PagedScreen>(m);
        screen->options = {ButtonInfo(ViewTitle::OptionMenu,
                                      Jovanta::Utility::Enum::OptionMenuType::BINGO_HISTORY,
                                      Jovanta::Utility::Enum::ShowOptionButtonType::NONE,
                                      ActivateTiming::SECOND, "", "", 3.0F)};
        return screen;
    });
    PagedScreen* screen = Open();
    h.Frame();
    EXPECT_FALSE(screen->optionButton.IsUsable());
    h.RunFor(3.1);
    EXPECT_TRUE(screen->optionButton.IsUsable());
    EXPECT_EQ(screen->optionButton.Element().ImageSource(),
              UiTemplates::ImageUrl(ContentButton::kNormalImage));
    screen->optionButton.Element().Press();
    EXPECT_EQ(h.LastRequested(), ViewTitle::OptionMenu) << "the option target opens";
    ASSERT_TRUE(h.LastOptionData());
    EXPECT_EQ(h.LastOptionData()->optionMenuType,
              Jovanta::Utility::Enum::OptionMenuType::BINGO_HISTORY);

    // The new list is picked up by the rebuild that progress 20 brings. The same 3.1 seconds that
    // made the first button usable must leave this one unusable.
    screen->options = {ButtonInfo(ActivateTiming::DISABLE)};
    Render(screen, 20);
    h.RunFor(3.1);
    EXPECT_FALSE(screen->optionButton.IsUsable());
}

TEST_F(ContentFrame, NextLabelFromTheScript_Pressed_SelectsTheAction) {
    h.manager->RegisterView(ViewTitle::Quiz, [](auto& m) {
        auto screen = std::make_unique<PagedScreen>(m);
        screen->nexts = {ButtonInfo(ActivateTiming::ENABLE, "質問をする"), WaitItem{2.0F},
                         ButtonInfo(ActivateTiming::ENABLE, "カウントスタート")};
        return screen;
    });
    PagedScreen* screen = Open();
    h.Frame();
    // The list's callback sets only the label, so the button is made pressable by hand. After 2.1
    // seconds the 2.0 second wait is over and the label has changed, and the same button then runs
    // the other handler.
    screen->nextButton.Activate(ContentButton::kLongImage);
    screen->nextButton.Element().Press();
    h.RunFor(2.1);
    screen->nextButton.Element().Press();
    h.Frame();
    EXPECT_EQ(screen->pressed, (std::vector<QString>{QStringLiteral("質問をする"),
                                                     QStringLiteral("カウントスタート")}));
}

using Calls = std::vector<std::string>;

TEST_F(ContentFrame, ResetContent_HooksInOrder_SecondStageOncePerRecord) {
    h.manager->RegisterView(ViewTitle::Quiz,
                            [](auto& m) { return std::make_unique<TracedScreen>(m); });
    // Sent before the screen opens, so the record is both what the first rendering shows and a
    // notification still to be handled. That is why the expected trace holds two runs.
    ASSERT_TRUE(h.SendContents(ContentsType::COUNT_SHOW, 10, ContentsStatus::WAIT_MODERATOR));
    h.Open(ViewTitle::Quiz);
    auto* screen = dynamic_cast<TracedScreen*>(h.Screen());
    ASSERT_NE(screen, nullptr);
    // The first rendering asks no skip rule, and its second stage follows the rebuild; the
    // notification pending since before the screen opened is then skipped.
    EXPECT_EQ(screen->calls,
              (Calls{"every", "init", "lines", "buttons", "second", "late", "every", "second"}));

    // The second stage runs for WAIT_MODERATOR and DONE but not for STARTED, whether or not the
    // rebuild is skipped. The late hook belongs to the rebuild, and comes after the second stage
    // when both run.
    const struct {
        ContentsStatus status;
        bool skips;
        Calls calls;
    } cases[] = {
        {ContentsStatus::STARTED, false, {"every", "init", "lines", "buttons", "late"}},
        {ContentsStatus::STARTED, true, {"every"}},
        {ContentsStatus::WAIT_MODERATOR, true, {"every", "second"}},
        {ContentsStatus::DONE, false, {"every", "init", "lines", "buttons", "second", "late"}},
    };
    // Progress rises by 10 with each row, so every case is a new record, and the trace message
    // tells which row failed.
    int progress = 20;
    for (const auto& row : cases) {
        SCOPED_TRACE(progress);
        screen->calls.clear();
        screen->skips = row.skips;
        h.Notify(ContentsType::COUNT_SHOW, progress, row.status);
        EXPECT_EQ(screen->calls, row.calls);
        progress += 10;
    }
}

} // namespace
