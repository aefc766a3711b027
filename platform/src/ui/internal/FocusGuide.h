#pragma once

#include <QObject>

class QQuickWindow;

namespace Jovanta::Platform::Internal {

/// Takes Tab and Shift+Tab of a window and moves the focus along Qt Quick's focus chain to the
/// next element a tap would reach (see `Accessibility::GuideFocus`).
class FocusGuide : public QObject {
    Q_OBJECT
public:
    explicit FocusGuide(QQuickWindow* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Move(bool forward);

    QQuickWindow* m_window;
};

} // namespace Jovanta::Platform::Internal
