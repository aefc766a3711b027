/*
 * Checks the lookup of error texts, first with optional numbers from a table and then with an enum
 * constant; an unlisted number and no number at all end in the same fallback text.
 */
#include "jovanta/shell/ErrorUtils.h"

#include <gtest/gtest.h>

using Jovanta::Error::ErrorCode;
using Jovanta::Error::ErrorUtils;

TEST(ErrorUtils, GetErrorMessage_Values_MessageOrUnknown) {
    const std::pair<std::optional<int>, QString> cases[] = {
        {8, "パーティーデータがありません"},
        {50,
         "他の端末でログイン中ですが、\nログインしますか？\n（他の端末は自動ログアウトします。）"},
        {59, "通信エラーが発生しました。\nログイン画面に戻ります。"},
        // Numbers between the listed values name nothing: the values are identities, not a range.
        {9, "Unknown Error."},
        {0, "Unknown Error."},
        {-8, "Unknown Error."},
        {std::nullopt, "Unknown Error."},
    };
    for (const auto& [value, expected] : cases) {
        // The -1 only labels a failure of the row without a value; the lookup itself still
        // receives the empty optional.
        EXPECT_EQ(ErrorUtils::GetErrorMessage(value), expected) << value.value_or(-1);
    }
    EXPECT_EQ(ErrorUtils::GetErrorMessage(ErrorCode::MO_10009), "通信エラーが発生しました。");
}
