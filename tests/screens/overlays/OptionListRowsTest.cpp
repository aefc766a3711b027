// The option list's rows without a screen: what each guest's row holds, the orders of the order
// button, and which rows a mode shows.

#include "jovanta/screens/overlays/OptionListRows.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

using Jovanta::Presenter::OptionListRows;
using Jovanta::Server::Enum::Button;
using Jovanta::Server::Enum::TeamColor;
using Jovanta::Utility::ListStruct;
using Jovanta::Utility::Enum::ControllerIDUsageStatus;
using Jovanta::Utility::Enum::OptionMenuType;
using Jovanta::Utility::Enum::SortType;
namespace DataType = Jovanta::Server::DataType;

// Checks OptionListRows as plain functions over hand-made data, with no screen or server. The
// order table runs through the parameterised Orders suite, where SortData sorts a copy of each
// case's rows and only the names are compared. The ArrangeData fixture owns two parties, their
// controllers and two result lists, and its Arrange helper passes them by pointer, so a test
// varies only the mode and the party number. The small row builders take a row by value and return
// it, which lets them wrap Row inside a table.
ListStruct Row(std::string kana, std::optional<int> rank = {}, std::optional<int> point = {},
               std::optional<float> time = {}) {
    ListStruct row;
    row.nameKana = std::move(kana);
    row.rank = rank;
    row.point = point;
    row.time = time;
    return row;
}
ListStruct WithController(ListStruct row, int controllerId) {
    row.controllerId = controllerId;
    return row;
}
ListStruct WithButton(ListStruct row, Button button) {
    row.button = button;
    return row;
}
ListStruct WithTeam(ListStruct row, TeamColor team) {
    row.teamColor = team;
    return row;
}

struct OrderCase {
    const char* name;
    SortType order;
    std::vector<ListStruct> rows;
    std::vector<std::string> expected;
    // GoogleTest finds this by argument-dependent lookup and prints the case's name in a failure
    // instead of the raw bytes of the struct.
    friend void PrintTo(const OrderCase& c, std::ostream* out) { *out << c.name; }
};

class Orders : public testing::TestWithParam<OrderCase> {};

TEST_P(Orders, SortData_OrderKeys_StableAndNameLast) {
    // A copy, because GetParam returns a const reference and SortData reorders the vector in
    // place.
    auto rows = GetParam().rows;
    OptionListRows::SortData(rows, GetParam().order);
    std::vector<std::string> names;
    for (const auto& row : rows) {
        names.push_back(row.nameKana);
    }
    // Only names are compared, so two rows of the same name, as in NameByCodeUnit, cannot be told
    // apart here.
    EXPECT_EQ(names, GetParam().expected);
}

// In the unranked case v leads with 9 points. Of the four rows with 5 points, u is first at 0.5 s,
// y and z tie at 1.0 s and fall back to the name, and x without a time comes last; w with 3 points
// closes the list. A missing value thus sorts behind a present one. In NameByCodeUnit the katakana
// アベ follows さとう, since katakana have higher code units than hiragana.
INSTANTIATE_TEST_SUITE_P(
    OptionList, Orders,
    testing::Values(
        OrderCase{"RankedThenPointsThenNone",
                  SortType::RANK,
                  {Row("d"), Row("c", {}, 5, 3.0F), Row("b", 2, 10, 2.0F), Row("a", 1, 20, 1.0F)},
                  {"a", "b", "c", "d"}},
        OrderCase{"UnrankedByPointsDescTimeAscKana",
                  SortType::RANK,
                  {Row("z", {}, 5, 1.0F), Row("y", {}, 5, 1.0F), Row("x", {}, 5), Row("w", {}, 3),
                   Row("v", {}, 9, 4.0F), Row("u", {}, 5, 0.5F)},
                  {"v", "u", "y", "z", "x", "w"}},
        OrderCase{"RankTieByPoints",
                  SortType::RANK,
                  {Row("b", 1, 10), Row("a", 1, 30), Row("c", 1)},
                  {"a", "b", "c"}},
        OrderCase{"ControllerThenKana",
                  SortType::CONTROLLER,
                  {WithController(Row("c"), 2), WithController(Row("b"), 1),
                   WithController(Row("a"), 2), WithController(Row("d"), 0)},
                  {"d", "b", "a", "c"}},
        OrderCase{"NameByCodeUnit",
                  SortType::NAME,
                  {Row("さとう"), Row("あべ"), Row("いとう"), Row("アベ"), Row("あべ")},
                  {"あべ", "あべ", "いとう", "さとう", "アベ"}},
        OrderCase{"ButtonNoPressFirstThenAToD",
                  SortType::BUTTON,
                  {WithButton(Row("d"), Button::D_BUTTON), WithButton(Row("a2"), Button::A_BUTTON),
                   WithButton(Row("n"), Button::NEUTRAL), WithButton(Row("b"), Button::B_BUTTON),
                   WithButton(Row("a1"), Button::A_BUTTON), WithButton(Row("c"), Button::C_BUTTON),
                   WithButton(Row("m"), Button::NEUTRAL)},
                  {"m", "n", "a1", "a2", "b", "c", "d"}},
        OrderCase{"TeamNoSettingFirstThenColours",
                  SortType::TEAM,
                  {WithTeam(Row("b"), TeamColor::BLUE), WithTeam(Row("r2"), TeamColor::RED),
                   WithTeam(Row("o"), TeamColor::ORANGE), WithTeam(Row("n"), TeamColor::NO_SETTING),
                   WithTeam(Row("r1"), TeamColor::RED)},
                  {"n", "r1", "r2", "b", "o"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OptionListOrders, SortTypes_ByMode_FirstIsTheOpeningOrder) {
    using Types = std::array<SortType, 3>;
    // The parentheses around the expected array keep the commas inside its braces from being read
    // as further macro arguments. The comparison is by position, so a change of order fails as
    // well as a change of content.
    EXPECT_EQ(OptionListRows::SortTypes(OptionMenuType::LIST_RANKING),
              (Types{SortType::RANK, SortType::NAME, SortType::BUTTON}));
    EXPECT_EQ(OptionListRows::SortTypes(OptionMenuType::LIST_FEATURED_GUEST),
              (Types{SortType::RANK, SortType::NAME, SortType::BUTTON}));
    EXPECT_EQ(OptionListRows::SortTypes(OptionMenuType::LIST_TEAM_MEMBER),
              (Types{SortType::CONTROLLER, SortType::NAME, SortType::TEAM}));
    EXPECT_EQ(OptionListRows::SortTypes(OptionMenuType::LIST_CONTROLLER_DETAILS),
              (Types{SortType::BUTTON, SortType::NAME, SortType::CONTROLLER}));
}

class ArrangeData : public testing::Test {
protected:
    ArrangeData() {
        // The other party comes first in the list and has a guest 1 too, so rows taken by position
        // or by guest number alone would be wrong.
        DataType::Party other;
        other.partyId = 99;
        other.guests.push_back(Guest(1, 0));
        DataType::Party party;
        party.partyId = 10;
        // Guest 3 has controller number 0 here although a controller record names that guest,
        // which separates the party's number from the records.
        party.guests = {Guest(1, 11), Guest(2, 12), Guest(3, 0), Guest(4, 14)};
        parties = {other, party};
        // Guest 1's first controller of this party pressed B; its later one and the other
        // party's controller of guest 2 do not count. Guest 4's controller is in another party.
        controllers = {
            Controller(31, 99, 2, Button::C_BUTTON), Controller(11, 10, 1, Button::B_BUTTON),
            Controller(21, 10, 1, Button::D_BUTTON), Controller(14, 98, 4, Button::A_BUTTON),
            Controller(3, 10, 3, Button::NEUTRAL)};
        // Guest 2 has a result with a display rank, guest 1 only one without a rank, and guests 3
        // and 4 have none, so one arrangement covers the three situations.
        display = {{.rank = 1, .guestId = 2, .point = 30, .time = 1.5F}};
        withoutRank = {{.guestId = 1, .point = 10, .time = 2.25F}};
    }
    static DataType::Guest Guest(int id, int controllerId) {
        DataType::Guest guest;
        guest.guestId = id;
        guest.kana = "guest" + std::to_string(id);
        guest.controllerId = controllerId;
        guest.team = TeamColor::BLUE;
        return guest;
    }
    static DataType::Controller Controller(int id, int partyId, int guestId, Button button) {
        DataType::Controller controller;
        controller.controllerId = id;
        controller.partyId = partyId;
        controller.guestId = guestId;
        controller.button = button;
        return controller;
    }
    // The vectors are passed as pointers to the fixture's members, so they stay owned by the
    // fixture. Party 10 is the default because its guests are the ones the expected values
    // describe.
    OptionListRows::Rows Arrange(OptionMenuType mode, int partyId = 10) const {
        return OptionListRows::ArrangeData(
            mode, {&parties, partyId, &controllers, &display, &withoutRank});
    }

    std::vector<DataType::Party> parties;
    std::vector<DataType::Controller> controllers;
    std::vector<DataType::DisplayQuizResult> display;
    std::vector<DataType::QuizResult> withoutRank;
};

TEST_F(ArrangeData, Rows_CurrentPartyInOrder_WithUsageAndFirstControllerButton) {
    const auto rows = Arrange(OptionMenuType::LIST_RANKING);
    ASSERT_EQ(rows.size(), 4U);
    // The status follows from a record with this party and this guest. Guests 1 and 3 have one and
    // are in use; guest 2's only record belongs to party 99 and guest 4's to party 98, so both
    // stay accepted.
    const ControllerIDUsageStatus usage[] = {
        ControllerIDUsageStatus::IN_USE, ControllerIDUsageStatus::ACCEPTED,
        ControllerIDUsageStatus::IN_USE, ControllerIDUsageStatus::ACCEPTED};
    // Guest 1 gets B from controller 11 and not D from the later 21. Guest 3's own record is
    // neutral, while guests 2 and 4 are neutral for want of a record.
    const Button buttons[] = {Button::B_BUTTON, Button::NEUTRAL, Button::NEUTRAL, Button::NEUTRAL};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        // The guests are numbered 1 to 4 in the party, so this also fixes that rows keep the
        // party's order.
        EXPECT_EQ(rows[i].guestId, static_cast<int>(i) + 1);
        EXPECT_EQ(rows[i].usageStatus, usage[i]);
        EXPECT_EQ(rows[i].button, buttons[i]);
        EXPECT_EQ(rows[i].teamColor, TeamColor::BLUE);
    }
    EXPECT_EQ(rows[2].controllerId, 0) << "no controller number in the party data";
    // ArrangeData returns guests who are not in use as well; leaving them out is the work of
    // IsShown.
    EXPECT_FALSE(OptionListRows::IsShown(OptionMenuType::LIST_RANKING, rows[1]));
    EXPECT_TRUE(OptionListRows::IsShown(OptionMenuType::LIST_RANKING, rows[2]));
}

TEST_F(ArrangeData, Results_OnlyInTheModesThatShowThem) {
    const auto ranking = Arrange(OptionMenuType::LIST_RANKING);
    // Row 1 is guest 2, the one with a display rank. Row 0 takes its point and time from the list
    // without ranks, and its rank stays empty instead of becoming 0.
    EXPECT_EQ(ranking[1].rank, 1);
    EXPECT_EQ(ranking[1].point, 30);
    EXPECT_EQ(ranking[0].rank, std::nullopt) << "results without a display rank";
    EXPECT_EQ(ranking[0].point, 10);
    EXPECT_EQ(ranking[0].time, 2.25F);
    EXPECT_EQ(ranking[2].point, std::nullopt);
    for (OptionMenuType mode :
         {OptionMenuType::LIST_TEAM_MEMBER, OptionMenuType::LIST_CONTROLLER_DETAILS}) {
        const auto rows = Arrange(mode);
        // The fixture still holds both results, so the empty values come from the mode and not
        // from missing data.
        EXPECT_EQ(rows[1].rank, std::nullopt);
        EXPECT_EQ(rows[0].point, std::nullopt);
    }
}

TEST_F(ArrangeData, UnknownParty_NoRows) {
    EXPECT_TRUE(Arrange(OptionMenuType::LIST_RANKING, 7).empty());
    // With nothing filled in the argument there are no lists to read, and the answer is still an
    // empty set of rows.
    EXPECT_TRUE(OptionListRows::ArrangeData(OptionMenuType::LIST_RANKING, {}).empty());
}

TEST(OptionListShown, TeamMembers_EveryoneButNoEntry_OtherModes_InUseOnly) {
    // One row is changed between two states so that each condition is tested apart. NO_ENTRY while
    // in use is hidden only from the team list, and NO_SETTING before reception is shown only
    // there: the team list looks at the colour, the other two modes at the usage.
    ListStruct row;
    row.teamColor = TeamColor::NO_ENTRY;
    row.usageStatus = ControllerIDUsageStatus::IN_USE;
    EXPECT_FALSE(OptionListRows::IsShown(OptionMenuType::LIST_TEAM_MEMBER, row));
    EXPECT_TRUE(OptionListRows::IsShown(OptionMenuType::LIST_CONTROLLER_DETAILS, row));
    row.teamColor = TeamColor::NO_SETTING;
    row.usageStatus = ControllerIDUsageStatus::BEFORE_RECEPTION;
    EXPECT_TRUE(OptionListRows::IsShown(OptionMenuType::LIST_TEAM_MEMBER, row));
    EXPECT_FALSE(OptionListRows::IsShown(OptionMenuType::LIST_FEATURED_GUEST, row));
}

} // namespace
