#include "jovanta/platform/video/VideoPlayer.h"

namespace Jovanta::Platform {

void VideoPlayer::SetRenderTarget(const UiElement& target) {
    m_target = target;
    if (!m_frame.isNull()) {
        m_target.SetPicture(m_frame);
    }
}

void VideoPlayer::PresentFrame(const QImage& frame) {
    m_frame = frame;
    if (m_target.IsValid()) {
        m_target.SetPicture(m_frame);
    }
}

void VideoPlayer::ClearFrame() {
    m_frame = QImage();
    if (m_target.IsValid()) {
        m_target.ClearImage();
    }
}

} // namespace Jovanta::Platform
