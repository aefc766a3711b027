/*
 * Checks the model's lookups over one fixed store of parties, guests and controllers that SetUp
 * loads before each test. A test that needs other data replaces the list concerned through the
 * harness. Lookups without a party argument work on the current party, which is the first started
 * one in the list. Attendance comes from the controller list, but the rule differs: team and guest
 * selections want a controller that joined the current party, while the leader lookups accept one
 * on any party. Guest results are compared as id lists, so their order is checked too.
 */
#include "jovanta/model/ModeratorModel.h"
#include "jovanta/wire/data/RecieveBingoResult.h"
#include "ModelHarness.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Jovanta::Testing {
namespace {

using Enum::PartyStatus;
using Enum::TeamColor;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// GIVEN a store with three parties, party 2 started first; party 2's guests:
//   1 RED leader, 2 RED, 3 BLUE leader, 4 no team, 5 not taking part, 6 RED leader,
//   7 leader without a team, 8 BLUE.
// Controllers: guests 1, 2, 4, 5, 7 on party 2; guest 3 on party 9; 6 and 8 have none.
class PartyQueries : public ::testing::Test {
protected:
    void SetUp() override {
        // The queries that refresh the controller list in the background leave it alone here.
        model().sendedApi = true;
        // Party 3 is started as well, but it comes later and so does not become current. It reuses
        // guest id 1 with another team to expose lookups that leave the current party.
        harness.SetParties({
            MakeParty(1, PartyStatus::BEFORE_START, {MakeGuest(11, TeamColor::RED)}),
            MakeParty(2, PartyStatus::STARTED,
                      {MakeLeader(1, TeamColor::RED), MakeGuest(2, TeamColor::RED),
                       MakeLeader(3, TeamColor::BLUE), MakeGuest(4),
                       MakeGuest(5, TeamColor::NO_ENTRY), MakeLeader(6, TeamColor::RED),
                       MakeLeader(7, TeamColor::NO_SETTING), MakeGuest(8, TeamColor::BLUE)}),
            MakeParty(3, PartyStatus::STARTED, {MakeGuest(1, TeamColor::YELLOW)}),
        });
        // Each controller id is 20 plus the guest id, so the gaps at 26 and 28 show which guests
        // have none.
        harness.SetControllers({MakeController(21, 2, 1), MakeController(22, 2, 2),
                                MakeController(23, 9, 3), MakeController(24, 2, 4),
                                MakeController(25, 2, 5), MakeController(27, 2, 7)});
    }

    Model::ModeratorModel& model() { return *harness.model; }

    ModelHarness harness;
};

TEST_F(PartyQueries, PartyList_FirstStartedParty_IsCurrent) {
    EXPECT_EQ(model().partyId(), 2);
    ASSERT_TRUE(model().GetParties());
    EXPECT_EQ(model().GetParties()->size(), 3U);
}

TEST_F(PartyQueries, GetParty_ByArgumentOrCurrent_FirstMatchOrNull) {
    struct Case {
        std::optional<int> argument;
        std::optional<int> expected;
    };
    // Only a missing argument selects the current party. An explicit 0 is looked up like any other
    // id and finds nothing.
    for (const Case& c : {Case{std::nullopt, 2}, Case{1, 1}, Case{3, 3}, Case{4, std::nullopt},
                          Case{0, std::nullopt}}) {
        SCOPED_TRACE(c.argument.value_or(-1));
        const auto party = model().GetParty(c.argument);
        if (c.expected) {
            ASSERT_TRUE(party);
            EXPECT_EQ(party->partyId, *c.expected);
        } else {
            EXPECT_FALSE(party);
        }
    }
}

TEST_F(PartyQueries, GetPartyConfig_ByArgumentOrCurrent_FirstMatchOrNull) {
    // Both lookups have to cope with no configuration message having arrived yet.
    EXPECT_FALSE(model().GetPartyConfigs());
    EXPECT_FALSE(model().GetPartyConfig());
    // The point value marks the source. Party 2 has two entries, with 2 and 3 points, and the
    // first one is used.
    harness.SetConfigs({MakeConfig(1, {MakeQuestion(1)}), MakeConfig(2, {MakeQuestion(2)}),
                        MakeConfig(2, {MakeQuestion(3)})});
    ASSERT_TRUE(model().GetPartyConfig());
    EXPECT_EQ(model().GetPartyConfig()->quiz.questions[0].point, 2);
    ASSERT_TRUE(model().GetPartyConfig(1));
    EXPECT_EQ(model().GetPartyConfig(1)->quiz.questions[0].point, 1);
    EXPECT_FALSE(model().GetPartyConfig(7));
}

TEST_F(PartyQueries, ControllerLookups_PartyMattersOnlyByGuestId) {
    struct Case {
        const char* what;
        Model::Ref<DataType::Controller> found;
        int expectedControllerId; // 0: null
    };
    // Controller 23 joined party 9. It is found by its own id, but asking for its guest 3 gives
    // null because the current party is 2.
    const Case cases[] = {
        {"by id", model().GetController(23), 23},
        {"by unknown id", model().GetController(42), 0},
        {"by guest of the current party", model().GetControllerByGuestId(1), 21},
        {"by guest whose controller joined another party", model().GetControllerByGuestId(3), 0},
        {"by guest without a controller", model().GetControllerByGuestId(6), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.expectedControllerId == 0) {
            EXPECT_FALSE(c.found);
        } else {
            ASSERT_TRUE(c.found);
            EXPECT_EQ(c.found->controllerId, c.expectedControllerId);
        }
    }
}

TEST_F(PartyQueries, ControllerLookups_SameGuestOnTwoParties_TakesTheCurrentPartysController) {
    // The entry of party 9 comes first, so the search must go on past a matching guest on the
    // wrong party.
    harness.SetControllers({MakeController(31, 9, 6), MakeController(32, 2, 6)});
    ASSERT_TRUE(model().GetControllerByGuestId(6));
    EXPECT_EQ(model().GetControllerByGuestId(6)->controllerId, 32);
}

TEST_F(PartyQueries, GuestSelections_FollowTeamAndAttendance) {
    EXPECT_THAT(Ids(model().GetGuests()), ElementsAre(1, 2, 3, 4, 5, 6, 7, 8));
    // No-team guests count, guests not taking part and guests without a controller of this
    // party do not.
    EXPECT_THAT(Ids(model().GetTeamGuests()), ElementsAre(1, 2, 4, 7));
    EXPECT_THAT(Ids(model().FilterGuestsByController(model().GetGuests(), true)),
                ElementsAre(1, 2, 4, 5, 7));
    // The exact complement of the selection above; together they give all eight guests. Guest 3
    // counts as absent because of the controller on party 9, while guest 5 is present above since
    // the team plays no part in this filter.
    EXPECT_THAT(Ids(model().FilterGuestsByController(model().GetGuests(), false)),
                ElementsAre(3, 6, 8));
}

TEST_F(PartyQueries, GetTeamMembers_ColourAndAttendance) {
    struct Case {
        TeamColor team;
        bool onlyAttending;
        std::vector<int> expected;
    };
    // Leaders are members too. With attendance required, RED loses guest 6, and BLUE becomes
    // empty: guest 3 has a controller on another party and guest 8 has none.
    const Case cases[] = {
        {TeamColor::RED, false, {1, 2, 6}},     {TeamColor::RED, true, {1, 2}},
        {TeamColor::BLUE, false, {3, 8}},       {TeamColor::BLUE, true, {}},
        {TeamColor::NO_SETTING, false, {4, 7}}, {TeamColor::GREEN, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.team));
        SCOPED_TRACE(c.onlyAttending);
        EXPECT_EQ(Ids(model().GetTeamMembers(c.team, c.onlyAttending)), c.expected);
    }
}

TEST_F(PartyQueries, GetLeaders_ByColourValueStable_AttendanceIgnoresControllerParty) {
    // Sorted by the value of the colour, with no team first. The two RED leaders, 1 and 6, keep
    // their order from the guest list.
    EXPECT_THAT(Ids(model().GetLeaders(false)), ElementsAre(7, 1, 6, 3));
    // Leader 3's controller joined party 9 and still counts; leader 6 has no controller.
    EXPECT_THAT(Ids(model().GetLeaders(true)), ElementsAre(7, 1, 3));
}

TEST_F(PartyQueries, GetLeaders_NoEntryLeader_ComesLast) {
    // Listed in the reverse of the expected order, so a result left unsorted would fail.
    harness.SetParties(
        {MakeParty(2, PartyStatus::STARTED,
                   {MakeLeader(1, TeamColor::NO_ENTRY), MakeLeader(2, TeamColor::ORANGE),
                    MakeLeader(3, TeamColor::NO_SETTING)})});
    EXPECT_THAT(Ids(model().GetLeaders(false)), ElementsAre(3, 2, 1));
}

TEST_F(PartyQueries, GetTeamLeader_FirstLeaderOfTheColour) {
    struct Case {
        TeamColor team;
        bool onlyAttending;
        int expected; // 0: null
    };
    // The attending BLUE leader is guest 3 despite the controller on party 9, the same rule as in
    // GetLeaders.
    const Case cases[] = {
        {TeamColor::RED, false, 1}, // two RED leaders: the first in party order
        {TeamColor::RED, true, 1},         {TeamColor::BLUE, true, 3},
        {TeamColor::NO_SETTING, false, 7}, {TeamColor::GREEN, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.team));
        const auto leader = model().GetTeamLeader(c.team, c.onlyAttending);
        if (c.expected == 0) {
            EXPECT_FALSE(leader);
        } else {
            ASSERT_TRUE(leader);
            EXPECT_EQ(leader->guestId, c.expected);
        }
    }
}

TEST_F(PartyQueries, GetTeamLeader_FirstLeaderWithoutController_SkippedWhenOnlyAttending) {
    // Now only guest 6 has a controller, so the search passes over leader 1, who comes first, and
    // does not give up there.
    harness.SetControllers({MakeController(26, 2, 6)});
    ASSERT_TRUE(model().GetTeamLeader(TeamColor::RED, true));
    EXPECT_EQ(model().GetTeamLeader(TeamColor::RED, true)->guestId, 6);
}

TEST_F(PartyQueries, GetGuest_OnlyInTheCurrentParty) {
    ASSERT_TRUE(model().GetGuest(1));
    EXPECT_EQ(model().GetGuest(1)->team, TeamColor::RED); // party 3's guest 1 is YELLOW
    // Guest 11 exists, but only in party 1.
    EXPECT_FALSE(model().GetGuest(11));
    EXPECT_FALSE(model().GetGuest(99));
}

TEST_F(PartyQueries, NoStartedParty_GuestQueriesAreEmpty) {
    harness.SetParties({MakeParty(1, PartyStatus::BEFORE_START, {MakeGuest(11)}),
                        MakeParty(2, PartyStatus::END, {MakeGuest(1)})});
    // With no started party the current id is 0. The party list itself stays available, and the
    // guest selections come back empty.
    EXPECT_EQ(model().partyId(), 0);
    ASSERT_TRUE(model().GetParties());
    EXPECT_THAT(model().GetGuests(), IsEmpty());
    EXPECT_THAT(model().GetTeamGuests(), IsEmpty());
    EXPECT_THAT(model().GetLeaders(false), IsEmpty());
    EXPECT_FALSE(model().GetGuest(11));
    EXPECT_FALSE(model().GetParty());
}

TEST_F(PartyQueries, GetGroup_OnlyAmongTheCurrentPartysEntries) {
    // Party 9 comes first and also has a group g1, so a search over all the entries would return
    // the wrong name.
    harness.SetGroups({MakeGroupQuiz(9, {MakeGroup("g1", "other party")}),
                       MakeGroupQuiz(2, {MakeGroup("g2", "second"), MakeGroup("g1", "mine")})});
    struct Case {
        const char* groupId;
        const char* expectedName; // null: no group
    };
    // Ids are compared with their case: G1 does not match g1.
    for (const Case& c :
         {Case{"g1", "mine"}, Case{"g2", "second"}, Case{"G1", nullptr}, Case{"g3", nullptr}}) {
        SCOPED_TRACE(c.groupId);
        const auto group = model().GetGroup(c.groupId);
        if (c.expectedName == nullptr) {
            EXPECT_FALSE(group);
        } else {
            ASSERT_TRUE(group);
            EXPECT_EQ(group->name, c.expectedName);
        }
    }
}

TEST_F(PartyQueries, QuizQueries_QuestionNumbersAreOneBased) {
    // The entry of party 1 comes first with 100 points, a value that would show up if the current
    // party were ignored.
    harness.SetConfigs({MakeConfig(1, {MakeQuestion(100, 11)}),
                        MakeConfig(2, {MakeQuestion(10, 4), MakeQuestion(20, 99), MakeQuestion(30)},
                                   {MakeQuestion(7)})});
    ASSERT_TRUE(model().GetQuestions());
    EXPECT_EQ(model().GetQuestions()->size(), 3U);
    struct Case {
        int questionNum;
        int point;           // 0: no question
        int featuredGuestId; // GetFeaturedGuestId
        bool featuredFound;  // GetFeaturedGuest found a guest
    };
    // Question 2 names guest 99, who is not in the party: the id is still returned, but no guest
    // is found. Question 3 features nobody and gives 0. The numbers 0 and 4 lie outside 1 to 3 and
    // also give 0.
    const Case cases[] = {
        {1, 10, 4, true}, {2, 20, 99, false}, {3, 30, 0, false}, {0, 0, 0, false}, {4, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.questionNum);
        const auto question = model().GetQuestion(c.questionNum);
        if (c.point == 0) {
            EXPECT_FALSE(question);
        } else {
            ASSERT_TRUE(question);
            EXPECT_EQ(question->point, c.point);
        }
        EXPECT_EQ(model().GetFeaturedGuestId(c.questionNum), c.featuredGuestId);
        EXPECT_EQ(static_cast<bool>(model().GetFeaturedGuest(c.questionNum)), c.featuredFound);
    }
    // The team quiz has its own list and numbering: number 1 is its single question, and 2 is past
    // the end.
    ASSERT_TRUE(model().GetTeamQuizQuestion(1));
    EXPECT_EQ(model().GetTeamQuizQuestion(1)->point, 7);
    EXPECT_FALSE(model().GetTeamQuizQuestion(2));
}

TEST_F(PartyQueries, QuizQueries_NoConfigurationForTheCurrentParty_Null) {
    // Only party 1 is configured while party 2 is current, so each lookup that builds on the
    // configuration must pass the null on.
    harness.SetConfigs({MakeConfig(1, {MakeQuestion(100)})});
    EXPECT_FALSE(model().GetQuiz());
    EXPECT_FALSE(model().GetQuestions());
    EXPECT_FALSE(model().GetQuestion(1));
    EXPECT_FALSE(model().GetTeamQuiz());
    EXPECT_EQ(model().GetFeaturedGuestId(1), 0);
}

TEST_F(PartyQueries, GetBingoResult_ByArgumentOrCurrent) {
    // Party 1 is sent last, so a lookup that simply returned the latest result would give 3
    // instead of 5, 7.
    for (auto bingo : {MakeBingo(2, {5, 7}), MakeBingo(1, {3})}) {
        DataType::RecieveBingoResult message;
        message.bingoResult = std::move(bingo);
        model().HandleBingoResult(message);
    }
    ASSERT_TRUE(model().GetBingoResult());
    EXPECT_THAT(model().GetBingoResult()->result, ElementsAre(5, 7));
    ASSERT_TRUE(model().GetBingoResult(1));
    EXPECT_THAT(model().GetBingoResult(1)->result, ElementsAre(3));
    EXPECT_FALSE(model().GetBingoResult(4));
}

} // namespace
} // namespace Jovanta::Testing
