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

    /// The keys of `window` act as a finger would; lives as long as the window.
    ///
    /// - Tab and Shift+Tab move the keyboard focus in the order of the templates and only between
    ///   elements a tap would reach: it stays inside an open dialog and skips what is hidden,
    ///   disabled or scrolled away.
    /// - Enter and Space tap the button that shows the focus ring.
    /// - Escape taps the reachable button marked `cancels` (the open dialog's No or Close).
    /// - A presenter remote: Page Down, Right and Space tap the reachable button marked
    ///   `remoteForward`, so they do nothing while that button is unusable or under a dialog;
    ///   Page Up and Left do nothing. A held key's repeats are ignored. Not while a text field
    ///   has the focus, and Space not while a button shows the focus ring (Space is its press).
    static void GuideFocus(QQuickWindow* window);
    /// Turns the presenter remote's keys of `window` on (the default) or off.
    static void SetRemoteKeys(QQuickWindow* window, bool on);

    /// When `item` is a dialog that is shown, the keyboard focus goes to its first control, so
    /// that a screen reader announces the dialog and its message as it opens.
    static void FocusDialog(QQuickItem* item);

    /// Whether a tap at the element's centre reaches it: shown, enabled, on the window, inside
    /// every clipping ancestor and not covered by anything that takes the tap (a dialog's scrim).
    [[nodiscard]] static bool IsReachable(const QQuickItem* item);
};

} // namespace Jovanta::Platform
