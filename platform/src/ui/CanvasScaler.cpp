/*
 * Fits a canvas of fixed reference height to its stage by scaling it, and repeats this whenever
 * the stage changes size. Attach applies the first fit; the scaler is a child object of the canvas
 * and goes with it.
 */
#include "jovanta/platform/ui/CanvasScaler.h"

#include <algorithm>

namespace Jovanta::Platform {

CanvasScaler* CanvasScaler::Attach(QQuickItem* canvas, QQuickItem* stage, qreal referenceWidth,
                                   qreal referenceHeight, Fit fit) {
    auto* scaler = new CanvasScaler(canvas, stage, referenceWidth, referenceHeight, fit);
    scaler->Apply();
    return scaler;
}

qreal CanvasScaler::ScaleFor(qreal stageHeight, qreal referenceHeight) {
    // A stage without height yet gives 1.0, which also keeps Apply from dividing by zero.
    return stageHeight > 0 ? stageHeight / referenceHeight : 1.0;
}

CanvasScaler::CanvasScaler(QQuickItem* canvas, QQuickItem* stage, qreal referenceWidth,
                           qreal referenceHeight, Fit fit)
    : QObject(canvas), m_canvas(canvas), m_stage(stage), m_referenceWidth(referenceWidth),
      m_referenceHeight(referenceHeight), m_fit(fit) {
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
    // The position below assumes scaling from the top-left corner; Qt's default origin is the
    // centre.
    m_canvas->setTransformOrigin(QQuickItem::TopLeft);
    m_canvas->setScale(scale);
    // The height is matched; the width shows as much of the stage as its aspect ratio gives, up
    // to the reference width when letterboxed.
    const qreal stageWidth = hasStage ? m_stage->width() / scale : m_referenceWidth;
    // With a 1280x720 reference on a 2400x1080 stage the scale is 1.5 and stageWidth 1600;
    // letterboxed, the canvas is 1280 wide and starts at x = 240.
    const qreal width =
        m_fit == Fit::Letterbox ? std::min(stageWidth, m_referenceWidth) : stageWidth;
    m_canvas->setSize({width, m_referenceHeight});
    m_canvas->setPosition({(stageWidth - width) * scale / 2, 0});
}

} // namespace Jovanta::Platform
