#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>

namespace Jovanta::Platform {

/// Scales a screen laid out for a reference resolution to the height of its stage: the canvas
/// keeps the reference height, its width follows the stage's aspect ratio.
class CanvasScaler : public QObject {
public:
    static constexpr qreal kReferenceWidth = 1200.0;
    static constexpr qreal kReferenceHeight = 1920.0;

    /// Keeps `canvas` scaled to `stage` for as long as both live; the scaler belongs to the canvas.
    static CanvasScaler* Attach(QQuickItem* canvas, QQuickItem* stage,
                                qreal referenceWidth = kReferenceWidth,
                                qreal referenceHeight = kReferenceHeight);

    /// The scale factor for a stage height (height matched, match factor 1).
    static qreal ScaleFor(qreal stageHeight, qreal referenceHeight = kReferenceHeight);

private:
    CanvasScaler(QQuickItem* canvas, QQuickItem* stage, qreal referenceWidth,
                 qreal referenceHeight);
    void Apply();

    QPointer<QQuickItem> m_canvas;
    QPointer<QQuickItem> m_stage;
    qreal m_referenceWidth;
    qreal m_referenceHeight;
};

} // namespace Jovanta::Platform
