// The controller check's screen: the start button before the check, the responder count and the
// party's total during it, and the end of the content seen from the screen.

#include "jovanta/screens/content/ControllerCheckCanvasPresenter.h"

#include "support/ContentScreenTest.h"

#include <gtest/gtest.h>

namespace {

using namespace JovantaTest;
using Jovanta::Presenter::ControllerCheckCanvasPresenter;
using Jovanta::Utility::Enum::OptionMenuType;
using Screen = ControllerCheckCanvasPresenter;

class ControllerCheckScreen : public ContentScreenTest<> {
protected:
    ControllerCheckScreen()
        : ContentScreenTest(ViewTitle::ControllerCheck, ContentsType::CONTROLLER_CHECK) {}
    /// The notification with the responder count and the operation that led to it.
    void Notify(int progress, ContentsStatus status, int responded = 0,
                ContentsOperationType operation = ContentsOperationType::NEXT) {
        // The values go into the world first, because the base class sends the notification from
        // it. Both are written on each call, so leaving out the count sets it back to 0. This
        // overload hides the base one, hence the qualified call.
        h.world.contents->controllerCheckCount = responded;
        h.world.contents->operationType = operation;
        ContentScreenTest::Notify(progress, status);
    }
    UiElement Start() const { return h.Find(Screen::kNextButton); }
    UiElement Details() const { return h.Find(Screen::kOptionButton); }
    /// Whether the counters and the details are shown, and the start button is not.
    void CheckingShown(bool checking) const {
        // The counters and the details button appear together and the start button takes the
        // opposite state, so one flag describes the whole layout.
        for (const QString& path :
             {Screen::kNumberBox, Screen::kTotalNumText, Screen::kOptionButton}) {
            EXPECT_EQ(h.Find(path).IsActiveInHierarchy(), checking) << path.toStdString();
        }
        EXPECT_EQ(Start().IsActiveInHierarchy(), !checking);
    }
};

// No notification follows the opening: the waiting record is already in the world, and the first
// rendering alone must make the button usable.
TEST_F(ControllerCheckScreen, OpenedWhileWaitingAtTheIntroduction_StartUsableAtOnce) {
    Open(10, ContentsStatus::WAIT_MODERATOR);
    CheckingShown(false);
    EXPECT_EQ(
        h.ShownTexts(),
        Styled({"（青色フキダシ＝自動音声）",
                "ご歓談中失礼します！\n皆様スクリーンにご注目ください！\nこれからコントローラーの\n"
                "チェックを始めます！\n皆様コントローラーアプリをご用意下さい！",
                "", "（赤色フキダシ＝司会者セリフ例↓）",
                "みなさん！コントローラーはもちましたか！？",
                "全員持ったことを確認したら↓\n<color=#BE4B4B>【開始】</"
                "color>をタッチしてください。"}));
    EXPECT_TRUE(Start().IsInteractable());
    EXPECT_EQ(Start().ImageSource(), UiTemplates::ImageUrl(ContentButton::kImportantImage));
}

TEST_F(ControllerCheckScreen, StartPressed_OnlyWhileTheServerWaits) {
    Open(10, ContentsStatus::STARTED);
    EXPECT_FALSE(Start().IsInteractable());
    // Calls the handler directly, past the disabled button, to show that the screen itself refuses
    // the action while the step plays.
    h.Screen()->ButtonControl(Screen::kStartLabel);
    h.Settle();
    EXPECT_TRUE(h.SentContents().empty());

    Notify(10, ContentsStatus::WAIT_MODERATOR);
    Start().Press();
    ASSERT_TRUE(h.EventsUntil([&] { return h.SentContents().size() == 1; }));
    const auto sent = h.SentContents().back();
    // The next step is sent without naming a content or a position: type and progress are both -1.
    // The kill in QuitYes_KillsTheCheck names its type and sends progress 0.
    EXPECT_EQ(static_cast<int>(sent.type), -1);
    EXPECT_EQ(sent.operation, ContentsOperationType::NEXT);
    EXPECT_EQ(sent.progress, -1);
}

TEST_F(ControllerCheckScreen, Checking_CountFollowsWaitingNotificationsWithoutRebuild) {
    Open(10, ContentsStatus::WAIT_MODERATOR);
    Notify(20, ContentsStatus::STARTED);
    CheckingShown(true);
    EXPECT_TRUE(Details().IsInteractable());
    EXPECT_EQ(h.Find(Screen::kNumberText).Text(), "0");
    // A copy of the row elements. Comparing it after the count has changed shows that the same
    // rows are still in place; a rebuild would have put others there.
    const auto rows = h.Screen()->ShownRows();

    Notify(20, ContentsStatus::WAIT_MODERATOR, 5);
    EXPECT_EQ(h.Find(Screen::kNumberText).Text(), "5");
    EXPECT_EQ(h.Screen()->ShownRows(), rows);
    Notify(20, ContentsStatus::WAIT_MODERATOR, 6);
    EXPECT_EQ(h.Find(Screen::kNumberText).Text(), "6");

    // Progress 15 matches no step of the script. The old lines must go, while the layout of the
    // running check stays.
    Notify(15, ContentsStatus::STARTED, 6);
    EXPECT_TRUE(h.ShownTexts().empty()) << "an unknown code has no lines";
    CheckingShown(true);
}

TEST_F(ControllerCheckScreen, ContentKilled_ErrorThenMainMenu) {
    Open(20, ContentsStatus::WAIT_MODERATOR);
    const auto rows = h.Screen()->ShownRows();
    // The record carries a count of 3, yet the number must stay at 0 and the rows unchanged: a
    // kill leads to the error dialog and skips the usual update. The menu comes only after the
    // dialog's button is pressed.
    Notify(20, ContentsStatus::DONE, 3, ContentsOperationType::KILL);
    EXPECT_EQ(h.DialogText("ErrorModal"), ScreensHarness::Message(ErrorCode::MO_10010));
    EXPECT_EQ(h.Find(Screen::kNumberText).Text(), "0") << "and nothing else";
    EXPECT_EQ(h.Screen()->ShownRows(), rows);
    h.Dialog("ErrorModal").Find("ModalPanel/NoButton").Press();
    EXPECT_TRUE(h.FramesUntil([&] { return h.Menu() != nullptr; }));
}

TEST_F(ControllerCheckScreen, Total_CountsThePartysControllersWithAGuest) {
    DataType::GetControllersResponse response;
    response.result = Enum::ApiResult::SUCCESS;
    struct Held {
        int partyId;
        int guestId;
    };
    // Of the five controllers, two count: guests 1 and 2 of this party. Guest ids 0 and -1 stand
    // for no guest, and the last controller belongs to another party, so the text must say 2.
    const Held held[] = {{ScriptWorld::kPartyId, 1},
                         {ScriptWorld::kPartyId, 2},
                         {ScriptWorld::kPartyId, 0},
                         {ScriptWorld::kPartyId, -1},
                         {ScriptWorld::kPartyId + 1, 3}};
    int id = 0;
    for (const auto& controller : held) {
        DataType::Controller record;
        record.controllerId = ++id;
        record.partyId = controller.partyId;
        record.guestId = controller.guestId;
        response.controllers.push_back(record);
    }
    ASSERT_TRUE(h.FeedWorld(ContentsType::CONTROLLER_CHECK, 20, ContentsStatus::WAIT_MODERATOR));
    // The controller list is handled before the screen opens, so the total has to come from what
    // the model already holds. The text is awaited over several frames, not expected on the first.
    h.model->HandleControllersResponse(response);
    ASSERT_NE(h.Open(ViewTitle::ControllerCheck), nullptr);
    EXPECT_TRUE(h.FramesUntil([&] {
        return h.Find(Screen::kTotalNumText).Text() == QStringLiteral("応答人数\n(2人中)");
    })) << h.Find(Screen::kTotalNumText).Text().toStdString();
}

TEST_F(ControllerCheckScreen, Details_OpenTheControllerList) {
    Open(20, ContentsStatus::WAIT_MODERATOR);
    Details().Press();
    EXPECT_EQ(h.LastRequested(), ViewTitle::OptionList);
    ASSERT_TRUE(h.LastOptionData());
    EXPECT_EQ(h.LastOptionData()->optionMenuType, OptionMenuType::LIST_CONTROLLER_DETAILS);
}

TEST_F(ControllerCheckScreen, QuitYes_KillsTheCheck) {
    Open(20, ContentsStatus::WAIT_MODERATOR);
    h.Find("UI/QuitButton").Press();
    // The dialog is looked up after a frame, which gives the press time to open it.
    h.Frame();
    const UiElement dialog = h.Dialog("QuitConfirmModal");
    ASSERT_TRUE(dialog.IsValid());
    EXPECT_EQ(dialog.Find(ContentCanvasPresenter::kQuitTitle).Text(), "コントローラーチェック");
    dialog.Find(ContentCanvasPresenter::kQuitYes).Press();
    // Waits for exactly one command, so a next step sent along with the kill would be noticed.
    ASSERT_TRUE(h.EventsUntil([&] { return h.SentContents().size() == 1; }));
    EXPECT_EQ(h.SentContents().back().type, ContentsType::CONTROLLER_CHECK);
    EXPECT_EQ(h.SentContents().back().operation, ContentsOperationType::KILL);
    EXPECT_EQ(h.SentContents().back().progress, 0);
}

} // namespace
