/*
 * Registers the accessible interfaces for Qt Quick items, attaches key guidance to windows, moves
 * focus into dialogs and answers whether a tap would reach an item. The reachability test goes by
 * geometry: it takes the item's centre in scene coordinates and walks the window's item tree from
 * the top-most item down to see who would receive a tap there.
 */
#include "jovanta/platform/ui/Accessibility.h"

#include "internal/AccessibleItem.h"
#include "internal/KeyGuide.h"

#include <algorithm>
#include <QQuickItem>
#include <QQuickWindow>

namespace Jovanta::Platform {

namespace {

// The item a tap at `scenePoint` goes to, as Qt Quick delivers it: the top-most shown, enabled
// item under the point that takes pointer input, children above their parent, higher z above
// lower, nothing outside a clipping ancestor.
const QQuickItem* TapTarget(const QQuickItem* item, QPointF scenePoint) {
    if (!item->isVisible() || !item->isEnabled()) {
        return nullptr;
    }
    // A point outside the item ends the search only when the item clips. Otherwise its children
    // may lie beyond its bounds and are still tried.
    const bool inside = item->contains(item->mapFromScene(scenePoint));
    if (item->clip() && !inside) {
        return nullptr;
    }
    QList<QQuickItem*> children = item->childItems();
    // The sort must be stable: siblings of equal z keep their child order, and the later one,
    // painted on top, is then tried first by the reverse walk.
    std::stable_sort(children.begin(), children.end(),
                     [](const QQuickItem* a, const QQuickItem* b) { return a->z() < b->z(); });
    for (auto it = children.crbegin(); it != children.crend(); ++it) {
        if (const QQuickItem* target = TapTarget(*it, scenePoint)) {
            return target;
        }
    }
    const bool takesInput =
        item->acceptedMouseButtons() != Qt::NoButton || item->acceptTouchEvents();
    return inside && takesInput ? item : nullptr;
}

} // namespace

// Removing before installing keeps a repeated call from registering the factory twice.
void Accessibility::Install() {
    // Qt asks the factory installed last first.
    QAccessible::removeFactory(&Internal::AccessibleItem::Create);
    QAccessible::installFactory(&Internal::AccessibleItem::Create);
}

void Accessibility::GuideFocus(QQuickWindow* window) {
    if (window != nullptr && window->findChild<Internal::KeyGuide*>() == nullptr) {
        new Internal::KeyGuide(window);
    }
}

// GuideFocus runs first because the lookup below uses its result without a null check.
void Accessibility::SetRemoteKeys(QQuickWindow* window, bool on) {
    GuideFocus(window);
    if (window != nullptr) {
        window->findChild<Internal::KeyGuide*>()->SetRemoteKeys(on);
    }
}

void Accessibility::FocusDialog(QQuickItem* item) {
    if (item == nullptr || !item->isVisible() || item->window() == nullptr) {
        return;
    }
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(item);
    if (iface == nullptr || iface->role() != QAccessible::Dialog) {
        return;
    }
    // The focus chain is circular, so the walk ends on coming back to the dialog or on leaving its
    // descendants.
    for (QQuickItem* next = item->nextItemInFocusChain(true);
         next != nullptr && next != item && item->isAncestorOf(next);
         next = next->nextItemInFocusChain(true)) {
        if (next->activeFocusOnTab() && next->isVisible() && next->isEnabled()) {
            next->forceActiveFocus(Qt::PopupFocusReason);
            return;
        }
    }
}

bool Accessibility::IsReachable(const QQuickItem* item) {
    if (item == nullptr || !item->isVisible() || !item->isEnabled() || item->window() == nullptr) {
        return false;
    }
    const QQuickWindow* window = item->window();
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    // The right and bottom edges are exclusive: in a window 800 wide, a centre at x 800 is outside
    // and one at 799.5 is inside.
    if (centre.x() < 0 || centre.y() < 0 || centre.x() >= window->width() ||
        centre.y() >= window->height()) {
        return false;
    }
    const QQuickItem* target = TapTarget(window->contentItem(), centre);
    // A descendant that takes the tap counts as the item itself, but an unrelated item covering
    // the centre does not.
    return target != nullptr && (target == item || item->isAncestorOf(target));
}

} // namespace Jovanta::Platform
