#pragma once

#include <QString>

namespace Jovanta::Ui {

/// The labels of the text fields, as their error messages name them.
struct InputFieldItemData {
    static inline const QString MailAddress = QStringLiteral("メールアドレス");
    static inline const QString Password = QStringLiteral("PASS");
    static inline const QString PasswordCheck = QStringLiteral("PASS(確認用)");
    static inline const QString LastName = QStringLiteral("姓");
    static inline const QString FirstName = QStringLiteral("名");
    static inline const QString SchoolName = QStringLiteral("学校名");
    static inline const QString SecretAnswer = QStringLiteral("秘密の質問の答え");
    static inline const QString Id = QStringLiteral("ID");
};

} // namespace Jovanta::Ui
