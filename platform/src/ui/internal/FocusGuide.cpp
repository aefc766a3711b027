/*
 * Filters a window's events so that Tab and Shift+Tab move the focus only to items that take Tab
 * focus and are reachable. The filter picks the direction and Move walks the focus chain.
 */
#include "FocusGuide.h"

#include "jovanta/platform/ui/Accessibility.h"

#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickWindow>

namespace Jovanta::Platform::Internal {

FocusGuide::FocusGuide(QQuickWindow* window) : QObject(window), m_window(window) {
    window->installEventFilter(this);
}

bool FocusGuide::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_window || event->type() != QEvent::KeyPress) {
        return false;
    }
    // The cast relies on the KeyPress check above.
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool shift = key->modifiers().testFlag(Qt::ShiftModifier);
    if (key->key() == Qt::Key_Tab && !shift) {
        Move(true);
        return true;
    }
    // Shift+Tab can arrive as Backtab or as Tab with Shift held, so both count as backward. The
    // key is consumed even if Move finds no target, which keeps Qt's own Tab handling from
    // running.
    if (key->key() == Qt::Key_Backtab || (key->key() == Qt::Key_Tab && shift)) {
        Move(false);
        return true;
    }
    return false;
}

void FocusGuide::Move(bool forward) {
    QQuickItem* start = m_window->activeFocusItem();
    if (start == nullptr) {
        start = m_window->contentItem();
    }
    // The chain is a ring; once round it without a reachable element, the focus stays.
    QQuickItem* candidate = start;
    while ((candidate = candidate->nextItemInFocusChain(forward)) != nullptr &&
           candidate != start) {
        if (candidate->activeFocusOnTab() && Accessibility::IsReachable(candidate)) {
            candidate->forceActiveFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    }
}

} // namespace Jovanta::Platform::Internal
