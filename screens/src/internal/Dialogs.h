#pragma once

#include "jovanta/platform/ui/UiElement.h"
#include "jovanta/platform/ui/UiTemplates.h"

#include <functional>
#include <QObject>
#include <QString>

namespace Jovanta::Presenter::Internal {

/// A yes/no dialog under `parent`; each button runs its action (the no button then closes it).
inline Platform::UiElement OpenYesNoDialog(Platform::UiTemplates& templates,
                                           const QString& templatePath,
                                           const Platform::UiElement& parent, QObject* context,
                                           std::function<void()> yes, std::function<void()> no) {
    Platform::UiElement dialog = templates.Instantiate(templatePath, parent);
    dialog.Find(QStringLiteral("ModalPanel/YesButton")).OnPress(context, std::move(yes));
    dialog.Find(QStringLiteral("ModalPanel/NoButton"))
        .OnPress(context, [dialog, no = std::move(no)]() mutable {
            if (no) {
                no();
            }
            dialog.Destroy();
        });
    return dialog;
}

} // namespace Jovanta::Presenter::Internal
