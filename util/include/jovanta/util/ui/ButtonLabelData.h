/*
 * Holds the button captions as inline static strings, so all sources including it share one object
 * per caption.
 */
#pragma once

#include <QString>

namespace Jovanta::Ui {

/// Captions of the form buttons.
struct ButtonLabelData {
    static inline const QString Ok = QStringLiteral("OK");
    static inline const QString Cancel = QStringLiteral("キャンセル");
    static inline const QString Back = QStringLiteral("もどる");
    static inline const QString Change = QStringLiteral("変更");
};

} // namespace Jovanta::Ui
