// Facts made from records must answer every query as a model fed the same records by its
// notification handlers, and facts taken from a model must keep their moment.

#include "jovanta/model/ModelFacts.h"
#include "jovanta/model/ModeratorModel.h"
#include "ModelHarness.h"
#include "NotificationFeed.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Jovanta::Testing {
namespace {

using Enum::PartyStatus;
using Enum::TeamColor;
using Model::ModelFacts;
using Model::ModelRecords;

// Works for any result that tests true when it holds a record and has a guestId, so guests and
// controllers share it. An empty result prints as -1 instead of being dereferenced, which lets the
// table below expect "no controller" for guest 2.
std::string Id(const auto& record, int none = -1) {
    return std::to_string(record ? record->guestId : none);
}

// Keeps the order of the list and puts a space after each id, the last one included: guests 1 and
// 11 print as "1 11 ". Expected strings need that trailing space.
std::string Ids(const Model::GuestList& guests) {
    std::string ids;
    for (const auto& guest : guests) {
        ids += std::to_string(guest->guestId) + " ";
    }
    return ids;
}

// Party 2 started: RED leader 1 with member 11 and a BLUE leader 2 without a controller, guest 3
// not taking part; a quiz of two questions featuring guest 11; an overall, a team and a group
// ranking; groups; controllers of party 2 for guests 1, 11 and 3, and one of another party.
ModelRecords Evening() {
    ModelRecords records;
    // The roster puts leader 2 ahead of leader 1, so a leader query that answers "1 2 " cannot
    // simply have followed roster order.
    records.party = MakeParty(2, PartyStatus::STARTED,
                              {MakeLeader(2, TeamColor::BLUE), MakeLeader(1, TeamColor::RED),
                               MakeGuest(11, TeamColor::RED), MakeGuest(3, TeamColor::NO_ENTRY)});
    records.config = MakeConfig(2, {MakeQuestion(10, 11), MakeQuestion(20, 0)},
                                {MakeQuestion(5), MakeQuestion(6)});
    // The parts of the records are optional, so each must be emplaced before its fields are
    // written; writing through an empty one would be undefined behaviour.
    records.contents.emplace();
    records.contents->partyId = 2;
    records.contents->progress = 201;
    records.contents->rankingReverse = true;
    records.ranking.emplace();
    records.ranking->partyId = 2;
    // Rows read rank, guestId, point, time, and rank 2 is stored first. A lookup of rank 1 must
    // find guest 11 by its rank; taking the first row would give guest 1.
    records.ranking->display = {{2, 1, 10, 2.0F}, {1, 11, 20, 1.0F}};
    // Guest 3 has a row here but none in display, and GetQuizRankingAllWithoutRank is expected to
    // put that guest first although the row is last in this list.
    records.ranking->total = {{1, 10, 2.0F}, {11, 20, 1.0F}, {3, 5, 4.0F}};
    // Question index 0 holds three rows of guestId, point and time. Guest 1's row at time 0.5 has
    // 0 points, so the expected answer 11 comes from the 10-point row at 1.0: neither first place
    // in the list nor the lowest time is enough.
    records.ranking->detail = {{0, {{1, 0, 0.5F}, {11, 10, 1.0F}, {1, 10, 2.0F}}}};
    records.teamRanking.emplace();
    records.teamRanking->partyId = 2;
    records.teamRanking->display = {{1, 0, 30}};
    records.teamRanking->detail = {{0, {{1, 1, 10, 1.0F}}}};
    records.groupRanking.emplace();
    records.groupRanking->partyId = 2;
    // The row carries the group's id "g1" and no name. GetRankingAllGroup(1) gets the name from
    // records.groups, so the ids in both places must stay equal.
    records.groupRanking->display = {{1, "g1", 30, 5.0F}};
    records.groupRanking->detail = {{0, {{11, 10, 1.0F}}}};
    records.groups = MakeGroupQuiz(2, {MakeGroup("g1", "一組")});
    records.controllers = std::vector{MakeController(101, 2, 1), MakeController(111, 2, 11),
                                      MakeController(103, 2, 3), MakeController(109, 5, 2)};
    return records;
}

// Both sets of facts are held against a written-out value and not merely against each other, so a
// mistake common to both routes fails too.
TEST(Facts, FromRecords_AnswerAsTheModelFedTheSameNotifications) {
    struct Case {
        const char* query;
        std::function<std::string(const ModelFacts&)> ask;
        std::string expected;
    };
    // Question numbers start at 1: with points 10 and 20, GetQuestion(2) answers 20, and the
    // detail at question index 0 makes GetCurrentQuizNum 1. The party of a controller matters to
    // some queries: guest 2's controller belongs to party 5, so GetControllerByGuestId(2) finds
    // nothing and the filter for guests without a controller returns guest 2.
    const std::vector<Case> cases = {
        {"partyId", [](const ModelFacts& f) { return std::to_string(f.partyId()); }, "2"},
        {"GetGuests", [](const ModelFacts& f) { return Ids(f.GetGuests()); }, "2 1 11 3 "},
        {"GetTeamGuests", [](const ModelFacts& f) { return Ids(f.GetTeamGuests()); }, "1 11 "},
        {"FilterGuestsByController, without",
         [](const ModelFacts& f) { return Ids(f.FilterGuestsByController(f.GetGuests(), false)); },
         "2 "},
        {"GetLeaders(false)", [](const ModelFacts& f) { return Ids(f.GetLeaders(false)); }, "1 2 "},
        // Leader 2's controller belongs to another party, and counts here all the same.
        {"GetLeaders(true)", [](const ModelFacts& f) { return Ids(f.GetLeaders(true)); }, "1 2 "},
        {"GetTeamMembers(RED, true)",
         [](const ModelFacts& f) { return Ids(f.GetTeamMembers(TeamColor::RED, true)); }, "1 11 "},
        {"GetTeamLeader(BLUE)",
         [](const ModelFacts& f) { return Id(f.GetTeamLeader(TeamColor::BLUE, true)); }, "2"},
        {"GetControllerByGuestId(2)",
         [](const ModelFacts& f) { return Id(f.GetControllerByGuestId(2)); }, "-1"},
        {"GetFeaturedGuest(1)", [](const ModelFacts& f) { return Id(f.GetFeaturedGuest(1)); },
         "11"},
        {"GetQuestion(2)",
         [](const ModelFacts& f) { return std::to_string(f.GetQuestion(2)->point); }, "20"},
        {"GetTeamQuizQuestion(2)",
         [](const ModelFacts& f) { return std::to_string(f.GetTeamQuizQuestion(2)->point); }, "6"},
        {"GetContents",
         [](const ModelFacts& f) { return std::to_string(f.GetContents()->progress); }, "201"},
        {"GetRankingReverse",
         [](const ModelFacts& f) { return std::to_string(f.GetRankingReverse()); }, "1"},
        {"GetRankingAllGuest(1)", [](const ModelFacts& f) { return Id(f.GetRankingAllGuest(1)); },
         "11"},
        {"GetQuizRankingAllWithoutRank",
         [](const ModelFacts& f) {
             // front() needs at least one row, being undefined on an empty list; guest 3 in the
             // fixture supplies it.
             return std::to_string(f.GetQuizRankingAllWithoutRank().front().guestId);
         },
         "3"},
        {"GetRankingDetailGuest(0)",
         [](const ModelFacts& f) { return Id(f.GetRankingDetailGuest(0)); }, "11"},
        {"GetCurrentQuizNum",
         [](const ModelFacts& f) { return std::to_string(f.GetCurrentQuizNum()); }, "1"},
        {"GetRankingTeamTotal",
         [](const ModelFacts& f) {
             // Prints teamId:rank pairs, so "1:0 0:1 " is team 1 with rank 0 followed by team 0
             // with rank 1. The order of the rows is checked along with their values.
             std::string rows;
             for (const auto& row : f.GetRankingTeamTotal()) {
                 rows += std::to_string(row.teamId) + ":" + std::to_string(row.rank) + " ";
             }
             return rows;
         },
         "1:0 0:1 "},
        {"HasCorrectAnswerer(1)",
         [](const ModelFacts& f) { return std::to_string(f.HasCorrectAnswerer(1)); }, "1"},
        {"GetRankingAllGroup(1)",
         [](const ModelFacts& f) {
             const auto group = f.GetRankingAllGroup(1);
             return group ? group->name : "<none>";
         },
         "一組"},
        {"GetGroupRankingDetailGuest(0)",
         [](const ModelFacts& f) { return Id(f.GetGroupRankingDetailGuest(0)); }, "11"},
    };
    ModelHarness harness;
    FeedAsNotifications(*harness.model, Evening());
    const ModelFacts live = harness.model->Facts();
    const ModelFacts loaded = ModelFacts::FromRecords(Evening());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.query);
        EXPECT_EQ(c.ask(loaded), c.expected);
        EXPECT_EQ(c.ask(live), c.expected);
    }
}

// Facts count a party as current while it is started. With the status at END, partyId falls to 0,
// and the guests and quiz cannot be reached although the records still hold them.
TEST(Facts, NotStartedParty_IsNoCurrentParty) {
    auto records = Evening();
    records.party->status = PartyStatus::END;
    const auto facts = ModelFacts::FromRecords(std::move(records));
    EXPECT_EQ(facts.partyId(), 0);
    EXPECT_TRUE(facts.GetGuests().empty());
    EXPECT_FALSE(facts.GetQuiz());
}

TEST(Facts, Updated_ReplacesThePresentRecordsAndSharesTheRest) {
    const auto before = ModelFacts::FromRecords(Evening());
    // The party is left unset on purpose: an absent record means "keep the earlier one", not
    // "clear it".
    ModelRecords later;
    later.contents.emplace();
    later.contents->progress = 300;
    // Starting from the evening's ranking keeps its partyId, total and detail. With display
    // swapped alone, rank 1 passes from guest 11 to guest 1 and two rows become one.
    auto ranking = *Evening().ranking;
    ranking.display = {{1, 1, 99, 1.0F}};
    later.ranking = ranking;
    const auto after = before.Updated(std::move(later));
    EXPECT_EQ(after.GetContents()->progress, 300);
    EXPECT_EQ(after.GetRankingAllGuest(1)->guestId, 1);
    EXPECT_EQ(after.GetQuizRankingAllDisplay().size(), 1U);
    // The roster is the same record, not a copy of it.
    EXPECT_EQ(after.GetParties(), before.GetParties());
    // Updated builds new facts, so those it was called on still show the old progress.
    EXPECT_EQ(before.GetContents()->progress, 201);
}

// The model is changed in two ways after the facts are taken, by a team edit and by a whole new
// roster, and the facts must show neither.
TEST(Facts, TakenFromTheModel_KeepTheirMoment) {
    ModelHarness harness;
    harness.model->Load(Evening());
    const auto taken = harness.model->Facts();
    harness.model->ChangeGuestTeam(11, TeamColor::BLUE);
    harness.SetParties({MakeParty(2, PartyStatus::STARTED, {MakeGuest(40)})});
    EXPECT_EQ(Ids(taken.GetGuests()), "2 1 11 3 ");
    EXPECT_EQ(taken.GetGuest(11)->team, TeamColor::RED);
    // The team change waited for the next reading and reaches the list that arrived meanwhile,
    // where guest 11 is not.
    EXPECT_EQ(Ids(harness.model->Facts().GetGuests()), "40 ");
}

// The first load has no earlier party to lose, so PartyClosedFlg stays down. The second brings
// party 2 back as ended, which leaves no current party and raises the flag.
TEST(Facts, Load_RaisesTheFlagsOfItsNotifications) {
    ModelHarness harness;
    harness.model->Load(Evening());
    EXPECT_TRUE(harness.model->HasParties().Value());
    EXPECT_TRUE(harness.model->ContentsInfoFlg().Value());
    EXPECT_TRUE(harness.model->QuizRankingAllStatus().Value());
    EXPECT_FALSE(harness.model->PartyClosedFlg().Value());
    ModelRecords closed;
    closed.party = MakeParty(2, PartyStatus::END);
    harness.model->Load(std::move(closed));
    EXPECT_TRUE(harness.model->PartyClosedFlg().Value());
    EXPECT_EQ(harness.model->partyId(), 0);
}

} // namespace
} // namespace Jovanta::Testing
