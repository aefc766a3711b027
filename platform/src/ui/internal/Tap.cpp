/*
 * Presses and releases the left mouse button at an item's centre by sending both events straight
 * to its window. `sendEvent` returns only after handling, so the press is done before the release
 * is sent.
 */
#include "Tap.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QQuickItem>
#include <QQuickWindow>

namespace Jovanta::Platform::Internal {

void Tap(QQuickItem* item) {
    QQuickWindow* window = item->window();
    // An item outside any window is left alone.
    if (window == nullptr) {
        return;
    }
    const QPointF scene = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    const QPointF global = window->mapToGlobal(scene);
    QMouseEvent press(QEvent::MouseButtonPress, scene, scene, global, Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, scene, scene, global, Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &release);
}

} // namespace Jovanta::Platform::Internal
