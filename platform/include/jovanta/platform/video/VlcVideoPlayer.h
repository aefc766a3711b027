#pragma once

#include "jovanta/platform/video/VideoPlayer.h"

#include <atomic>
#include <memory>

namespace Jovanta::Platform {

/// A video player over libVLC: plays network sources such as "rtp://@239.0.0.1:5004" and hands
/// every decoded frame to the user-interface thread as an image.
class VlcVideoPlayer : public VideoPlayer {
public:
    explicit VlcVideoPlayer(QObject* parent = nullptr);
    ~VlcVideoPlayer() override;

    void Play() override;
    void Stop() override;
    [[nodiscard]] bool IsPlaying() const override;
    /// Whether libVLC could be started (it needs its plugins).
    [[nodiscard]] bool IsAvailable() const;

private:
    struct Decoder;
    void DeliverFrame();

    std::unique_ptr<Decoder> m_decoder;
};

} // namespace Jovanta::Platform
