/*
 * Checks how teams are made up before a team quiz: which colours count, whether the quiz may start
 * and how guests without a team are dealt out. The first tests hand small guest lists straight to
 * the controller; the later ones edit a full world and make the facts from its records, so that
 * leaders, controllers and questions play their part. The last group carries the result through a
 * model to a loopback server and reads the teams back from the party that was sent. Throughout, a
 * guest attends only with a controller, and a guest is free when its team is NO_SETTING.
 */
#include "ClientFixture.h"
#include "jovanta/model/PlayerPrefsKey.h"
#include "jovanta/scripts/TeamQuizController.h"
#include "TeamQuizWorld.h"
#include "WsTestServer.h"

#include <gtest/gtest.h>
#include <map>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <string>
#include <vector>

namespace Jovanta::Testing {
namespace {

using Server::Enum::TeamColor;
using Utility::ScriptErrorCodes;
using View::TeamQuizController;
using enum Server::Enum::TeamColor;

// Sets only the id and the team; the other fields keep their defaults.
DataType::Guest Member(int id, TeamColor team) {
    DataType::Guest guest;
    guest.guestId = id;
    guest.team = team;
    return guest;
}

// Keeps the order of the ids, which matters because guests are dealt out in list order.
std::vector<DataType::Guest> Free(std::initializer_list<int> ids) {
    std::vector<DataType::Guest> guests;
    for (const int id : ids) {
        guests.push_back(Member(id, NO_SETTING));
    }
    return guests;
}

std::vector<DataType::Guest> Join(std::vector<DataType::Guest> a,
                                  const std::vector<DataType::Guest>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Reduces guests to their ids, in order, so that expected teams can be written as plain numbers.
std::vector<int> Ids(const std::vector<DataType::Guest>& guests) {
    std::vector<int> ids;
    for (const auto& guest : guests) {
        ids.push_back(guest.guestId);
    }
    return ids;
}

// Fewer than two colours give MO_10008, whoever attends. With two or more, each team without a
// member needs a free guest of its own, else MO_10005: three empty teams are refused with two free
// guests and accepted with three.
TEST(TeamQuizBuilding, GetCanStartContents_NeedsTwoTeamsAndEnoughFreeGuests) {
    struct Case {
        std::string name;
        std::vector<DataType::Guest> attending;
        std::vector<TeamColor> colours;
        bool mayStart;
        Error::ErrorCode code;
    };
    // In the last row BLUE is empty. Guest 2 is NO_ENTRY and guest 3 has a colour that is not in
    // the list, so nobody is free to fill it.
    const std::vector<Case> cases = {
        {"NoTeam", Free({1, 2}), {}, false, ScriptErrorCodes::MO_10008},
        {"OneTeam", Free({1, 2}), {RED}, false, ScriptErrorCodes::MO_10008},
        {"EveryTeamHasAMember",
         {Member(1, RED), Member(2, BLUE)},
         {RED, BLUE},
         true,
         ScriptErrorCodes::MO_10005},
        {"FreeGuestFillsTheEmptyTeam",
         Join({Member(1, RED)}, Free({2})),
         {RED, BLUE},
         true,
         ScriptErrorCodes::MO_10005},
        {"EmptyTeamAndNoFreeGuest",
         {Member(1, RED), Member(2, RED)},
         {RED, BLUE},
         false,
         ScriptErrorCodes::MO_10005},
        {"ThreeTeamsOneEmptyNoFreeGuest",
         {Member(1, RED), Member(2, BLUE), Member(3, BLUE)},
         {RED, BLUE, YELLOW},
         false,
         ScriptErrorCodes::MO_10005},
        {"ThreeEmptyTeamsTwoFreeGuests",
         Free({1, 2}),
         {RED, BLUE, YELLOW},
         false,
         ScriptErrorCodes::MO_10005},
        {"ThreeEmptyTeamsThreeFreeGuests",
         Free({1, 2, 3}),
         {RED, BLUE, YELLOW},
         true,
         ScriptErrorCodes::MO_10005},
        // Guests not taking part, and guests of a colour without a leader, neither fill a team
        // nor count as free.
        {"NotTakingPartAndLeaderlessColourDoNotCount",
         {Member(1, RED), Member(2, NO_ENTRY), Member(3, GREEN)},
         {RED, BLUE},
         false,
         ScriptErrorCodes::MO_10005},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto [mayStart, code] =
            TeamQuizController::GetCanStartContents(Guests(c.attending), c.colours);
        EXPECT_EQ(mayStart, c.mayStart);
        // The code is compared only on a refusal, so the code in the accepted rows is a filler and
        // says nothing about the result.
        if (!c.mayStart) {
            EXPECT_EQ(code, c.code);
        }
    }
}

// Each free guest in turn goes to the team that is smallest at that moment, and on a tie to the
// one whose colour comes first in the list. With RED, BLUE and YELLOW at one member each, guests
// 1, 2 and 3 go to them in that order, and guest 4 starts again with RED.
TEST(TeamQuizBuilding, GetAutoTeamingInfo_DealsFreeGuestsToTheSmallestTeams) {
    // The expected result for one colour: members were there before, added came in by dealing. The
    // two lists are kept apart in the result as well.
    struct Team {
        TeamColor colour;
        std::vector<int> members;
        std::vector<int> added;
    };
    struct Case {
        std::string name;
        std::vector<DataType::Guest> attending;
        std::vector<TeamColor> colours;
        std::vector<Team> teams;
    };
    // With nobody to deal or no colour to deal to, the result is an empty list, not a list of
    // teams without additions. In the row with the leaderless colour RED starts with one member
    // and BLUE with none: 1 goes to BLUE, 2 to RED on the tie, 3 to BLUE.
    const std::vector<Case> cases = {
        // RED has two members, BLUE none: BLUE takes two (0 → 1 → 2), then RED, BLUE, RED.
        {"WorkedExample",
         Join({Member(10, RED), Member(11, RED)}, Free({1, 2, 3, 4, 5})),
         {RED, BLUE},
         {{RED, {10, 11}, {3, 5}}, {BLUE, {}, {1, 2, 4}}}},
        {"EqualTeamsInColourOrder",
         Join({Member(10, RED), Member(20, BLUE), Member(30, YELLOW)}, Free({1, 2, 3, 4})),
         {RED, BLUE, YELLOW},
         {{RED, {10}, {1, 4}}, {BLUE, {20}, {2}}, {YELLOW, {30}, {3}}}},
        // Free guests come in the order of the attending list, between the members.
        {"FreeGuestsInListOrder",
         {Member(5, NO_SETTING), Member(10, BLUE), Member(3, NO_SETTING), Member(20, GREEN)},
         {BLUE, GREEN},
         {{BLUE, {10}, {5}}, {GREEN, {20}, {3}}}},
        {"NotTakingPartAndLeaderlessColourStay",
         Join({Member(10, NO_ENTRY), Member(11, GREEN), Member(12, RED)}, Free({1, 2, 3})),
         {RED, BLUE},
         {{RED, {12}, {2}}, {BLUE, {}, {1, 3}}}},
        {"NoFreeGuest", {Member(10, RED), Member(20, BLUE)}, {RED, BLUE}, {}},
        {"NoColourToDealTo", Free({1, 2}), {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto teams = TeamQuizController::GetAutoTeamingInfo(Guests(c.attending), c.colours);
        // Must be fatal: the loop below uses the same index for both lists.
        ASSERT_EQ(teams.size(), c.teams.size());
        for (std::size_t i = 0; i < teams.size(); ++i) {
            EXPECT_EQ(teams[i].teamColor, c.teams[i].colour);
            EXPECT_EQ(Ids(teams[i].teamMembers), c.teams[i].members);
            EXPECT_EQ(Ids(teams[i].addedMembers), c.teams[i].added);
        }
    }
}

// Colours are taken from guests marked as team leaders, each colour once. Whether the leader has a
// controller plays no part, unlike for the guests counted when the quiz is about to start.
TEST(TeamQuizBuilding, GetValidTeamColors_AreTheLeadersColours) {
    struct Case {
        std::string name;
        TeamWorldEdit edit;
        std::vector<TeamColor> colours;
    };
    const std::vector<Case> cases = {
        // Two RED leaders make one colour; leader 70 has no controller and counts all the same.
        {"SixTeams", {}, {RED, BLUE, YELLOW, GREEN, PURPLE, ORANGE}},
        {"LeaderWithoutControllerMakesAColour",
         [](TeamQuizWorld& w) {
             // Leaves RED from the kept teams; the second colour comes from leader 70 alone, who
             // is moved to PURPLE.
             w.KeepTeams(1);
             w.guest(70).team = PURPLE;
         },
         {RED, PURPLE}},
        {"LeadersWithoutATeamMakeNone",
         [](TeamQuizWorld& w) {
             // Two leaders who must add no colour: 70 has no team set, and 80 is the guest not
             // taking part.
             w.KeepTeams(2);
             w.guest(70).team = NO_SETTING;
             w.guest(80).teamLeader = 1;
         },
         {RED, BLUE}},
        {"NoLeaders",
         [](TeamQuizWorld& w) {
             // The guests keep their colours and only the leader mark goes, which shows that
             // members alone do not make a team.
             for (auto& guest : w.party->guests) {
                 guest.teamLeader = 0;
             }
         },
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto world = TeamQuizWorld::Full();
        // Rows with {} have no edit to call and use the full world as it is.
        if (c.edit) {
            c.edit(world);
        }
        const auto facts = Model::ModelFacts::FromRecords(world.Records());
        EXPECT_EQ(TeamQuizController::GetValidTeamColors(facts), c.colours);
    }
}

// Two teams: RED with leader 1 and member 11 attending, BLUE whose leader 2 and members have no
// controller; guest 81 and the guests 82 to 85 are free and attend.
TeamQuizWorld RedAndEmptyBlue() {
    auto world = TeamQuizWorld::Full();
    world.KeepTeams(2);
    // Taking the controllers away makes these guests absent while they stay in the party with
    // their teams. RED keeps 1 and 11, and BLUE has nobody attending.
    for (const int id : {12, 2, 21, 22}) {
        world.DropController(id);
    }
    // Each new guest needs both steps: the entry in the party and a controller, without which it
    // would not count as attending.
    for (int id = 82; id <= 85; ++id) {
        DataType::Guest guest;
        guest.guestId = id;
        guest.team = NO_SETTING;
        world.party->guests.push_back(guest);
        world.AddController(id);
    }
    return world;
}

// Applies the rule tested above to a whole world, with one check in front of it: without
// questions, or without any configuration, the answer is MO_10012.
TEST(TeamQuizBuilding, CanStartContents_ChecksQuestionsAndTheAttendingGuests) {
    struct Case {
        std::string name;
        TeamWorldEdit edit;
        bool mayStart;
        Error::ErrorCode code;
    };
    const std::vector<Case> cases = {
        {"SixTeams", {}, true, {}},
        {"NoQuestions", [](TeamQuizWorld& w) { w.teamQuiz().questions.clear(); }, false,
         ScriptErrorCodes::MO_10012},
        {"NoConfiguration", [](TeamQuizWorld& w) { w.config.reset(); }, false,
         ScriptErrorCodes::MO_10012},
        {"OneTeam", [](TeamQuizWorld& w) { w.KeepTeams(1); }, false, ScriptErrorCodes::MO_10008},
        // BLUE's guests have no controller: only the free guests can fill it.
        {"FreeGuestsFillTheEmptyTeam", [](TeamQuizWorld& w) { w = RedAndEmptyBlue(); }, true, {}},
        {"FreeGuestsWithoutControllers",
         [](TeamQuizWorld& w) {
             // Replaces the whole world before the controllers go. With 81 to 85 absent no free
             // guest is left for BLUE, so the start is refused.
             w = RedAndEmptyBlue();
             for (int id = 81; id <= 85; ++id) {
                 w.DropController(id);
             }
         },
         false, ScriptErrorCodes::MO_10005},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto world = TeamQuizWorld::Full();
        if (c.edit) {
            c.edit(world);
        }
        const auto facts = Model::ModelFacts::FromRecords(world.Records());
        // Carries two things: the answer itself, and the requests that the caller is to carry out.
        const auto check = TeamQuizController::CanStartContents(facts);
        const auto [mayStart, code] = check.value;
        EXPECT_EQ(mayStart, c.mayStart);
        // The attending guests and the leaders are read only when there are questions.
        EXPECT_EQ(check.requests.refreshControllers, c.code != ScriptErrorCodes::MO_10012);
        // Accepted rows leave the code empty. It is not compared for them, but it still marks them
        // above as rows that do have questions.
        if (!c.mayStart) {
            EXPECT_EQ(code, c.code);
        }
    }
}

// GIVEN a model logged in to a loopback server and fed with a world.
class AutoTeaming : public ::testing::Test {
protected:
    // Has to come first in each test of this fixture. The failing assertion would only leave this
    // method, so the tests wrap the call in ASSERT_NO_FATAL_FAILURE to stop as well.
    void Connect(const TeamQuizWorld& world) {
        model = std::make_unique<TeamQuizModel>(world,
                                                LoopbackDefines(server.hostPort().toStdString()));
        // Set before InitSdk is called, so that the credentials are complete by then.
        static_cast<void>(model->credentials().Set(Model::PlayerPrefsKey::PASSWORD, "pw"));
        (*model)->InitSdk(1, "S1", Utility::Server::ForceLogin::No);
        ASSERT_TRUE(WaitFor([&] { return model->client().IsAlive(); }));
    }

    /// The teams of the party the server receives next, by guest id.
    std::map<int, int> SentTeams() {
        // Counted before the request goes out. Messages received up to now are left aside, and the
        // index seen is that of the first new one.
        const auto seen = server.received().size();
        static_cast<void>((*model)->Carry(TeamQuizController::AutoTeaming((*model)->Facts())));
        // The method returns a value, so a fatal assertion cannot be used here. A timeout is
        // recorded as a failure and an empty map is returned.
        if (!WaitFor([&] { return server.received().size() > seen; })) {
            ADD_FAILURE() << "no request reached the server";
            return {};
        }
        const auto sent = QJsonDocument::fromJson(server.received()[seen].toUtf8()).object();
        EXPECT_EQ(sent.value("act").toInt(), 12000004);
        std::map<int, int> teams;
        for (const auto& guest : sent.value("party").toObject().value("guests").toArray()) {
            teams[guest.toObject().value("guestId").toInt()] =
                guest.toObject().value("team").toInt();
        }
        return teams;
    }

    // Declared before the model and so destroyed after it: the server is still there while the
    // model goes down.
    WsTestServer server;
    std::unique_ptr<TeamQuizModel> model;
};

// Follows the dealing all the way to the sent party. RED starts with two attending guests and BLUE
// with none, though BLUE has members in the party: only those attending are counted.
TEST_F(AutoTeaming, FreeGuests_JoinTheSmallestTeamsInTheSentParty) {
    ASSERT_NO_FATAL_FAILURE(Connect(RedAndEmptyBlue()));
    auto teams = SentTeams();
    // BLUE (0 attending) takes 81 and 82, then RED 83, BLUE 84, RED 85.
    const std::map<int, int> dealt = {{81, 1}, {82, 1}, {83, 0}, {84, 1}, {85, 0}};
    for (const auto& [id, team] : dealt) {
        EXPECT_EQ(teams[id], team) << id;
    }
    // Nobody else moves: members without a controller, the guest not taking part.
    EXPECT_EQ(teams[12], 0);
    // Guest 21 belongs to BLUE but has no controller. It does not count towards the team's size,
    // and it keeps its team all the same.
    EXPECT_EQ(teams[21], 1);
    EXPECT_EQ(teams[71], 0);
    EXPECT_EQ(teams[80], 9);
    // The model's own copy holds the teams too.
    EXPECT_EQ((*model)->GetGuest(83)->team, RED);
    // The model is asked after the request was sent, so the local party has to be changed along
    // with the sent one.
    EXPECT_EQ((*model)->GetGuest(84)->team, BLUE);
}

// A party goes out even when there is nobody to deal, so SentTeams still gets its request.
TEST_F(AutoTeaming, NoFreeAttendingGuest_SendsThePartyUnchanged) {
    auto world = TeamQuizWorld::Full();
    // Guest 81 has no team but no controller either: it is left as it is.
    world.DropController(81);
    ASSERT_NO_FATAL_FAILURE(Connect(world));
    auto teams = SentTeams();
    // The sent party must hold all guests, not only those who were dealt or who attend. With equal
    // sizes the loop below then compares them one by one.
    ASSERT_EQ(teams.size(), world.party->guests.size());
    for (const auto& guest : world.party->guests) {
        EXPECT_EQ(teams[guest.guestId], static_cast<int>(guest.team)) << guest.guestId;
    }
}

// Without a party there is nothing to change, and Carry gives nullopt. No connection is needed for
// this, so the test stands outside the fixture and uses no server.
TEST(TeamQuizBuilding, AutoTeamingWithoutParty_SendsNothing) {
    auto world = TeamQuizWorld::Full();
    world.party.reset();
    const TeamQuizModel model(world);
    EXPECT_EQ(model->Carry(TeamQuizController::AutoTeaming(model->Facts())), std::nullopt);
}

} // namespace
} // namespace Jovanta::Testing
