#pragma once

#include <QString>

namespace Jovanta::Ui {

/// The messages of the text fields; the ones that begin with "を" or "は" follow a field's label.
struct InputFieldErrorMessageData {
    static inline const QString NotInputError = QStringLiteral("を入力して下さい。");
    static inline const QString MailAddressInputError =
        QStringLiteral("正しいメールアドレスを入力して下さい。");
    static inline const QString AccountRecoveryMailAddressInputError =
        QStringLiteral("存在しないメールアドレスです。");
    static inline const QString PasswordInputError =
        QStringLiteral("パスワードは8文字以上16文字以下の半角英数、\n記号で入力して下さい。");
    static inline const QString PasswordCheckInputError =
        QStringLiteral("確認用のパスワードが異なります。");
    static inline const QString LoginInputError =
        QStringLiteral("ID(メールアドレス)もしくはパスワードが正しくありません。");
    static inline const QString NameInputCharacterLimitOverError =
        QStringLiteral("は32文字以下で入力して下さい。");
    static inline const QString SecretAnswerInputCharacterLimitOverError =
        QStringLiteral("秘密の質問の答えは50文字以下で入力して下さい。");
};

} // namespace Jovanta::Ui
