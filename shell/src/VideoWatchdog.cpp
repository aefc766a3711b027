/*
 * Restarts a video stream that has stopped moving and shows an error once restarts do not help.
 * CheckVideoReceive adds up frame times, so it is meant to run on every frame; whenever
 * videoCheckInterval has passed, it compares the fingerprints of two successive checks.
 * SetupVideoView first binds the player to the elements of a screen. The error flag suspends the
 * comparison until SetupVideoView or arriving app info clears it.
 */
#include "jovanta/shell/VideoWatchdog.h"

#include "jovanta/model/ModeratorModel.h"
#include "jovanta/platform/FrameLoop.h"
#include "jovanta/platform/video/VideoPlayer.h"
#include "jovanta/util/JovantaUtility.h"
#include "jovanta/wire/enum/ContentsStatus.h"

namespace Jovanta::ScreenTransition {

using Platform::UiElement;

namespace {

const QString kVideoView = QStringLiteral("UI/VideoScreen/VideoView");
const QString kErrorView = QStringLiteral("ErrorView");
constexpr int kScreenAppConnected = 1;

} // namespace

const std::vector<QString>& VideoWatchdog::ElementPaths() {
    static const std::vector<QString> paths{kVideoView, kVideoView + QLatin1Char('/') + kErrorView};
    return paths;
}

// No address selects the bare URL, while an empty one leaves the current source alone.
void VideoWatchdog::SetVideoPath() {
    if (videoPlayer == nullptr) {
        return;
    }
    const std::optional<std::string> address = m_model.GetScreenIpAddress();
    if (!address) {
        videoPlayer->SetSource(QStringLiteral("rtp://@"));
    } else if (!address->empty()) {
        videoPlayer->SetSource(QStringLiteral("rtp://@") + QString::fromStdString(*address));
    }
}

void VideoWatchdog::RetryPlayingVideo() {
    if (videoPlayer == nullptr) {
        return;
    }
    // The source is renewed before the restart, so a changed address takes effect with Play.
    SetVideoPath();
    videoPlayer->Stop();
    videoPlayer->Play();
}

void VideoWatchdog::InitVideoViewTexture() {
    rawImageTexture = QImage();
    rawImageTexture2D = QImage();
}

void VideoWatchdog::SetupVideoView(const UiElement& root) {
    rawImage = root.Find(kVideoView);
    // Looked up below rawImage, which is why ElementPaths lists it with the joined path.
    screenAppErrorIndication = rawImage.Find(kErrorView);
    if (videoPlayer != nullptr) {
        rawImageTexture = videoPlayer->CurrentFrame();
        videoPlayer->SetRenderTarget(rawImage);
    }
    videoReceiveError = false;
}

void VideoWatchdog::UpdateVideoErrorIndication() {
    screenAppErrorIndication.SetActive(
        videoReceiveError || m_model.GetScreenAppConnectionStatus() != kScreenAppConnected);
}

void VideoWatchdog::TakeFingerprint() {
    // A hash of the pixels instead of an encoded picture: the same answer to "did the picture
    // change", at a small fraction of the cost per check.
    rawImageTexture2D = rawImageTexture;
    if (auto fingerprint = Utility::JovantaUtility::TextureFingerprint(rawImageTexture2D)) {
        textureStrings.push_back(*fingerprint);
    }
}

void VideoWatchdog::CheckVideoReceive(bool tolerateWaitingScreen, bool appInfoArrived,
                                      bool storeMasterArrived) {
    const bool screenAppConnected = m_model.GetScreenAppConnectionStatus() == kScreenAppConnected;
    // Both triggers share one branch chain, so a store master arriving on the first call causes
    // one restart, not two.
    if (storeMasterArrived) {
        RetryPlayingVideo();
        firstView = false;
    } else if (firstView) {
        RetryPlayingVideo();
        UpdateVideoErrorIndication();
        firstView = false;
    }
    if (appInfoArrived) {
        UpdateVideoErrorIndication();
        // The indication was refreshed with the flag still set, so it stays up until a later check
        // sees movement or more app info arrives.
        if (videoReceiveError && videoPlayer != nullptr && videoPlayer->IsPlaying() &&
            screenAppConnected) {
            videoReceiveError = false;
        }
    }
    const QImage current = videoPlayer != nullptr ? videoPlayer->CurrentFrame() : QImage();
    countTime += m_loop.DeltaTime();
    // The first fingerprint stands alone: a second one of the same frame would always match it
    // and restart a moving picture three seconds after every screen opens.
    bool tookFirstFingerprint = false;
    if (countTime >= videoCheckInterval && firstCount) {
        rawImageTexture = current;
        if (!rawImageTexture.isNull()) {
            TakeFingerprint();
            tookFirstFingerprint = true;
        }
        firstCount = false;
    }
    if (countTime < videoCheckInterval) {
        return;
    }
    if (!videoReceiveError) {
        rawImageTexture = current;
        if (!rawImageTexture.isNull() && !tookFirstFingerprint) {
            rawImageTexture2D = QImage();
            TakeFingerprint();
            // Keeps the two newest: after A and B, a third fingerprint C leaves B and C.
            if (textureStrings.size() > 2) {
                textureStrings.pop_front();
            }
        }
        const bool pair = textureStrings.size() == 2;
        // A missing frame counts as frozen at once, while a lone fingerprint decides nothing
        // either way.
        const bool frozen =
            rawImageTexture.isNull() || (pair && textureStrings[0] == textureStrings[1]);
        if (frozen) {
            const auto contents = m_model.GetContents();
            // A still picture is expected while the moderator is awaited, so it uses up no retry.
            const bool waitingScreen =
                tolerateWaitingScreen && screenAppConnected && contents &&
                contents->status == Server::Enum::ContentsStatus::WAIT_MODERATOR;
            if (!waitingScreen) {
                ++retryCount;
                // With a limit of 2, the first two frozen checks restart the player and the third
                // raises the error.
                if (retryCount > retryLimit) {
                    screenAppErrorIndication.SetActive(true);
                    videoReceiveError = true;
                    retryCount = 0;
                    return;
                }
                RetryPlayingVideo();
            }
        } else if (pair) {
            // Without a connection the indication stays, since it also stands for that.
            if (screenAppConnected) {
                screenAppErrorIndication.SetActive(false);
            }
            retryCount = 0;
        }
    }
    countTime = 0;
}

} // namespace Jovanta::ScreenTransition
