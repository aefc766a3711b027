#pragma once

class QQuickItem;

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

    /// Whether a tap at the element's centre reaches it: shown, enabled, on the window, inside
    /// every clipping ancestor and not covered by anything that takes the tap (a dialog's scrim).
    [[nodiscard]] static bool IsReachable(const QQuickItem* item);
};

} // namespace Jovanta::Platform
