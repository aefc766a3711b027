/*
 * Feeds ranking messages straight into a model's handlers and checks what its ranking queries
 * answer for guests, groups and teams. The fixture supplies party 2 with its leaders and
 * controllers, the Send helpers wrap plain rows into the three kinds of ranking message, and the
 * tests then read the getters. Team answers depend on both the ranking and the controller list, so
 * several tests change the controllers as well. Most checks are tables of cases run against one
 * prepared state, with 0, a null name or -1 standing for no answer.
 */
#include "jovanta/model/ModeratorModel.h"
#include "ModelHarness.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <limits>

namespace Jovanta::Testing {
namespace {

using Enum::PartyStatus;
using Enum::TeamColor;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Rank comes before guest, so Row(2, 3) is guest 3 at rank 2. The time is fixed at zero, which
// leaves rank and sending order as the only things that can decide where a displayed row ends up.
DataType::DisplayQuizResult Row(int rank, int guestId, int point = 0) {
    return {.rank = rank, .guestId = guestId, .point = point, .time = 0.0F};
}

// Arguments run guest, points, time: Result(4, 20, 5.0F) is guest 4 with 20 points at time 5.
// There is no rank here, because these rows are ordered by points and time.
DataType::QuizResult Result(int guestId, int point, float time) {
    return {.guestId = guestId, .point = point, .time = time};
}

// The result list may be left empty, which is enough for tests that look only at the question
// index.
DataType::DetailResult Detail(int questionIndex, std::vector<DataType::QuizResult> details = {}) {
    return {.questionIndex = questionIndex, .details = std::move(details)};
}

// The correct count follows from the points, so the two cannot contradict each other:
// TeamResult(3, 10) counts one correct answer and TeamResult(2, 0) counts none.
DataType::TeamQuizResult TeamResult(int teamId, int point) {
    return {.teamId = teamId, .correctCount = point > 0 ? 1 : 0, .point = point, .time = 1.0F};
}

// Keeps the order of the rows, so an ElementsAre on the ids checks the sorting as well as who is
// in the list.
std::vector<int> GuestIds(const std::vector<DataType::DisplayQuizResult>& rows) {
    std::vector<int> ids;
    for (const auto& row : rows) {
        ids.push_back(row.guestId);
    }
    return ids;
}

// The same reduction for rows that carry no rank, such as those of GetQuizRankingAllWithoutRank.
std::vector<int> GuestIds(const std::vector<DataType::QuizResult>& rows) {
    std::vector<int> ids;
    for (const auto& row : rows) {
        ids.push_back(row.guestId);
    }
    return ids;
}

// GIVEN party 2 started with guests 1 to 6; guests 1 RED, 2 and 4 BLUE, 3 YELLOW and 5 GREEN
// lead their teams; guests 1, 2, 4 have controllers, leader 3 has none, 5 gets one where a case
// says so.
class RankingQueries : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture, and with it a new harness, for each test, so no ranking is
    // left over from the test before.
    void SetUp() override {
        model().sendedApi = true;
        harness.SetParties(
            {MakeParty(2, PartyStatus::STARTED,
                       {MakeLeader(1, TeamColor::RED), MakeLeader(2, TeamColor::BLUE),
                        MakeLeader(3, TeamColor::YELLOW), MakeLeader(4, TeamColor::BLUE),
                        MakeLeader(5, TeamColor::GREEN), MakeGuest(6)})});
        // Controllers link to leaders by guest id, the last argument. Leaders 1, 2 and 4 attend
        // through them, which gives the count of three that the team tests below expect.
        harness.SetControllers(
            {MakeController(21, 2, 1), MakeController(22, 2, 2), MakeController(24, 2, 4)});
    }

    // Takes the party id as an argument, unlike the team and group helpers that fix it at 2, so
    // that a test can also send a ranking that belongs to another party.
    void SendRanking(int partyId, std::vector<DataType::DisplayQuizResult> display,
                     std::vector<DataType::QuizResult> total = {},
                     std::vector<DataType::DetailResult> detail = {}) {
        DataType::RecieveRankingAllInfo message;
        message.ranking = {.partyId = partyId,
                           .display = std::move(display),
                           .total = std::move(total),
                           .detail = std::move(detail)};
        model().HandleRankingAllInfo(message);
    }

    // Display rows and per-question details are independent: a test can send totals alone, or pass
    // {} for the display and send details alone.
    void SendTeamRanking(std::vector<DataType::DisplayTeamQuizResult> display,
                         std::vector<DataType::DetailTeamQuizResult> detail = {}) {
        DataType::RecieveRankingTeamInfo message;
        message.ranking.partyId = 2;
        message.ranking.display = std::move(display);
        message.ranking.detail = std::move(detail);
        model().HandleRankingTeamInfo(message);
    }

    void SendGroupRanking(std::vector<DataType::DisplayGroupQuizResult> display,
                          std::vector<DataType::DetailResult> detail = {}) {
        DataType::RecieveRankingGroupInfo message;
        message.ranking.partyId = 2;
        message.ranking.display = std::move(display);
        message.ranking.detail = std::move(detail);
        model().HandleRankingGroupInfo(message);
    }

    // The harness owns the model, so the reference is good only as long as the fixture lives.
    Model::ModeratorModel& model() { return *harness.model; }

    ModelHarness harness;
};

// Party 7 gets a ranking with rows in all three lists while party 2 is the current one, so answers
// must not leak from another party's data. No team or group ranking is sent at all, and those
// counters must then read 0.
TEST_F(RankingQueries, NoRankingForTheParty_EmptyResults) {
    SendRanking(7, {Row(1, 1)}, {Result(1, 10, 1.0F)}, {Detail(0)});
    EXPECT_THAT(model().GetQuizRankingAllDisplay(), IsEmpty());
    EXPECT_THAT(model().GetQuizRankingAllWithoutRank(), IsEmpty());
    EXPECT_THAT(model().GetGroupQuizRankingAllDisplay(), IsEmpty());
    EXPECT_EQ(model().GetCurrentQuizNum(), 0);
    EXPECT_EQ(model().GetCurrentTeamQuizNum(), 0);
    EXPECT_EQ(model().GetCurrentGroupQuizNum(), 0);
    EXPECT_FALSE(model().GetRankingDetailResult(0));
    EXPECT_FALSE(model().GetRankingAllGuest(1));
    EXPECT_FALSE(model().HasCorrectAnswerer(1));
}

// Sorting by rank has to be stable. Guests 3, 1, 2 arrive with ranks 2, 1, 2; guest 1 moves to the
// front and guest 3 stays ahead of guest 2 because it was sent first.
TEST_F(RankingQueries, Display_TiedRanksKeepServerOrder_PlacesArePositions) {
    SendRanking(2, {Row(2, 3), Row(1, 1), Row(2, 2)});
    EXPECT_THAT(GuestIds(model().GetQuizRankingAllDisplay()), ElementsAre(1, 3, 2));
    struct Case {
        int place;
        int expectedGuest; // 0: none
    };
    // A place counts positions in the sorted list from 1 and is not a rank: place 3 finds guest 2
    // although no row has rank 3. Place 0 answers with the last row, while 4 and -1 lie outside
    // the list and find nobody.
    for (const Case& c :
         {Case{1, 1}, Case{2, 3}, Case{3, 2}, Case{0, 2}, Case{4, 0}, Case{-1, 0}}) {
        SCOPED_TRACE(c.place);
        const auto guest = model().GetRankingAllGuest(c.place);
        if (c.expectedGuest == 0) {
            EXPECT_FALSE(guest);
        } else {
            // The fatal assertion leaves the test before the next line could dereference an empty
            // answer.
            ASSERT_TRUE(guest);
            EXPECT_EQ(guest->guestId, c.expectedGuest);
        }
    }
}

// Guests 1 and 2 have the most points but are already displayed, so they drop out. Of the rest,
// guest 6 leads with 30 points; guests 5, 3 and 4 share 20, where the lower time goes first, and 5
// stays ahead of 3 at the equal time 4.0 because it was sent earlier.
TEST_F(RankingQueries, WithoutRank_LeavesDisplayedGuestsOut_PointsThenTime) {
    SendRanking(2, {Row(1, 1), Row(2, 2)},
                {Result(1, 50, 3.0F), Result(4, 20, 5.0F), Result(5, 20, 4.0F), Result(6, 30, 9.0F),
                 Result(2, 40, 1.0F), Result(3, 20, 4.0F)});
    EXPECT_THAT(GuestIds(model().GetQuizRankingAllWithoutRank()), ElementsAre(6, 5, 3, 4));
}

// The number is the index of the last entry plus one, neither the highest index nor the count of
// entries. Indexes 0, 2, 1 therefore give 2, and a single entry with index 4 gives 5.
TEST_F(RankingQueries, CurrentQuestionNumber_LastDetailEntryByPosition) {
    struct Case {
        const char* what;
        std::vector<DataType::DetailResult> detail;
        int expected;
    };
    const Case cases[] = {
        {"no detail", {}, 0},
        {"indexes 0, 1, 2", {Detail(0), Detail(1), Detail(2)}, 3},
        {"indexes 0, 2, 1", {Detail(0), Detail(2), Detail(1)}, 2},
        {"only index 4", {Detail(4)}, 5},
        // A server index past the last int has no number after it: the count stays at the top.
        {"index INT_MAX",
         {Detail(0), Detail(std::numeric_limits<int>::max())},
         std::numeric_limits<int>::max()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The same indexes go out in all three kinds of message, so one expected number serves the
        // three counters. Each case runs on the same model, after the messages of the cases before
        // it.
        SendRanking(2, {}, {}, c.detail);
        SendGroupRanking({}, c.detail);
        std::vector<DataType::DetailTeamQuizResult> teamDetail;
        // Team details hold a different row type, so only the question index is carried over.
        for (const auto& d : c.detail) {
            teamDetail.push_back({.questionIndex = d.questionIndex, .details = {}});
        }
        SendTeamRanking({}, teamDetail);
        EXPECT_EQ(model().GetCurrentQuizNum(), c.expected);
        EXPECT_EQ(model().GetCurrentGroupQuizNum(), c.expected);
        EXPECT_EQ(model().GetCurrentTeamQuizNum(), c.expected);
    }
}

// On question 0 guest 1 is quickest at 0.5 but has no points, and guests 3 and 4 tie at 1.5, so
// guest 3 wins as the earlier row. On question 1 nobody scored, and question 5 has no entry; both
// must give no answer.
TEST_F(RankingQueries, FastestCorrectAnswer_IgnoresZeroPoints_FirstOfEqualTimes) {
    const std::vector<DataType::DetailResult> detail = {
        Detail(0,
               {Result(1, 0, 0.5F), Result(2, 10, 2.0F), Result(3, 10, 1.5F), Result(4, 10, 1.5F)}),
        Detail(1, {Result(1, 0, 0.5F), Result(2, 0, 0.7F)}),
    };
    SendRanking(2, {}, {}, detail);
    SendGroupRanking({}, detail);
    struct Case {
        int questionIndex;
        int expectedGuest; // 0: none
    };
    for (const Case& c : {Case{0, 3}, Case{1, 0}, Case{5, 0}}) {
        SCOPED_TRACE(c.questionIndex);
        const auto overall = model().GetRankingDetailResult(c.questionIndex);
        const auto group = model().GetGroupRankingDetailResult(c.questionIndex);
        // The detail queries return the result row, these two the guest it belongs to. Guest 3 is
        // found although it has no controller, so the lookup does not depend on attendance.
        const auto guest = model().GetRankingDetailGuest(c.questionIndex);
        const auto groupGuest = model().GetGroupRankingDetailGuest(c.questionIndex);
        if (c.expectedGuest == 0) {
            EXPECT_FALSE(overall);
            EXPECT_FALSE(group);
            EXPECT_FALSE(guest);
            EXPECT_FALSE(groupGuest);
        } else {
            ASSERT_TRUE(overall && group && guest && groupGuest);
            EXPECT_EQ(overall->guestId, c.expectedGuest);
            EXPECT_EQ(group->guestId, c.expectedGuest);
            EXPECT_EQ(guest->guestId, c.expectedGuest);
            EXPECT_EQ(groupGuest->guestId, c.expectedGuest);
        }
    }
}

// Rows arrive with ranks 2, 1, 3 and are read in rank order: place 1 is gA, named alpha, and place
// 2 is gB, named beta. Place 3 holds gX, which is not among the party's groups, so it resolves to
// nothing, as do places 0 and 4.
TEST_F(RankingQueries, GroupPlaces_ResolveGroupsOfTheCurrentParty) {
    harness.SetGroups({MakeGroupQuiz(2, {MakeGroup("gA", "alpha"), MakeGroup("gB", "beta")})});
    SendGroupRanking({{.rank = 2, .groupId = "gB", .point = 5, .time = 1.0F},
                      {.rank = 1, .groupId = "gA", .point = 9, .time = 2.0F},
                      {.rank = 3, .groupId = "gX", .point = 1, .time = 3.0F}});
    struct Case {
        int place;
        const char* expectedName; // null: none
    };
    for (const Case& c : {Case{1, "alpha"}, Case{2, "beta"}, Case{3, nullptr}, Case{0, nullptr},
                          Case{4, nullptr}}) {
        SCOPED_TRACE(c.place);
        const auto group = model().GetRankingAllGroup(c.place);
        if (c.expectedName == nullptr) {
            EXPECT_FALSE(group);
        } else {
            ASSERT_TRUE(group);
            EXPECT_EQ(group->name, c.expectedName);
        }
    }
}

// Rows come from the attending leaders and take rank and points from their team's ranking row.
// BLUE, id 1, appears twice at rank 1, then RED, id 0, at rank 2; the row for team 2 produces
// nothing.
TEST_F(RankingQueries, TeamTotal_OneRowPerAttendingLeader_ByRank) {
    SendTeamRanking({{.rank = 1, .teamId = 1, .point = 80},
                     {.rank = 2, .teamId = 0, .point = 50},
                     {.rank = 3, .teamId = 2, .point = 10}});
    // YELLOW's leader has no controller; BLUE has two attending leaders and two rows.
    const auto rows = model().GetRankingTeamTotal();
    ASSERT_EQ(rows.size(), 3U);
    EXPECT_EQ(rows[0].teamId, 1);
    EXPECT_EQ(rows[0].point, 80);
    EXPECT_EQ(rows[1].teamId, 1);
    EXPECT_EQ(rows[2].teamId, 0);
    EXPECT_EQ(rows[2].rank, 2);
    EXPECT_EQ(rows[2].point, 50);
    struct Case {
        int place;
        int expectedTeam;
    };
    // Places index the rows built above, not the ranks: place 3 is team 0 although its rank is 2.
    // Place 0 gives 0, and a place past the end gives -1.
    for (const Case& c : {Case{1, 1}, Case{3, 0}, Case{0, 0}, Case{4, -1}}) {
        SCOPED_TRACE(c.place);
        EXPECT_EQ(model().GetTeamIdByRank(c.place), c.expectedTeam);
    }
}

// GREEN's leader attends but the ranking has no row for that team, so its rank and points stay 0.
// Ascending rank order then puts it ahead of RED at rank 1.
TEST_F(RankingQueries, TeamTotal_TeamWithoutRankingRow_FirstWithRankZero) {
    // This list replaces the one from the fixture: leaders 2 and 4 no longer attend, which is why
    // two rows are expected instead of three.
    harness.SetControllers({MakeController(21, 2, 1), MakeController(25, 2, 5)});
    SendTeamRanking({{.rank = 1, .teamId = 0, .point = 30}});
    const auto rows = model().GetRankingTeamTotal();
    ASSERT_EQ(rows.size(), 2U);
    EXPECT_EQ(rows[0].teamId, static_cast<int>(TeamColor::GREEN));
    EXPECT_EQ(rows[0].rank, 0);
    EXPECT_EQ(rows[0].point, 0);
    EXPECT_EQ(rows[1].teamId, 0);
}

// The three attending leaders still get their rows without any ranking message, so a caller must
// not read the presence of rows as a sign that a ranking has arrived.
TEST_F(RankingQueries, TeamTotal_NoTeamRanking_RowsWithZeros) {
    const auto rows = model().GetRankingTeamTotal();
    ASSERT_EQ(rows.size(), 3U);
    for (const auto& row : rows) {
        EXPECT_EQ(row.rank, 0);
        EXPECT_EQ(row.point, 0);
    }
}

// Question numbers start at 1, so number 2 reads questionIndex 1. Only team ids 1 to n are looked
// at, where n is the number of attending leaders: with n = 3, points for teams 0 and 4 do not
// count and points for team 3 do.
TEST_F(RankingQueries, HasCorrectAnswerer_TeamIdsOneToAttendingLeaderCount) {
    SendTeamRanking({}, {{.questionIndex = 0, .details = {TeamResult(0, 10), TeamResult(4, 10)}},
                         {.questionIndex = 1, .details = {TeamResult(2, 0), TeamResult(3, 10)}},
                         {.questionIndex = 2, .details = {TeamResult(1, 0)}}});
    struct Case {
        const char* what;
        std::vector<DataType::Controller> controllers;
        int questionNum;
        bool expected;
    };
    const std::vector<DataType::Controller> three = {
        MakeController(21, 2, 1), MakeController(22, 2, 2), MakeController(24, 2, 4)};
    // Without controller 24 leader 4 no longer attends, so n falls to 2 and team 3's points move
    // out of range.
    const std::vector<DataType::Controller> two = {MakeController(21, 2, 1),
                                                   MakeController(22, 2, 2)};
    const Case cases[] = {
        {"only teams 0 and 4 scored, n = 3", three, 1, false},
        {"team 3 scored, n = 3", three, 2, true},
        {"team 3 scored, a leader without controller makes n = 2", two, 2, false},
        {"nobody scored", three, 3, false},
        {"question without results", three, 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The ranking is sent once, before the loop. Changing the controllers must leave it in
        // place and only alter the number of teams considered.
        harness.SetControllers(c.controllers);
        EXPECT_EQ(model().HasCorrectAnswerer(c.questionNum), c.expected);
    }
}

// The answer is false until contents arrive, then takes the flag from them.
TEST_F(RankingQueries, GetRankingReverse_FollowsContents) {
    EXPECT_FALSE(model().GetRankingReverse());
    DataType::RecieveContentsInfo message;
    message.contents.partyId = 2;
    message.contents.rankingReverse = true;
    model().HandleContentsInfo(message);
    EXPECT_TRUE(model().GetRankingReverse());
}

} // namespace
} // namespace Jovanta::Testing
