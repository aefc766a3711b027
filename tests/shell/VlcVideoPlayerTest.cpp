// The real player on a real RTP stream: ffmpeg streams on loopback, the player shows frames, the
// stream stops, the watchdog declares the picture lost.

#include "jovanta/platform/video/VlcVideoPlayer.h"

#include "jovanta/util/JovantaUtility.h"
#include "support/ShellHarness.h"
#include "support/StubView.h"

#include <gtest/gtest.h>
#include <QProcess>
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

TEST(VlcVideoPlayer, RtpStream_StopsStreaming_WatchdogDeclaresPictureLost) {
    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    if (ffmpeg.isEmpty()) {
        GTEST_SKIP() << "ffmpeg is not installed";
    }
    JovantaTest::EnsureApplication();
    Jovanta::Platform::VlcVideoPlayer player;
    if (!player.IsAvailable()) {
        GTEST_SKIP() << "libVLC cannot start here";
    }
    JovantaTest::ShellHarness h(&player);
    const QString address = QStringLiteral("127.0.0.1:%1").arg(FreeUdpPort());
    Jovanta::Server::DataType::RecieveStoreMaster master;
    master.stores.emplace_back();
    master.stores.back().multicastAddress = address.toStdString();
    h.model->HandleStoreMaster(master);
    h.model->HandleApplicationInfo(JovantaTest::LoopbackServer::AppInfo("device-1", 1));

    QProcess stream;
    stream.start(ffmpeg, {"-hide_banner", "-loglevel", "error", "-re", "-f", "lavfi", "-i",
                          "testsrc=size=160x90:rate=25", "-t", "6", "-c:v", "mpeg2video", "-f",
                          "rtp_mpegts", "rtp://" + address});
    ASSERT_TRUE(stream.waitForStarted(10000));

    h.manager->RegisterView(ViewTitle::MainMenu, [](auto& manager) {
        return std::make_unique<JovantaTest::StubView>(manager);
    });
    h.manager->SwitchState(ViewTitle::MainMenu);
    h.Frame();
    auto* view = h.manager->Views().front();
    view->CheckVideoReceive(false);
    EXPECT_EQ(player.Source(), "rtp://@" + address);
    ASSERT_TRUE(h.EventsUntil([&] { return !player.CurrentFrame().isNull(); }, 15000))
        << "no frame from the stream";
    const auto first = JovantaUtility::TextureFingerprint(player.CurrentFrame());
    ASSERT_TRUE(h.EventsUntil(
        [&] { return JovantaUtility::TextureFingerprint(player.CurrentFrame()) != first; }, 10000))
        << "the picture does not move";
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_FALSE(h.manager->Views()
                     .front()
                     ->Root()
                     .Find("UI/VideoScreen/VideoView")
                     .ImageSource()
                     .isEmpty());

    ASSERT_TRUE(stream.waitForFinished(20000));
    // Frames the player had buffered still arrive for a moment in real time; after that every
    // check finds no picture.
    for (int check = 0; check < 60 && !GameBaseView::videoReceiveError; ++check) {
        h.EventsUntil([] { return false; }, 100);
        h.loop.Advance(GameBaseView::videoCheckInterval);
        view->CheckVideoReceive(false);
    }
    EXPECT_TRUE(GameBaseView::videoReceiveError);
    EXPECT_TRUE(view->Root().Find("UI/VideoScreen/VideoView/ErrorView").IsActiveInHierarchy());
}

} // namespace
