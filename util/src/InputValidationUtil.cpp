/*
 * Checks form input such as mail addresses, passwords and names, and searches text for banned
 * words. The pattern and length checks keep no state of their own. The banned-word search shares
 * one mutex-guarded state: the list is read from the data directory on first use, kept for later
 * calls, and dropped when SetDataDirectory is called.
 */
#include "jovanta/util/InputValidationUtil.h"

#include "internal/UtilLog.h"

#include <algorithm>
#include <mutex>
#include <optional>
#include <QFile>
#include <QStringList>

namespace Jovanta::Utility {

namespace {

struct BannedWordState {
    std::mutex mutex;
    QString directory = QStringLiteral(":/jovanta/");
    // Unset means not read yet, or that the last read failed; an empty list means the file was
    // read and bans nothing.
    std::optional<QStringList> words;
};

// Trimmed as a whole, split at commas only, empty entries dropped.
std::optional<QStringList> ReadBannedWords(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    return QString::fromUtf8(file.readAll()).trimmed().split(QLatin1Char(','), Qt::SkipEmptyParts);
}

BannedWordState& State() {
    static BannedWordState state;
    return state;
}

} // namespace

const QRegularExpression
    InputValidationUtil::_invalidWordRegex(QStringLiteral(R"([^a-zA-Z0-9#$+-.\/:=?@\[\]^_`|])"));
// Unicode properties, so that \s also takes the ideographic space and the other wide spaces.
const QRegularExpression
    InputValidationUtil::_nullWordRegex(QStringLiteral("[\n\t\\s]"),
                                        QRegularExpression::UseUnicodePropertiesOption);
// Anchored to the very end: a plain "$" would also accept a final line feed after the address.
const QRegularExpression InputValidationUtil::_mailAddressRegex(QRegularExpression::anchoredPattern(
    QStringLiteral(R"([a-zA-Z0-9.!#$%&'*+/=?^_`{|}~-]+@[a-zA-Z0-9-]+(?:\.[a-zA-Z0-9-]+)*)")));

bool InputValidationUtil::IsValidMailAddress(const QString& word) {
    // The dotted part of the domain is optional, so "a@b" passes.
    return _mailAddressRegex.match(word).hasMatch();
}

bool InputValidationUtil::IsValidPassword(const QString& word) {
    return !_invalidWordRegex.match(word).hasMatch() && word.size() >= PasswordMinimumLength &&
           word.size() <= PasswordMaximumLength;
}

bool InputValidationUtil::IsValidUserNameCharacterLimit(const QString& word) {
    // size() counts UTF-16 units, so a character outside the basic plane, such as many emoji, uses
    // up two of the allowed length.
    return !word.isEmpty() && word.size() <= UserNameMaximumLength;
}

bool InputValidationUtil::IsValidSecretQuestionCharacterLimit(const QString& word) {
    return !word.isEmpty() && word.size() <= SecretQuestionMaximumLength;
}

bool InputValidationUtil::ContainNull(const QString& word) {
    return _nullWordRegex.match(word).hasMatch();
}

bool InputValidationUtil::ContainMultiByteChar(const QString& word) {
    // Both halves of a surrogate pair lie at 0xD800 or above, so characters outside the basic
    // plane are caught too.
    return std::any_of(word.cbegin(), word.cend(), [](QChar c) { return c.unicode() >= 0x80; });
}

bool InputValidationUtil::ContainBannedWords(const QString& word) {
    BannedWordState& state = State();
    const std::lock_guard lock(state.mutex);
    if (!state.words) {
        const QString path = state.directory + QLatin1String(AssetNamePath);
        // A failed read leaves words unset, so the next call tries the file again. The lock is
        // held during the read, so one successful read serves threads that arrive together.
        state.words = ReadBannedWords(path);
        if (!state.words) {
            qCCritical(Internal::lcUtil) << "banned words could not be read from" << path;
            return false;
        }
    }
    return std::any_of(state.words->cbegin(), state.words->cend(),
                       [&word](const QString& banned) { return word.contains(banned); });
}

void InputValidationUtil::SetDataDirectory(const QString& directory) {
    BannedWordState& state = State();
    const std::lock_guard lock(state.mutex);
    // The file name is appended directly, hence the slash: "data" becomes "data/".
    state.directory = directory.endsWith(QLatin1Char('/')) ? directory : directory + u'/';
    state.words.reset();
}

} // namespace Jovanta::Utility
