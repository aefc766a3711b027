// The bingo screen on the frame clock: which steps show the side buttons, when the display is
// rebuilt, and the guarded draw, appeal and next presses.

#include "jovanta/screens/content/BingoCanvasPresenter.h"

#include "support/ContentScreenTest.h"

#include <gtest/gtest.h>

namespace {

using namespace JovantaTest;
using Jovanta::Presenter::BingoCanvasPresenter;
using Jovanta::Utility::Enum::OptionMenuType;

// Sets up the shared content screen fixture for bingo. The button accessors look the element up at
// each call, so a test need not hold on to one while the screen changes.
class BingoScreen : public ContentScreenTest<> {
protected:
    BingoScreen() : ContentScreenTest(ViewTitle::Bingo, ContentsType::BINGO) {}
    UiElement Next() const { return h.Find(BingoCanvasPresenter::kNextButton); }
    UiElement Appeal() const { return h.Find(BingoCanvasPresenter::kAppealButton); }
    UiElement History() const { return h.Find(BingoCanvasPresenter::kOptionButton); }
    UiElement SuperBingo() const { return h.Find(BingoCanvasPresenter::kSuperBingoButton); }
    std::vector<UiElement> SideButtons() const { return {Appeal(), History(), SuperBingo()}; }
    std::vector<ContentsOperationType> Sent() const {
        std::vector<ContentsOperationType> sent;
        // Covers the whole list of requests sent so far and expects -1 for type and progress in
        // each. A KILL carries BINGO and 0, so the quit test reads SentContents directly.
        for (const auto& request : h.SentContents()) {
            EXPECT_EQ(static_cast<int>(request.type), -1);
            EXPECT_EQ(request.progress, -1);
            sent.push_back(request.operation);
        }
        return sent;
    }
};

TEST_F(BingoScreen, Steps_SideButtonsShownFromTheDraws_KeptWhileADrawPlays) {
    struct Step {
        int progress;
        bool shown;
    };
    // The codes go back and forth: 20 after 5 and 40 shows the buttons again, so visibility has to
    // follow the current code and not the furthest one reached.
    const Step steps[] = {{0, false}, {10, true},  {30, true}, {20, true},
                          {5, false}, {40, false}, {20, true}};
    Open(0, ContentsStatus::STARTED);
    for (const auto& step : steps) {
        SCOPED_TRACE(step.progress);
        Notify(step.progress, ContentsStatus::STARTED);
        for (const UiElement& button : SideButtons()) {
            EXPECT_EQ(button.IsActiveInHierarchy(), step.shown) << button.Path().toStdString();
        }
        EXPECT_TRUE(Next().IsActiveInHierarchy());
    }
}

TEST_F(BingoScreen, Preparation_LinesThenEveryButtonUsableAtTheWaitWithoutRebuild) {
    Open(0, ContentsStatus::STARTED);
    EXPECT_TRUE(h.ShownTexts().empty());
    EXPECT_EQ(Next().Label(), BingoCanvasPresenter::kNextLabel);
    EXPECT_FALSE(Next().IsInteractable());

    Notify(5, ContentsStatus::STARTED);
    EXPECT_EQ(
        h.ShownTexts(),
        Styled({"ビンゴの準備をして下さい。", "",
                "会場の皆様にルールの説明をして下さい。\n（赤色フキダシ＝司会者セリフ例↓）",
                "みなさんビンゴカードはお持ちでしょうか？\nこれからビンゴを始めます！",
                "ルールはみなさんご存じの通り。\n画面のビンゴマシンで数字を抽選していきますので"
                "、\n１列そろいましたら大きな声で「ビンゴ！」と叫んでください。",
                "それでは行ってみましょう！", "",
                "<color=#BE4B4B>【次へ】</color>ボタンをタッチ"}));
    EXPECT_FALSE(Next().IsInteractable());
    EXPECT_EQ(Next().ImageSource(), UiTemplates::ImageUrl(ContentButton::kDisabledImage));
    // Kept to compare the rows themselves. The wait below has the same code 5, so it may change
    // the buttons but must not build the rows anew.
    const auto rows = h.Screen()->ShownRows();

    Notify(5, ContentsStatus::WAIT_MODERATOR);
    EXPECT_EQ(h.Screen()->ShownRows(), rows);
    EXPECT_TRUE(Next().IsInteractable());
    EXPECT_EQ(Next().ImageSource(), UiTemplates::ImageUrl(ContentButton::kImportantImage));
    // Checked although the side buttons are hidden at code 5: their state is already up to date
    // before a later step shows them.
    EXPECT_EQ(Appeal().ImageSource(), UiTemplates::ImageUrl(ContentButton::kNormalImage));
    EXPECT_EQ(SuperBingo().ImageSource(), UiTemplates::ImageUrl(ContentButton::kImportantImage));
}

TEST_F(BingoScreen, DrawPlaying_ExplanationAndTheDrawButtonsUnusable) {
    // Opened at the wait first, where the button carries the start label instead of the next label
    // it has at 0, so that it is seen to turn from usable to unusable when 7 starts.
    Open(20, ContentsStatus::WAIT_MODERATOR);
    EXPECT_EQ(Next().Label(), BingoCanvasPresenter::kStartLabel);
    EXPECT_TRUE(Next().IsInteractable());
    Notify(7, ContentsStatus::STARTED);
    EXPECT_EQ(
        h.ShownTexts(),
        Styled(
            {"<color=#BE4B4B>【抽選スタート】</color>\n　　通常抽選を開始。", "",
             "<color=#BE4B4B>【あおり抽選】</color>\n　　あおり演出の入った抽選を開始。\n"
             "　　（もうすぐビンゴの時などに使用）",
             "", "<color=#009245>【履歴確認】</color>\n　　今までに抽選された履歴を確認。", "",
             "<color=#009245>【ビンゴアピール】</color>\n　　ビンゴが出たことをスクリーンに表示。",
             "", "<color=#FFFF00>【終了】</color>（左上↖）\n　　ビンゴを終了"}));
    for (const UiElement& button : {Next(), Appeal(), SuperBingo()}) {
        EXPECT_FALSE(button.IsInteractable()) << button.Path().toStdString();
    }
    EXPECT_TRUE(History().IsInteractable()) << "the history can be looked at during a draw";
}

TEST_F(BingoScreen, RepeatedStatusAndProgress_RebuiltOnlyAt20) {
    Open(0, ContentsStatus::STARTED);
    for (const int progress : {10, 30, 20}) {
        SCOPED_TRACE(progress);
        Notify(progress, ContentsStatus::STARTED);
        const auto rows = h.Screen()->ShownRows();
        Notify(progress, ContentsStatus::STARTED);
        // The repeat has the same code and status. For 10 and 30 both sides are false; for 20 both
        // are true, since that step is built anew on a repeat.
        EXPECT_EQ(h.Screen()->ShownRows() != rows, progress == 20);
    }
}

TEST_F(BingoScreen, DrawPressedWhilePlaying_NothingSentAndNoGuard) {
    Open(20, ContentsStatus::STARTED);
    // ButtonControl is called with the label instead of pressing the button, so the screen's own
    // handling of a press during STARTED is tested, not the disabled button.
    h.Screen()->ButtonControl(BingoCanvasPresenter::kStartLabel);
    h.Screen()->ButtonControl(BingoCanvasPresenter::kAppealLabel);
    h.Settle();
    EXPECT_TRUE(Sent().empty());
    // A refused press must not start the guard either, or the next valid one would be lost.
    EXPECT_TRUE(h.Screen()->IsPressEnabled());
}

TEST_F(BingoScreen, GuardedPresses_ShareOneGuard_AppealHoldsItLonger) {
    Open(20, ContentsStatus::WAIT_MODERATOR);
    // The guard after a draw lasts 1 s: presses at 0.9 s are dropped and the appeal at 1.1 s goes
    // through, so dropped presses do not extend it.
    Next().Press();
    h.RunFor(0.9);
    Appeal().Press();
    SuperBingo().Press();
    h.Settle();
    EXPECT_EQ(Sent(), std::vector{ContentsOperationType::BINGO_START}) << "within 1 s";

    h.RunFor(0.2);
    Appeal().Press();
    // After an appeal it lasts 2.5 s: 2.4 s is too early, and 2.4 + 0.2 = 2.6 s lets the super
    // bingo start through.
    h.RunFor(2.4);
    Appeal().Press();
    h.Settle();
    EXPECT_EQ(Sent().size(), 2U) << "within 2.5 s";
    h.RunFor(0.2);
    SuperBingo().Press();
    ASSERT_TRUE(h.EventsUntil([&] { return Sent().size() == 3; }));
    EXPECT_EQ(Sent(),
              (std::vector{ContentsOperationType::BINGO_START, ContentsOperationType::BINGO_APPEAL,
                           ContentsOperationType::SUPER_BINGO_START}));
}

TEST_F(BingoScreen, NextAtThePreparation_SendsNextAndKeepsTheRecord) {
    Open(5, ContentsStatus::WAIT_MODERATOR);
    // At 5 this button sends NEXT, where at 20 it sends BINGO_START.
    Next().Press();
    ASSERT_TRUE(h.EventsUntil([&] { return Sent().size() == 1; }));
    EXPECT_EQ(Sent(), std::vector{ContentsOperationType::NEXT});
    const auto rows = h.Screen()->ShownRows();
    // The same code and status again. Had the press cleared what the screen remembers of the last
    // notification, this would count as new and rebuild the rows.
    Notify(5, ContentsStatus::WAIT_MODERATOR);
    EXPECT_EQ(h.Screen()->ShownRows(), rows) << "the press did not forget the record";
}

TEST_F(BingoScreen, History_OpensTheDrawHistoryMenu) {
    Open(10, ContentsStatus::WAIT_MODERATOR);
    History().Press();
    EXPECT_EQ(h.LastRequested(), ViewTitle::OptionMenu);
    ASSERT_TRUE(h.LastOptionData());
    EXPECT_EQ(h.LastOptionData()->optionMenuType, OptionMenuType::BINGO_HISTORY);
}

TEST_F(BingoScreen, QuitYes_AnyStatus_KillsBingo) {
    Open(30, ContentsStatus::STARTED);
    for (const auto status : {ContentsStatus::STARTED, ContentsStatus::WAIT_MODERATOR}) {
        SCOPED_TRACE(static_cast<int>(status));
        // The first round ends with the menu back, so the second may find no bingo screen and has
        // to open it again.
        if (h.Screen() == nullptr) {
            ASSERT_NE(h.Open(ViewTitle::Bingo), nullptr);
        }
        Notify(30, status);
        // The list keeps growing over both rounds, so the new request is recognised by count:
        // before + 1.
        const auto before = h.SentContents().size();
        h.Find("UI/QuitButton").Press();
        h.Frame();
        const UiElement dialog = h.Dialog("QuitConfirmModal");
        ASSERT_TRUE(dialog.IsValid());
        EXPECT_EQ(dialog.Find(ContentCanvasPresenter::kQuitTitle).Text(), "ビンゴ");
        dialog.Find(ContentCanvasPresenter::kQuitYes).Press();
        ASSERT_TRUE(h.EventsUntil([&] { return h.SentContents().size() == before + 1; }));
        const auto sent = h.SentContents().back();
        EXPECT_EQ(sent.type, ContentsType::BINGO);
        EXPECT_EQ(sent.operation, ContentsOperationType::KILL);
        EXPECT_EQ(sent.progress, 0);
        ASSERT_TRUE(h.FramesUntil([&] { return h.Menu() != nullptr; }));
    }
}

} // namespace
