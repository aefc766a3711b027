#pragma once

#include <QString>

namespace Jovanta::Ui {

/// What follows a drop-down's label when nothing has been chosen.
struct DropdownErrorMessageData {
    static inline const QString NotSelectError = QStringLiteral("を選択して下さい。");
};

} // namespace Jovanta::Ui
