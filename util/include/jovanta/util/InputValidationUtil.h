#pragma once

#include <QRegularExpression>
#include <QString>

namespace Jovanta::Utility {

/// The rules form fields are checked by: mail addresses, passwords, lengths, white space,
/// characters outside ASCII and the banned words delivered with the application.
///
/// Lengths count UTF-16 code units, so a character outside the Basic Multilingual Plane (most
/// emoji) counts as two.
///
/// The banned words are read once, on the first `ContainBannedWords` call, from
/// `AssetNamePath` below the data directory (the data files compiled into the application). The
/// file is UTF-8 text; white space around the whole text is stripped and the rest is split at
/// every comma, nothing else: a line break inside the text stays part of the words beside it, so
/// the file is one comma-separated line. Empty entries are dropped. Words match as exact,
/// case-sensitive substrings, so every spelling (kana, kanji, either width) is its own entry.
class InputValidationUtil {
public:
    static constexpr int PasswordMinimumLength = 8;
    static constexpr int PasswordMaximumLength = 16;
    static constexpr int UserNameMaximumLength = 32;
    static constexpr int SecretQuestionMaximumLength = 50;
    static constexpr const char* AssetNamePath = "Data/Utility/banned_words.csv";

    /// The whole text is one mail address.
    static bool IsValidMailAddress(const QString& word);
    /// Only the letters, digits and symbols a password may hold, 8 to 16 of them.
    static bool IsValidPassword(const QString& word);
    static bool IsValidUserNameCharacterLimit(const QString& word);
    static bool IsValidSecretQuestionCharacterLimit(const QString& word);
    /// Any white space, the ideographic space included.
    static bool ContainNull(const QString& word);
    /// Any character outside ASCII.
    static bool ContainMultiByteChar(const QString& word);
    /// Any banned word as a substring. False (and an error logged) while the list cannot be
    /// read; the next call tries again.
    static bool ContainBannedWords(const QString& word);

    /// Where the data files are read from; ":/jovanta/" (the compiled-in assets) unless set.
    /// Setting it forgets a list already loaded.
    static void SetDataDirectory(const QString& directory);

private:
    static const QRegularExpression _invalidWordRegex;
    static const QRegularExpression _nullWordRegex;
    static const QRegularExpression _mailAddressRegex;
};

} // namespace Jovanta::Utility
