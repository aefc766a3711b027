#pragma once

#include "jovanta/platform/video/VideoPlayer.h"

#include <atomic>
#include <memory>

namespace Jovanta::Platform {

/// A video player over libVLC: plays network sources such as "rtp://@239.0.0.1:5004" and hands
/// every decoded frame to the user-interface thread as an image. libVLC is started by the first
/// call that needs it, or ahead of it by StartInBackground.
class VlcVideoPlayer : public VideoPlayer {
public:
    explicit VlcVideoPlayer(QObject* parent = nullptr);
    ~VlcVideoPlayer() override;

    void Play() override;
    void Stop() override;
    [[nodiscard]] bool IsPlaying() const override;
    /// Starts libVLC on a thread of its own, so that loading its plugins holds up no frame of the
    /// user-interface thread; a call that needs it before it is ready waits for it.
    void StartInBackground();
    /// Whether libVLC could be started (it needs its plugins); starts it or waits for its start.
    [[nodiscard]] bool IsAvailable() const;

protected:
    bool event(QEvent* event) override;

private:
    struct Decoder;
    void DeliverFrame();

    std::unique_ptr<Decoder> m_decoder;
};

} // namespace Jovanta::Platform
