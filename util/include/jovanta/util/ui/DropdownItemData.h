#pragma once

#include <QString>

namespace Jovanta::Ui {

/// The labels of the drop-downs, as their error messages name them.
struct DropdownItemData {
    static inline const QString SecretQuestion = QStringLiteral("秘密の質問");
    static inline const QString Prefectures = QStringLiteral("都道府県");
    static inline const QString Grade = QStringLiteral("学年");
    static inline const QString Sex = QStringLiteral("性別");
    static inline const QString StudyPace = QStringLiteral("学習のペース");
};

} // namespace Jovanta::Ui
