/*
 * Checks the code tables that give each wire enum its numbers and display texts. The typed tests
 * run once per enum in AllCodeTables and compare its table with EnumUtils and with the members
 * Boost.Describe lists. That shows the tables agree with themselves but not that a text is right,
 * so a list of samples pins exact texts for chosen numbers. Numbers without a member and absent
 * optionals must both give "UNKNOWN".
 */
#include "jovanta/wire/EnumUtils.h"
#include "jovanta/wire/WireRecords.h"
#include "TypeList.h"

#include <boost/describe/enumerators.hpp>
#include <boost/mp11/algorithm.hpp>
#include <cstdint>
#include <gtest/gtest.h>
#include <optional>
#include <set>
#include <string_view>

namespace Jovanta::Server::Enum {
namespace {

// Empty fixture; it exists so that each test body is compiled once per enum, with that enum as
// TypeParam.
template <class E> class EveryCodeTable : public ::testing::Test {};
TYPED_TEST_SUITE(EveryCodeTable, Test::GTestTypes<AllCodeTables>);

TYPED_TEST(EveryCodeTable, Members_HaveDistinctValuesAndTheirOwnText) {
    std::set<std::int32_t> values;
    // The argument only selects the table through its type; its value does not matter.
    for (const auto& entry : jovantaCodeTable(TypeParam{})) {
        const auto value = static_cast<std::int32_t>(entry.value);
        // insert reports false for a number already seen, so two entries sharing a value fail
        // here.
        EXPECT_TRUE(values.insert(value).second) << value;
        EXPECT_FALSE(entry.description.empty()) << value;
        EXPECT_EQ(EnumUtils::GetDescription(entry.value), entry.description) << value;
        EXPECT_TRUE(EnumUtils::IsDefined(entry.value)) << value;
    }
    // Catches a member that was added to the enum but left out of the table. The set holds
    // distinct values, so duplicates make this fail as well.
    EXPECT_EQ(values.size(),
              boost::mp11::mp_size<boost::describe::describe_enumerators<TypeParam>>::value);
}

TYPED_TEST(EveryCodeTable, NumberNamingNoMember_IsUnknown) {
    std::int32_t highest = 0;
    for (const auto& entry : jovantaCodeTable(TypeParam{})) {
        highest = std::max(highest, static_cast<std::int32_t>(entry.value));
    }
    // One above the highest value can name no entry: a table ending at 9 is probed with 10. Gaps
    // inside a table are not tried here; the samples below cover some. The highest value must stay
    // below the int32 maximum, or the addition overflows.
    const auto stranger = static_cast<TypeParam>(highest + 1);
    EXPECT_FALSE(EnumUtils::IsDefined(stranger));
    EXPECT_EQ(EnumUtils::GetDescription(stranger), "UNKNOWN");
    EXPECT_EQ(EnumUtils::GetDescription(std::optional<TypeParam>{}), "UNKNOWN");
}

// One sample with its enum type erased, so that rows of different enums fit one array. The fields
// are views, so the text GetDescription hands out must outlive the row.
struct Sample {
    std::string_view table;
    std::int32_t value;
    std::string_view actual;
    std::string_view expected;
};

// Looks the number up as a member of E at once and stores the result. The table name is passed
// separately because the row no longer knows E; it serves the failure message only.
template <class E>
Sample Of(std::string_view table, std::int32_t value, std::string_view expected) {
    return {table, value, EnumUtils::GetDescription(static_cast<E>(value)), expected};
}

// Numbers as they travel; texts as screens show them. The space in the quiz titles is U+3000.
TEST(CodeTableTexts, SampleOfEveryTable_GivesItsDisplayText) {
    // Rows expecting "UNKNOWN" probe numbers a table skips, such as 6 in TeamColor between 5 and
    // 9, or 0 in ControllerCtrlType. Negative codes such as -1 are real members in several tables.
    const Sample samples[] = {
        Of<AppType>("AppType", 2, "司会"),
        Of<AppType>("AppType", 5, "登録"),
        Of<ActionType>("ActionType", 0, "ブランク"),
        Of<ActionType>("ActionType", 12000100, "パーティ設定情報追加/更新"),
        Of<ActionType>("ActionType", 13000005, "何人いるでショー総数表示設定変更"),
        Of<ActionType>("ActionType", 14000011, "グループクイズ表示用成績送信"),
        Of<ActionType>("ActionType", 16000005, "グループを抜ける"),
        Of<MessageType>("MessageType", 20000000, "ActiveAPIレスポンス"),
        Of<MessageType>("MessageType", 22001007, "グループランキング情報"),
        Of<MessageType>("MessageType", 26001000, "グループ情報"),
        Of<ApiResult>("ApiResult", 9, "エラー"),
        Of<RecieveStatus>("RecieveStatus", 80, "メンテナンス"),
        Of<ConnectionStatus>("ConnectionStatus", 1, "接続済"),
        Of<PartyStatus>("PartyStatus", 3, "リハーサル中"),
        Of<PartyType>("PartyType", 1, "ウエディング"),
        Of<JoinPartyType>("JoinPartyType", 2, "エントリーコード"),
        Of<JoinPartyStatus>("JoinPartyStatus", 9, "満員"),
        Of<PartyOperation>("PartyOperation", 4, "リハーサル終了"),
        Of<PartyEditType>("PartyEditType", 2, "削除"),
        Of<GuestEditType>("GuestEditType", 2, "更新"),
        Of<Gender>("Gender", 1, "女性"),
        Of<GuestCategory>("GuestCategory", 6, "2人のゲスト"),
        Of<GuestCategory>("GuestCategory", 7, "主賓"),
        Of<TeamColor>("TeamColor", -1, "未設定"),
        Of<TeamColor>("TeamColor", 5, "橙"),
        Of<TeamColor>("TeamColor", 9, "不参加"),
        Of<TeamColor>("TeamColor", 6, "UNKNOWN"),
        Of<Button>("Button", -1, "アドリブ"),
        Of<Button>("Button", 3, "D"),
        Of<Button>("Button", 9, "ニュートラル"),
        Of<Button>("Button", 4, "UNKNOWN"),
        Of<CallStatus>("CallStatus", 3, "コントローラチェック"),
        Of<ContentsType>("ContentsType", -1, "指定なし"),
        Of<ContentsType>("ContentsType", 5, "UNKNOWN"),
        Of<ContentsType>("ContentsType", 9, "全員参加\u3000クイズ王決定戦！"),
        Of<ContentsType>("ContentsType", 11, "チーム対抗\u3000クイズNo.1決定戦！"),
        Of<ContentsType>("ContentsType", 22, "コントローラーチェック"),
        Of<ContentsStatus>("ContentsStatus", 9, "司会操作待ち"),
        Of<ContentsOperationType>("ContentsOperationType", -1, "指定なし"),
        Of<ContentsOperationType>("ContentsOperationType", 0, "操作済(なし)"),
        Of<ContentsOperationType>("ContentsOperationType", 99, "強制停止"),
        Of<ContentsOperationStatus>("ContentsOperationStatus", 2, "エラー"),
        Of<ControllerCtrlType>("ControllerCtrlType", 3, "解答者抽選完了"),
        Of<ControllerCtrlType>("ControllerCtrlType", 0, "UNKNOWN"),
        Of<QuestionType>("QuestionType", 2, "逆転問題"),
    };
    for (const auto& s : samples) {
        EXPECT_EQ(s.actual, s.expected) << s.table << " " << s.value;
    }
}

// Absence has to stay distinct from a present member: an empty optional gives "UNKNOWN", one
// holding ADLIB gives that member's own text.
TEST(CodeTableTexts, AbsentValue_IsUnknown) {
    EXPECT_EQ(EnumUtils::GetDescription(std::optional<Button>{}), "UNKNOWN");
    EXPECT_EQ(EnumUtils::GetDescription(std::optional<Button>{Button::ADLIB}), "アドリブ");
}

} // namespace
} // namespace Jovanta::Server::Enum
