#include "KeyGuide.h"

#include "jovanta/platform/ui/Accessibility.h"
#include "Tap.h"

#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickWindow>

namespace Jovanta::Platform::Internal {

namespace {

bool IsButton(const QQuickItem* item) {
    return item != nullptr && item->inherits("QQuickAbstractButton");
}

bool IsTextField(const QQuickItem* item) {
    return item != nullptr &&
           (item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit"));
}

// A button that shows the keyboard focus ring: it was reached with Tab. A button a finger
// pressed keeps the focus too, but nothing shows it, so keys do not go to it.
bool ShowsFocus(const QQuickItem* item) {
    return IsButton(item) && item->property("visualFocus").toBool();
}

QQuickItem* FindMarked(QQuickItem* item, const char* property) {
    for (QQuickItem* child : item->childItems()) {
        if (IsButton(child) && child->property(property).toBool() &&
            Accessibility::IsReachable(child)) {
            return child;
        }
        if (QQuickItem* found = FindMarked(child, property)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace

KeyGuide::KeyGuide(QQuickWindow* window) : QObject(window), m_window(window) {
    window->installEventFilter(this);
}

bool KeyGuide::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_window || event->type() != QEvent::KeyPress) {
        return false;
    }
    return Handle(*static_cast<QKeyEvent*>(event));
}

bool KeyGuide::Handle(const QKeyEvent& key) {
    QQuickItem* focused = m_window->activeFocusItem();
    const bool shift = key.modifiers().testFlag(Qt::ShiftModifier);
    switch (key.key()) {
    case Qt::Key_Tab:
        Move(!shift);
        return true;
    case Qt::Key_Backtab:
        Move(false);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (ShowsFocus(focused)) {
            if (!key.isAutoRepeat() && Accessibility::IsReachable(focused)) {
                Tap(focused);
            }
            return true;
        }
        return false;
    case Qt::Key_Escape:
        return !key.isAutoRepeat() && TapMarked("cancels");
    default:
        break;
    }
    if (IsTextField(focused) || (key.key() == Qt::Key_Space && ShowsFocus(focused))) {
        // A field takes its keys; a button with the focus ring takes its own Space, as Qt
        // Quick's buttons do.
        return false;
    }
    if (!m_remoteKeys) {
        // Space presses only a button that shows the focus, never one a finger left it on.
        return key.key() == Qt::Key_Space;
    }
    switch (key.key()) {
    case Qt::Key_Space:
    case Qt::Key_PageDown:
    case Qt::Key_Right:
        // A held key repeats; the step it would skip must be seen first.
        if (!key.isAutoRepeat()) {
            TapMarked("remoteForward");
        }
        return true;
    case Qt::Key_PageUp:
    case Qt::Key_Left:
        // There is no step back: the remote's back keys do nothing.
        return true;
    default:
        return false;
    }
}

bool KeyGuide::TapMarked(const char* property) {
    QQuickItem* button = FindMarked(m_window->contentItem(), property);
    if (button == nullptr) {
        return false;
    }
    Tap(button);
    return true;
}

void KeyGuide::Move(bool forward) {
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
