// The standby parade's screen: the notice shown once from the first parade record, and its end.

#include "jovanta/screens/content/ParadeCanvasPresenter.h"

#include "support/ContentHarness.h"

#include <gtest/gtest.h>

namespace {

using namespace JovantaTest;
using Enum::ContentsOperationType;
using Enum::ContentsStatus;
using Enum::ContentsType;

// Checks that the standby parade's screen stays empty until a parade record arrives, builds its
// notice once from that record, and ends the parade through the quit dialog. FeedWorld sets the
// content's state before the screen opens, which lets the first test start from a quiz record;
// Notify then delivers the later ones. Rows are compared as well as texts, so a rebuild with the
// same wording would still be noticed.
TEST(ParadeScreen, BeforeAParadeRecord_Empty_ThenTheNoticeOnceAndLit) {
    ContentHarness h;
    ASSERT_TRUE(h.FeedWorld(ContentsType::QUIZ, 101, ContentsStatus::STARTED));
    ASSERT_NE(h.Open(ViewTitle::Parade), nullptr);
    h.Frame();
    EXPECT_TRUE(h.Screen()->ShownRows().empty());

    h.Notify(ContentsType::PARADE, 10, ContentsStatus::STARTED);
    const auto expected = Styled(
        {"コンテンツを始める前に\n必ず以下の注意喚起を行ってください。",
         "本日行われるコンテンツは\n映像点滅に十分な配慮を行い製作しておりますが、ごくまれに、\n"
         "点滅により具合が悪くなる方がいらっしゃいます。\n"
         "視聴中に気分が悪くなられた場合は、すぐに視聴を止め、休憩をお取りください。",
         "", "<color=#FFFF00>【終了】</color>（左上↖）\n　　待受けパレードを終了。"});
    EXPECT_EQ(h.ShownTexts(), expected);
    // Four values for four rows: the empty third line is a row of its own.
    EXPECT_EQ(h.Dimmed(), std::vector<bool>(4, false));

    const auto rows = h.Screen()->ShownRows();
    h.Notify(ContentsType::PARADE, 20, ContentsStatus::WAIT_MODERATOR);
    h.Notify(ContentsType::PARADE, 20, ContentsStatus::DONE);
    EXPECT_EQ(h.Screen()->ShownRows(), rows) << "later notifications change nothing";
}

TEST(ParadeScreen, QuitYes_AnyStatus_KillsWithProgress0ThenMainMenu) {
    for (const auto status : {ContentsStatus::STARTED, ContentsStatus::WAIT_MODERATOR}) {
        SCOPED_TRACE(static_cast<int>(status));
        // Each status gets a fresh harness, because a pass ends in the main menu with a command
        // already sent, and the wait for exactly one command below relies on an empty start.
        ContentHarness h;
        ASSERT_TRUE(h.FeedWorld(ContentsType::PARADE, 10, status));
        ASSERT_NE(h.Open(ViewTitle::Parade), nullptr);
        h.Frame();
        h.Find("UI/QuitButton").Press();
        h.Frame();
        const UiElement dialog = h.Dialog("QuitConfirmModal");
        ASSERT_TRUE(dialog.IsValid());
        EXPECT_EQ(dialog.Find(ContentCanvasPresenter::kQuitTitle).Text(), "待ち受けパレード");
        dialog.Find(ContentCanvasPresenter::kQuitYes).Press();
        ASSERT_TRUE(h.EventsUntil([&] { return h.SentContents().size() == 1; }));
        const auto sent = h.SentContents().back();
        EXPECT_EQ(sent.type, ContentsType::PARADE);
        EXPECT_EQ(sent.operation, ContentsOperationType::KILL);
        EXPECT_EQ(sent.progress, 0);
        EXPECT_TRUE(h.FramesUntil([&] { return h.Menu() != nullptr; }));
    }
}

} // namespace
