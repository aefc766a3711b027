#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>

namespace Jovanta::Platform {

/// Scales a screen laid out for a reference resolution to the height of its stage: the canvas
/// keeps the reference height. On a stage narrower than the reference its width follows the
/// stage's aspect ratio; on a wider one (a landscape window) it keeps the reference width and is
/// centred, so that a portrait layout never spreads under its own video view.
class CanvasScaler : public QObject {
public:
    static constexpr qreal kReferenceWidth = 1200.0;
    static constexpr qreal kReferenceHeight = 1920.0;

    enum class Fit {
        /// At most the reference width, centred on a wider stage.
        Letterbox,
        /// Always the stage's whole width (a splash picture that fills the window).
        FillWidth,
    };

    /// Keeps `canvas` scaled to `stage` for as long as both live; the scaler belongs to the canvas.
    static CanvasScaler* Attach(QQuickItem* canvas, QQuickItem* stage,
                                qreal referenceWidth = kReferenceWidth,
                                qreal referenceHeight = kReferenceHeight, Fit fit = Fit::Letterbox);

    /// The scale factor for a stage height (height matched, match factor 1).
    static qreal ScaleFor(qreal stageHeight, qreal referenceHeight = kReferenceHeight);

private:
    CanvasScaler(QQuickItem* canvas, QQuickItem* stage, qreal referenceWidth, qreal referenceHeight,
                 Fit fit);
    void Apply();

    QPointer<QQuickItem> m_canvas;
    QPointer<QQuickItem> m_stage;
    qreal m_referenceWidth;
    qreal m_referenceHeight;
    Fit m_fit;
};

} // namespace Jovanta::Platform
