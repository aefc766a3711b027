// The frozen-picture watchdog with frames pushed by the test and the frame clock advanced by hand.

#include "support/ShellHarness.h"
#include "support/StubView.h"

#include <gtest/gtest.h>

using Jovanta::ScreenTransition::GameBaseView;
using Jovanta::ScreenTransition::ViewTitle;
namespace DataType = Jovanta::Server::DataType;
namespace Enum = Jovanta::Server::Enum;

namespace {

// One shade gives the same pixels each time, which stands for a frozen picture; a changed shade
// gives a moving one. The remainder keeps the red part within 0 to 255.
QImage Frame(int shade) {
    QImage image(32, 18, QImage::Format_RGB32);
    image.fill(QColor(shade % 256, 40, 90));
    return image;
}

// Opens a main menu view with the screen application connected, the state in which a still picture
// counts as a fault. The tests then drive the watchdog through RunCheck.
class VideoWatchdog : public testing::Test {
protected:
    void SetUp() override {
        h = std::make_unique<JovantaTest::ShellHarness>();
        h->manager->RegisterView(ViewTitle::MainMenu, [](auto& manager) {
            return std::make_unique<JovantaTest::StubView>(manager);
        });
        h->manager->SwitchState(ViewTitle::MainMenu);
        h->Frame();
        // The manager owns the view. Both this pointer and the error element are out of date once
        // a test deletes the view, so they have to be fetched again.
        view = static_cast<JovantaTest::StubView*>(h->manager->Views().front());
        errorView = view->Root().Find("UI/VideoScreen/VideoView/ErrorView");
        ScreenConnected(1);
    }

    // Goes through the model as a server message would; 1 reports the screen application as
    // connected, 0 as disconnected.
    void ScreenConnected(int conn) {
        h->model->HandleApplicationInfo(JovantaTest::LoopbackServer::AppInfo("device-1", conn));
    }

    /// One check interval of half-second frames; `frame` gives the picture of each frame (a
    /// null picture shows nothing).
    void RunCheck(const std::function<QImage()>& frame, bool tolerate) {
        // Six frames of 0.5 s make 3 s. The picture is pushed before the clock moves, so the check
        // at the end of the interval sees the picture of that frame.
        for (int i = 0; i < 6; ++i) {
            const QImage picture = frame();
            if (!picture.isNull()) {
                h->video.Push(picture);
            }
            h->loop.Advance(0.5);
            view->CheckVideoReceive(tolerate);
        }
    }

    std::unique_ptr<JovantaTest::ShellHarness> h;
    JovantaTest::StubView* view = nullptr;
    Jovanta::Platform::UiElement errorView;
};

TEST_F(VideoWatchdog, MovingPicture_ManyChecks_NeverRestarts) {
    int shade = 0;
    // Fifteen checks are more than a frozen picture needs to be declared lost. They use the shades
    // 1 to 90, so no picture repeats.
    for (int check = 0; check < 15; ++check) {
        RunCheck([&] { return Frame(++shade); }, false);
    }
    EXPECT_EQ(h->video.plays, 1) << "only the first view starts the player";
    EXPECT_EQ(view->VideoRetryCount(), 0);
    EXPECT_FALSE(errorView.IsActiveInHierarchy());
    EXPECT_FALSE(GameBaseView::videoReceiveError);
    // The list of fingerprints must not grow with the running time; two are enough to compare a
    // picture with the one before.
    EXPECT_LE(view->TextureStrings().size(), 2U);
}

TEST_F(VideoWatchdog, FrozenPicture_EleventhCheck_DeclaresVideoLost) {
    const QImage still = Frame(7);
    // The first check has one fingerprint only, nothing to compare it with.
    RunCheck([&] { return still; }, false);
    EXPECT_EQ(view->VideoRetryCount(), 0);
    // Each of these ten checks adds one to the count and restarts the player, so with the first
    // start there are 1 + 10 = 11 plays.
    for (int check = 1; check <= 10; ++check) {
        RunCheck([&] { return still; }, false);
        EXPECT_EQ(view->VideoRetryCount(), check);
        EXPECT_FALSE(GameBaseView::videoReceiveError) << "check " << check;
    }
    EXPECT_EQ(h->video.plays, 11) << "the first view and one restart per frozen check";
    // The eleventh frozen check no longer restarts: it sets the flag, shows the error view and
    // puts the count back to 0.
    RunCheck([&] { return still; }, false);
    EXPECT_TRUE(GameBaseView::videoReceiveError);
    EXPECT_TRUE(errorView.IsActiveInHierarchy());
    EXPECT_EQ(view->VideoRetryCount(), 0);
    // Once lost, the watchdog stops restarting the player.
    RunCheck([&] { return still; }, false);
    EXPECT_EQ(h->video.plays, 11);
}

TEST_F(VideoWatchdog, NoPictureAtAll_Check_CountsAsFrozen) {
    RunCheck([] { return QImage(); }, false);
    RunCheck([] { return QImage(); }, false);
    // Both checks count, unlike with a still picture, whose first check is free: a missing picture
    // needs nothing to be compared with.
    EXPECT_EQ(view->VideoRetryCount(), 2);
}

TEST_F(VideoWatchdog, WaitingScreen_ContentScreen_NotCountedButMainMenuCounts) {
    DataType::RecieveContentsInfo info;
    info.contents.currentType = Enum::ContentsType::QUIZ;
    info.contents.status = Enum::ContentsStatus::WAIT_MODERATOR;
    h->model->HandleContentsInfo(info);
    const QImage still = Frame(3);
    for (int check = 0; check < 4; ++check) {
        // Four intervals with the same picture would normally count three times. The tolerate
        // argument excuses them while this content waits for the moderator.
        RunCheck([&] { return still; }, true);
    }
    EXPECT_EQ(view->VideoRetryCount(), 0);
    RunCheck([&] { return still; }, false);
    // One check is enough here, whereas a fresh view needs two: the tolerated checks have already
    // left a picture to compare with.
    EXPECT_EQ(view->VideoRetryCount(), 1);

    // Without the screen application the still picture is a fault on content screens too.
    ScreenConnected(0);
    RunCheck([&] { return still; }, true);
    EXPECT_EQ(view->VideoRetryCount(), 2);
}

TEST_F(VideoWatchdog, ScreenAppDisconnected_FirstView_ShowsErrorView) {
    // The old view goes first, so that the next one is opened with the screen application already
    // disconnected.
    h->manager->ViewDelete();
    ScreenConnected(0);
    h->manager->SwitchState(ViewTitle::MainMenu);
    h->Frame();
    // RunCheck works on this member, so it has to point to the new view before the next check.
    view = static_cast<JovantaTest::StubView*>(h->manager->Views().front());
    RunCheck([] { return Frame(1); }, false);
    EXPECT_TRUE(view->Root().Find("UI/VideoScreen/VideoView/ErrorView").IsActiveInHierarchy());
}

TEST_F(VideoWatchdog, VideoPath_MulticastAddress_SourceFollowsStoreMaster) {
    view->SetVideoPath();
    // Without an address the source is just the prefix that is later put before the address.
    EXPECT_EQ(h->video.Source(), "rtp://@") << "no address received yet";
    DataType::RecieveStoreMaster master;
    DataType::Store store;
    store.multicastAddress = "239.1.2.3:5004";
    master.stores.push_back(store);
    h->model->HandleStoreMaster(master);
    // The new store data is followed by a retry, after which the player's source must carry the
    // new address.
    view->RetryPlayingVideo();
    EXPECT_EQ(h->video.Source(), "rtp://@239.1.2.3:5004");
    master.stores.front().multicastAddress.clear();
    h->model->HandleStoreMaster(master);
    view->RetryPlayingVideo();
    EXPECT_EQ(h->video.Source(), "rtp://@239.1.2.3:5004") << "an empty address changes nothing";
}

} // namespace
