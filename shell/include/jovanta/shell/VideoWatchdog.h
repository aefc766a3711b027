#pragma once

#include "jovanta/platform/ui/UiElement.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <QImage>
#include <QString>
#include <vector>

namespace Jovanta::Model {
class ModeratorModel;
}
namespace Jovanta::Platform {
class FrameLoop;
class VideoPlayer;
} // namespace Jovanta::Platform

namespace Jovanta::ScreenTransition {

/// The screen video of one screen: binds the video view to the player, restarts the feed when
/// the screen opens or the store settings change, shows the error indication while the screen
/// application is away, and declares the picture lost when it stays frozen.
class VideoWatchdog {
public:
    static constexpr double videoCheckInterval = 3.0;
    static constexpr int retryLimit = 10;

    /// Shared by every screen: the screen video has been declared lost.
    static inline std::atomic<bool> videoReceiveError{false};

    VideoWatchdog(Model::ModeratorModel& model, Platform::FrameLoop& loop,
                  Platform::VideoPlayer* player)
        : m_model(model), m_loop(loop), videoPlayer(player) {}

    void SetVideoPath();
    void RetryPlayingVideo();
    void InitVideoViewTexture();
    /// Finds the video view under `root`, makes it the player's target and clears
    /// `videoReceiveError`.
    void SetupVideoView(const Platform::UiElement& root);
    void UpdateVideoErrorIndication();
    /// One frame of the watch; `appInfoArrived` and `storeMasterArrived` say which notifications
    /// came since the last frame.
    void CheckVideoReceive(bool tolerateWaitingScreen, bool appInfoArrived,
                           bool storeMasterArrived);

    [[nodiscard]] int RetryCount() const { return retryCount; }
    [[nodiscard]] const std::deque<std::uint64_t>& TextureStrings() const { return textureStrings; }
    /// The video view and its error indication, under the screen's root.
    static const std::vector<QString>& ElementPaths();

private:
    void TakeFingerprint();

    Model::ModeratorModel& m_model;
    Platform::FrameLoop& m_loop;
    Platform::VideoPlayer* videoPlayer;
    int retryCount = 0;
    double countTime = 0;
    QImage rawImageTexture;
    QImage rawImageTexture2D;
    Platform::UiElement rawImage;
    Platform::UiElement screenAppErrorIndication;
    std::deque<std::uint64_t> textureStrings;
    bool firstView = true;
    bool firstCount = true;
};

} // namespace Jovanta::ScreenTransition
