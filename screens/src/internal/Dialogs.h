/*
 * Opens a yes/no dialog from a template and wires its two buttons by fixed child paths. The
 * element list for the template names the same two constants, so the look-ups and the list stay in
 * step.
 */
#pragma once

#include "jovanta/platform/ui/UiElement.h"
#include "jovanta/platform/ui/UiTemplates.h"
#include "jovanta/shell/ElementTable.h"

#include <functional>
#include <QObject>
#include <QString>

namespace Jovanta::Presenter::Internal {

inline const QString kDialogYesButton = QStringLiteral("ModalPanel/YesButton");
inline const QString kDialogNoButton = QStringLiteral("ModalPanel/NoButton");

/// What OpenYesNoDialog looks up in its template.
inline ScreenTransition::TemplateElements YesNoDialogElements(const QString& templatePath) {
    return {templatePath, {kDialogYesButton, kDialogNoButton}, {}};
}

/// A yes/no dialog under `parent`; each button runs its action (the no button then closes it).
inline Platform::UiElement OpenYesNoDialog(Platform::UiTemplates& templates,
                                           const QString& templatePath,
                                           const Platform::UiElement& parent, QObject* context,
                                           std::function<void()> yes, std::function<void()> no) {
    Platform::UiElement dialog = templates.Instantiate(templatePath, parent);
    // Pressing yes leaves the dialog open; the returned element is the caller's handle for closing
    // it.
    dialog.Find(kDialogYesButton).OnPress(context, std::move(yes));
    // The handler keeps its own copy of the element, as the local is gone by the time of the
    // press.
    dialog.Find(kDialogNoButton).OnPress(context, [dialog, no = std::move(no)]() mutable {
        // An empty action is allowed and makes the button close the dialog and nothing more.
        if (no) {
            no();
        }
        dialog.Destroy();
    });
    return dialog;
}

} // namespace Jovanta::Presenter::Internal
