#include "jovanta/platform/ui/CanvasScaler.h"

namespace Jovanta::Platform {

CanvasScaler* CanvasScaler::Attach(QQuickItem* canvas, QQuickItem* stage, qreal referenceWidth,
                                   qreal referenceHeight) {
    auto* scaler = new CanvasScaler(canvas, stage, referenceWidth, referenceHeight);
    scaler->Apply();
    return scaler;
}

qreal CanvasScaler::ScaleFor(qreal stageHeight, qreal referenceHeight) {
    return stageHeight > 0 ? stageHeight / referenceHeight : 1.0;
}

CanvasScaler::CanvasScaler(QQuickItem* canvas, QQuickItem* stage, qreal referenceWidth,
                           qreal referenceHeight)
    : QObject(canvas), m_canvas(canvas), m_stage(stage), m_referenceWidth(referenceWidth),
      m_referenceHeight(referenceHeight) {
    if (stage != nullptr) {
        connect(stage, &QQuickItem::widthChanged, this, &CanvasScaler::Apply);
        connect(stage, &QQuickItem::heightChanged, this, &CanvasScaler::Apply);
    }
}

void CanvasScaler::Apply() {
    if (m_canvas.isNull()) {
        return;
    }
    const bool hasStage = !m_stage.isNull() && m_stage->height() > 0;
    const qreal scale = hasStage ? ScaleFor(m_stage->height(), m_referenceHeight) : 1.0;
    m_canvas->setTransformOrigin(QQuickItem::TopLeft);
    m_canvas->setScale(scale);
    m_canvas->setPosition({0, 0});
    // The height is matched; the width shows as much of the stage as its aspect ratio gives.
    m_canvas->setSize({hasStage ? m_stage->width() / scale : m_referenceWidth, m_referenceHeight});
}

} // namespace Jovanta::Platform
