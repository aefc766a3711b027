#include "jovanta/platform/video/VideoPlayer.h"

#include <QQuickItem>
#include <QQuickWindow>

namespace Jovanta::Platform {

void VideoPlayer::SetRenderTarget(const UiElement& target) {
    m_target = target;
    if (!m_frame.isNull()) {
        m_target.SetPicture(m_frame);
    }
}

QSize VideoPlayer::TargetPixelSize() const {
    const QQuickItem* item = m_target.Item();
    if (item == nullptr) {
        return {};
    }
    // Scene coordinates include the canvas scaling; the window adds the screen's pixel ratio.
    const qreal ratio =
        item->window() != nullptr ? item->window()->effectiveDevicePixelRatio() : 1.0;
    const QSizeF size = item->mapRectToScene(item->boundingRect()).size() * ratio;
    return size.toSize();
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
