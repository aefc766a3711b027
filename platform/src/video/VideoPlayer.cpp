#include "jovanta/platform/video/VideoPlayer.h"

#include <algorithm>
#include <QQuickItem>
#include <QQuickWindow>

namespace Jovanta::Platform {

void VideoPlayer::SetRenderTarget(const UiElement& target) {
    m_target = target;
    ShowFrame();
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
    ShowFrame();
}

void VideoPlayer::ShowFrame() {
    if (m_frame.isNull() || !m_target.IsValid()) {
        return;
    }
    // A picture smaller than the view is enlarged and wants smoothing. One at the view's size
    // (players scale larger ones down) is drawn pixel for pixel, which costs far less.
    const QSize view = TargetPixelSize();
    const double enlargement = std::min(static_cast<double>(view.width()) / m_frame.width(),
                                        static_cast<double>(view.height()) / m_frame.height());
    m_target.Item()->setSmooth(enlargement > 1.02);
    m_target.SetPicture(m_frame);
}

void VideoPlayer::ClearFrame() {
    m_frame = QImage();
    if (m_target.IsValid()) {
        m_target.ClearImage();
    }
}

} // namespace Jovanta::Platform
