#pragma once

#include "jovanta/platform/ui/UiElement.h"

#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>

namespace Jovanta::Platform {

/// Plays a video source into a view. Frames are presented on the user-interface thread; the
/// newest one is what the view shows and what CurrentFrame answers.
class VideoPlayer : public QObject {
public:
    explicit VideoPlayer(QObject* parent = nullptr) : QObject(parent) {}

    void SetSource(const QString& url) { m_source = url; }
    [[nodiscard]] const QString& Source() const { return m_source; }

    /// Starts playing the source; without one nothing plays.
    virtual void Play() = 0;
    /// Stops playing and clears the picture.
    virtual void Stop() = 0;
    [[nodiscard]] virtual bool IsPlaying() const = 0;

    /// The element that shows the frames (the player's first rendering target).
    void SetRenderTarget(const UiElement& target);
    /// The newest frame; null when nothing has been shown since the last stop.
    [[nodiscard]] const QImage& CurrentFrame() const { return m_frame; }

protected:
    /// The target's size in device pixels, as laid out now; empty without a shown target.
    [[nodiscard]] QSize TargetPixelSize() const;
    /// Shows `frame` in the target; call on the user-interface thread.
    void PresentFrame(const QImage& frame);
    void ClearFrame();

private:
    void ShowFrame();

    QString m_source;
    QImage m_frame;
    UiElement m_target;
};

} // namespace Jovanta::Platform
