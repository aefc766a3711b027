#pragma once

class QQuickItem;
class QQuickWindow;

namespace Jovanta::Platform {

/// The accessibility of every template element, for screen readers, switch access and tools that
/// drive the application through the platform's accessibility bus.
///
/// Qt Quick's own accessible items report sizes before the canvas scaling, call a button usable
/// while it is disabled or covered by a dialog, and offer no way to edit a text field. Installed
/// once, the elements report instead what a finger meets: their on-screen geometry, usable
/// exactly when a tap on them would act, a press action that acts only then, text fields that take
/// text, and dialogs that carry their message as their name and description.
class Accessibility {
public:
    /// Puts this layer in front of Qt Quick's; safe to call again (it stays in front).
    static void Install();

    /// Keyboard focus (Tab, Shift+Tab) in `window` moves in the order of the templates and only
    /// between elements a tap would reach: it stays inside an open dialog and skips what is
    /// hidden, disabled or scrolled away. Lives as long as the window.
    static void GuideFocus(QQuickWindow* window);

    /// When `item` is a dialog that is shown, the keyboard focus goes to its first control, so
    /// that a screen reader announces the dialog and its message as it opens.
    static void FocusDialog(QQuickItem* item);

    /// Whether a tap at the element's centre reaches it: shown, enabled, on the window, inside
    /// every clipping ancestor and not covered by anything that takes the tap (a dialog's scrim).
    [[nodiscard]] static bool IsReachable(const QQuickItem* item);
};

} // namespace Jovanta::Platform
