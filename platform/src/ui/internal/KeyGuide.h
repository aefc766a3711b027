#pragma once

#include <QObject>

class QKeyEvent;
class QQuickItem;
class QQuickWindow;

namespace Jovanta::Platform::Internal {

/// Takes the keys of a window before its elements do and turns them into what a finger would do
/// (see `Accessibility::GuideKeys`): Tab and Shift+Tab move the focus to the next element a tap
/// would reach, Enter and Space press the button that shows the keyboard focus, Escape presses
/// the reachable button marked `cancels`, and a presenter remote's keys press the reachable
/// button marked `remoteForward`.
class KeyGuide : public QObject {
    Q_OBJECT
public:
    explicit KeyGuide(QQuickWindow* window);

    void SetRemoteKeys(bool on) { m_remoteKeys = on; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// Whether the key was taken.
    bool Handle(const QKeyEvent& key);
    void Move(bool forward);
    /// Taps the first reachable button carrying the mark `property`; whether there was one.
    bool TapMarked(const char* property);

    QQuickWindow* m_window;
    bool m_remoteKeys = true;
};

} // namespace Jovanta::Platform::Internal
