/*
 * Checks the text rules of InputValidationUtil in two ways: a table runs each rule on fixed texts,
 * and a second fixture feeds the banned-word check word lists written to a temporary directory.
 * The rules are static, and so is the data directory the word list is loaded from, which makes it
 * state shared by all tests in the process. Each test therefore sets the directory before it asks
 * about banned words, and the file tests put the built-in path back afterwards. The list is loaded
 * on first use and then kept, so the order of writing, setting the directory and asking matters.
 */
#include "jovanta/util/InputValidationUtil.h"

#include <functional>
#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

using Jovanta::Utility::InputValidationUtil;

namespace {

using Rule = std::function<bool(const QString&)>;

// One row of the table. Holding the rule as a std::function lets predicates for mail, passwords
// and banned words share one test body.
struct ValidationCase {
    const char* what;
    Rule rule;
    QString text;
    bool expected;
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// ValidationCase. Without it a failing parameter would be printed as raw bytes.
void PrintTo(const ValidationCase& c, std::ostream* out) {
    *out << c.what;
}

// The count is of units, not of UTF-16 code units: Repeat(kEmoji, 16) has a size() of 32.
QString Repeat(const QString& unit, int count) {
    return unit.repeated(count);
}

// The rules answer in two senses. For the four IsValid rules true means the text is acceptable;
// for the three Contain rules true means something unwanted was found, so an empty text gives
// false there.
const Rule kMail = InputValidationUtil::IsValidMailAddress;
const Rule kPassword = InputValidationUtil::IsValidPassword;
const Rule kUserName = InputValidationUtil::IsValidUserNameCharacterLimit;
const Rule kSecret = InputValidationUtil::IsValidSecretQuestionCharacterLimit;
// Despite its name this looks for white space, including the ideographic and no-break spaces; it
// does not look for null characters.
const Rule kNull = InputValidationUtil::ContainNull;
const Rule kMultiByte = InputValidationUtil::ContainMultiByteChar;
const Rule kBanned = InputValidationUtil::ContainBannedWords;

// "😀" is one character outside the Basic Multilingual Plane: two UTF-16 code units.
const QString kEmoji = QString::fromUtf8("\xF0\x9F\x98\x80");

// SetUp runs before every row, so the banned-word rows see the built-in list whatever directory an
// earlier test had set.
class Validation : public testing::TestWithParam<ValidationCase> {
protected:
    // The shipped list, compiled into the program.
    void SetUp() override { InputValidationUtil::SetDataDirectory(QStringLiteral(":/jovanta/")); }
};

TEST_P(Validation, Rule_Text_Answer) {
    const auto& c = GetParam();
    EXPECT_EQ(c.rule(c.text), c.expected) << c.what;
}

// Rejected passwords are kept within 8 to 16 units where a character is the point: "abcd 1234" has
// 9, so only the space can fail it. The text with every symbol has 17 and is over the limit
// whatever its characters; without the backquote it has 16 and passes. The mail row with a final
// line feed guards against a pattern ending in $, which can also match before a last line break.
// Literals are split after \x07 because a hex escape would swallow a following digit or the letter
// b.
INSTANTIATE_TEST_SUITE_P(
    Cases, Validation,
    testing::Values(
        // Mail addresses: the whole text, nothing before or after.
        ValidationCase{"mail: letters and dots, two labels", kMail, "taro.yamada@example.jp", true},
        ValidationCase{"mail: symbols of the local part", kMail, "a+b!#$%&'*/=?^_`{|}~-@x-1.co",
                       true},
        ValidationCase{"mail: two dots in a row", kMail, "taro@example..jp", false},
        ValidationCase{"mail: ends with @", kMail, "taro@", false},
        ValidationCase{"mail: starts with @", kMail, "@example.jp", false},
        ValidationCase{"mail: a space", kMail, "taro @example.jp", false},
        ValidationCase{"mail: empty", kMail, "", false},
        ValidationCase{"mail: a final line feed", kMail, "taro@example.jp\n", false},
        ValidationCase{"mail: full-width letters", kMail, "ｔａｒｏ@example.jp", false},
        // Passwords: allowed characters, 8 to 16 of them.
        ValidationCase{"password: 8 letters and digits", kPassword, "abcd1234", true},
        ValidationCase{"password: a comma", kPassword, "abc,1234", true},
        ValidationCase{"password: every allowed symbol", kPassword, "#$+,-./:=?@[]^_`|", false},
        ValidationCase{"password: allowed symbols, 16", kPassword, "#$+,-./:=?@[]^_|", true},
        ValidationCase{"password: a space", kPassword, "abcd 1234", false},
        ValidationCase{"password: 7 characters", kPassword, "abc1234", false},
        ValidationCase{"password: 16 characters", kPassword, Repeat("a", 16), true},
        ValidationCase{"password: 17 characters", kPassword, Repeat("a", 17), false},
        ValidationCase{"password: kana", kPassword, "abcd1234あ", false},
        ValidationCase{"password: an emoji", kPassword, "abcd1234" + kEmoji, false},
        ValidationCase{"password: a control character", kPassword,
                       "abcd\x07"
                       "1234",
                       false},
        ValidationCase{"password: empty", kPassword, "", false},
        // Lengths in UTF-16 code units.
        ValidationCase{"user name: empty", kUserName, "", false},
        ValidationCase{"user name: 32", kUserName, Repeat("山", 32), true},
        ValidationCase{"user name: 33", kUserName, Repeat("山", 33), false},
        ValidationCase{"user name: 16 emoji are 32 units", kUserName, Repeat(kEmoji, 16), true},
        ValidationCase{"user name: 17 emoji are 34 units", kUserName, Repeat(kEmoji, 17), false},
        ValidationCase{"secret answer: empty", kSecret, "", false},
        ValidationCase{"secret answer: 50", kSecret, Repeat("あ", 50), true},
        ValidationCase{"secret answer: 51", kSecret, Repeat("あ", 51), false},
        // White space of any kind; other control characters are not white space.
        ValidationCase{"null: none", kNull, "山田太郎", false},
        ValidationCase{"null: a space", kNull, "山田 太郎", true},
        ValidationCase{"null: an ideographic space", kNull, "山田　太郎", true},
        ValidationCase{"null: a tab", kNull, "山田\t太郎", true},
        ValidationCase{"null: a line feed", kNull, "山田\n", true},
        ValidationCase{"null: a carriage return", kNull, "\r", true},
        ValidationCase{"null: a no-break space", kNull, "a\u00A0b", true},
        ValidationCase{"null: a bell", kNull,
                       "a\x07"
                       "b",
                       false},
        ValidationCase{"null: empty", kNull, "", false},
        // Characters outside ASCII.
        ValidationCase{"multi-byte: empty", kMultiByte, "", false},
        ValidationCase{"multi-byte: ASCII with control characters", kMultiByte, "ab\x01\x7F",
                       false},
        ValidationCase{"multi-byte: kana", kMultiByte, "abcあ", true},
        ValidationCase{"multi-byte: a full-width letter", kMultiByte, "Ａ", true},
        ValidationCase{"multi-byte: an emoji", kMultiByte, kEmoji, true},
        // Banned words of the shipped list: each spelling is its own entry.
        ValidationCase{"banned: none", kBanned, "新郎の大学の友人", false},
        ValidationCase{"banned: empty", kBanned, "", false},
        ValidationCase{"banned: kanji inside a text", kBanned, "お前なんか死ねよ", true},
        ValidationCase{"banned: hiragana", kBanned, "うんこです", true},
        ValidationCase{"banned: katakana", kBanned, "ウンコ", true},
        ValidationCase{"banned: half-width katakana", kBanned, "ｳﾝｺ", true},
        ValidationCase{"banned: full-width Latin", kBanned, "ＦＵＣＫ", true},
        ValidationCase{"banned: half-width Latin inside kana", kBanned, "てfuckて", true},
        ValidationCase{"banned: half and full width mixed", kBanned, "ｆuck", false},
        ValidationCase{"banned: a case not listed", kBanned, "fUcK", false},
        ValidationCase{"banned: split by a line feed", kBanned, "うん\nこ", false},
        ValidationCase{"banned: with emoji around", kBanned, kEmoji + "死ね" + kEmoji, true},
        ValidationCase{"banned: a name that only shares kana", kBanned, "かすみ", false}));

// Gives each test its own empty directory. TearDown runs before the members are destroyed, so the
// shared path is moved back before the temporary directory is removed.
class BannedWordFile : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    void TearDown() override {
        InputValidationUtil::SetDataDirectory(QStringLiteral(":/jovanta/"));
    }

    // Creates the folders first, since QFile does not, and replaces any earlier content because
    // WriteOnly truncates. The file is flushed and closed when it goes out of scope, so a check
    // made after this call reads the whole text. The return type must stay void for ASSERT_TRUE to
    // compile.
    void Write(const QByteArray& text) {
        QDir(dir.path()).mkpath(QStringLiteral("Data/Utility"));
        QFile file(dir.filePath(QString::fromLatin1(InputValidationUtil::AssetNamePath)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    QTemporaryDir dir;
};

// The text is trimmed, split at commas and cleared of empty entries, leaving foo, bar and baz. A
// word matches anywhere inside the text, as bar does in "xbarx".
TEST_F(BannedWordFile, CommaList_EmptyEntryAndFinalLineBreak_Dropped) {
    Write("foo,bar,,baz\n");
    // This path has no final slash while the built-in one has; both forms must lead to the same
    // relative asset path.
    InputValidationUtil::SetDataDirectory(dir.path());
    EXPECT_TRUE(InputValidationUtil::ContainBannedWords("xbarx"));
    // The line break was stripped with the surrounding white space, so "baz" matches alone.
    EXPECT_TRUE(InputValidationUtil::ContainBannedWords("bazaar"));
    EXPECT_TRUE(InputValidationUtil::ContainBannedWords("foo"));
    // An empty word would be in every text.
    EXPECT_FALSE(InputValidationUtil::ContainBannedWords("hello"));
}

// Only the ends of the whole text are trimmed and only commas separate, so the words are
// "alpha\nbeta" and "gamma". "alpha" alone lacks the rest of the first word and does not match.
TEST_F(BannedWordFile, LineBreakInside_StaysPartOfTheWords) {
    Write("  alpha\nbeta,gamma  ");
    InputValidationUtil::SetDataDirectory(dir.path());
    EXPECT_FALSE(InputValidationUtil::ContainBannedWords("alpha"));
    EXPECT_TRUE(InputValidationUtil::ContainBannedWords("xalpha\nbetax"));
    // Matches only because the two spaces at the end of the file were trimmed; "gamma  " would not
    // occur in this text.
    EXPECT_TRUE(InputValidationUtil::ContainBannedWords("gamma"));
}

// A failed load must not be remembered as an empty list. The directory is set once and not again
// after Write, so the second check succeeds only by trying the file anew.
TEST_F(BannedWordFile, Missing_AnswersFalse_ThenLoadsOnceItExists) {
    InputValidationUtil::SetDataDirectory(dir.path());
    EXPECT_FALSE(InputValidationUtil::ContainBannedWords("foo"));
    Write("foo");
    EXPECT_TRUE(InputValidationUtil::ContainBannedWords("foo"));
}

TEST_F(BannedWordFile, Loaded_NotReadAgain) {
    Write("foo");
    InputValidationUtil::SetDataDirectory(dir.path());
    EXPECT_TRUE(InputValidationUtil::ContainBannedWords("foo"));
    // Replaces the file under the same directory without calling SetDataDirectory again. The words
    // already loaded stay in force, so foo still matches and bar does not.
    Write("bar");
    EXPECT_TRUE(InputValidationUtil::ContainBannedWords("foo"));
    EXPECT_FALSE(InputValidationUtil::ContainBannedWords("bar"));
}

} // namespace
