// The real player on a real RTP stream: ffmpeg streams on loopback, the player shows frames, the
// stream stops, the watchdog declares the picture lost.

#include "jovanta/platform/video/VlcVideoPlayer.h"

#include "jovanta/util/JovantaUtility.h"
#include "support/ShellHarness.h"
#include "support/StubView.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <QProcess>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QUdpSocket>

using Jovanta::ScreenTransition::GameBaseView;
using Jovanta::ScreenTransition::ViewTitle;
using Jovanta::Utility::JovantaUtility;

namespace {

quint16 FreeUdpPort() {
    QUdpSocket socket;
    socket.bind(QHostAddress::LocalHost, 0);
    return socket.localPort();
}

/// The real player in a shell harness, and ffmpeg streaming to it; skipped where either is missing.
class VlcVideoPlayerTest : public testing::Test {
protected:
    void SetUp() override {
        ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
        if (ffmpeg.isEmpty()) {
            GTEST_SKIP() << "ffmpeg is not installed";
        }
        JovantaTest::EnsureApplication();
        player = std::make_unique<Jovanta::Platform::VlcVideoPlayer>();
        if (!player->IsAvailable()) {
            GTEST_SKIP() << "libVLC cannot start here";
        }
        h = std::make_unique<JovantaTest::ShellHarness>(player.get());
    }

    /// Points the store's video address at a fresh loopback port and streams `source` (an
    /// ffmpeg test-source description) there for `seconds`; the address.
    QString Stream(QProcess& stream, const QString& source, int seconds) {
        const QString address = QStringLiteral("127.0.0.1:%1").arg(FreeUdpPort());
        Jovanta::Server::DataType::RecieveStoreMaster master;
        master.stores.emplace_back();
        master.stores.back().multicastAddress = address.toStdString();
        h->model->HandleStoreMaster(master);
        stream.start(ffmpeg, {"-hide_banner", "-loglevel", "error", "-re", "-f", "lavfi", "-i",
                              source, "-t", QString::number(seconds), "-c:v", "mpeg2video", "-f",
                              "rtp_mpegts", "rtp://" + address});
        return address;
    }

    GameBaseView* OpenMainMenu() {
        h->manager->RegisterView(ViewTitle::MainMenu, [](auto& manager) {
            return std::make_unique<JovantaTest::StubView>(manager);
        });
        h->manager->SwitchState(ViewTitle::MainMenu);
        h->Frame();
        return h->manager->Views().front();
    }

    QString ffmpeg;
    std::unique_ptr<Jovanta::Platform::VlcVideoPlayer> player;
    std::unique_ptr<JovantaTest::ShellHarness> h;
};

TEST_F(VlcVideoPlayerTest, RtpStream_StopsStreaming_WatchdogDeclaresPictureLost) {
    h->model->HandleApplicationInfo(JovantaTest::LoopbackServer::AppInfo("device-1", 1));
    QProcess stream;
    const QString address = Stream(stream, QStringLiteral("testsrc=size=160x90:rate=25"), 6);
    ASSERT_TRUE(stream.waitForStarted(10000));

    auto* view = OpenMainMenu();
    view->CheckVideoReceive(false);
    EXPECT_EQ(player->Source(), "rtp://@" + address);
    ASSERT_TRUE(h->EventsUntil([&] { return !player->CurrentFrame().isNull(); }, 15000))
        << "no frame from the stream";
    const auto first = JovantaUtility::TextureFingerprint(player->CurrentFrame());
    ASSERT_TRUE(h->EventsUntil(
        [&] { return JovantaUtility::TextureFingerprint(player->CurrentFrame()) != first; }, 10000))
        << "the picture does not move";
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_FALSE(h->manager->Views()
                     .front()
                     ->Root()
                     .Find("UI/VideoScreen/VideoView")
                     .ImageSource()
                     .isEmpty());

    ASSERT_TRUE(stream.waitForFinished(20000));
    // Frames the player had buffered still arrive for a moment in real time; after that every
    // check finds no picture.
    for (int check = 0; check < 60 && !GameBaseView::videoReceiveError; ++check) {
        h->EventsUntil([] { return false; }, 100);
        h->loop.Advance(GameBaseView::videoCheckInterval);
        view->CheckVideoReceive(false);
    }
    EXPECT_TRUE(GameBaseView::videoReceiveError);
    EXPECT_TRUE(view->Root().Find("UI/VideoScreen/VideoView/ErrorView").IsActiveInHierarchy());
}

// A picture larger than the view arrives scaled down to the view's pixels, its shape kept, and is
// drawn as it is; one that fits arrives as it is and is smoothed as the view enlarges it.
TEST_F(VlcVideoPlayerTest, SourceLargerThanView_Frames_ArriveFittedIntoTheView) {
    auto* view = OpenMainMenu();
    const QQuickItem* target = view->Root().Find("UI/VideoScreen/VideoView").Item();
    ASSERT_NE(target, nullptr);
    const QSizeF viewPixels = target->mapRectToScene(target->boundingRect()).size() *
                              target->window()->effectiveDevicePixelRatio();
    ASSERT_GT(viewPixels.width(), 200);

    const QSize sources[] = {{1280, 720}, {1024, 768}, {160, 90}};
    for (const QSize& source : sources) {
        QProcess stream;
        Stream(
            stream,
            QStringLiteral("testsrc=size=%1x%2:rate=10").arg(source.width()).arg(source.height()),
            8);
        ASSERT_TRUE(stream.waitForStarted(10000));
        view->RetryPlayingVideo();
        ASSERT_TRUE(h->EventsUntil([&] { return !player->CurrentFrame().isNull(); }, 15000))
            << "no frame from a stream of " << source.width() << "x" << source.height();
        // The decoder may pad the picture's height to a whole number of blocks (720 → 736), so
        // the shape is compared with a little room.
        const QSize frame = player->CurrentFrame().size();
        const QQuickItem* shown = view->Root().Find("UI/VideoScreen/VideoView").Item();
        if (source.width() <= viewPixels.width() && source.height() <= viewPixels.height()) {
            EXPECT_EQ(frame.width(), source.width());
            EXPECT_TRUE(shown->smooth()) << "an enlarged picture is smoothed";
        } else {
            EXPECT_FALSE(shown->smooth()) << "a picture at the view's size is drawn as it is";
            EXPECT_LE(frame.width(), viewPixels.width() + 1) << source.width();
            EXPECT_LE(frame.height(), viewPixels.height() + 1) << source.width();
            EXPECT_TRUE(std::abs(frame.width() - viewPixels.width()) <= 1 ||
                        std::abs(frame.height() - viewPixels.height()) <= 1)
                << source.width() << ": " << frame.width() << "x" << frame.height();
            const double shape = static_cast<double>(frame.width()) / frame.height();
            const double sourceShape = static_cast<double>(source.width()) / source.height();
            EXPECT_NEAR(shape / sourceShape, 1.0, 0.03) << source.width();
        }
        player->Stop();
        stream.kill();
        stream.waitForFinished(5000);
    }
}

// A start in the background gives the player a start on its own would, whatever comes next
// and however soon.
TEST(VlcVideoPlayerStartTest, StartedInBackground_AnyNextCall_SameAsAStartOnItsOwn) {
    JovantaTest::EnsureApplication();
    const bool available = Jovanta::Platform::VlcVideoPlayer().IsAvailable();
    enum class Next { AskAvailable, Play, Stop, AskPlaying, Destroy };
    for (const Next next :
         {Next::AskAvailable, Next::Play, Next::Stop, Next::AskPlaying, Next::Destroy}) {
        auto player = std::make_unique<Jovanta::Platform::VlcVideoPlayer>();
        player->SetSource(QStringLiteral("rtp://@127.0.0.1:9"));
        player->StartInBackground();
        player->StartInBackground();
        switch (next) {
        case Next::AskAvailable:
            EXPECT_EQ(player->IsAvailable(), available);
            break;
        case Next::Play:
            player->Play();
            EXPECT_EQ(player->IsAvailable(), available);
            player->Stop();
            break;
        case Next::Stop:
            player->Stop();
            EXPECT_TRUE(player->CurrentFrame().isNull());
            break;
        case Next::AskPlaying:
            EXPECT_FALSE(player->IsPlaying());
            break;
        case Next::Destroy:
            break;
        }
        player.reset();
    }
}

// A store without a video address leaves the player without a source, and the watchdog plays and
// stops it again every few seconds: the process must outlive that, with the view dark.
TEST(VlcVideoPlayerStartTest, NoSource_PlayedAndStoppedAgain_StaysDarkAndRuns) {
    JovantaTest::EnsureApplication();
    Jovanta::Platform::VlcVideoPlayer player;
    if (!player.IsAvailable()) {
        GTEST_SKIP() << "libVLC cannot start here";
    }
    for (int retry = 0; retry < 5; ++retry) {
        player.Stop();
        player.Play();
        EXPECT_FALSE(player.IsPlaying());
    }
    player.Stop();
    EXPECT_TRUE(player.CurrentFrame().isNull());
}

} // namespace
