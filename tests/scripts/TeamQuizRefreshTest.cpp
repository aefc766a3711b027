// The team quiz reads controllers and teams, whose live queries start a controller refresh. A
// call carried out on the model starts one refresh at most, only at the steps that show team
// data, and leaves the model's `sendedApi` clear whatever it found.

#include "ClientFixture.h"
#include "HttpTestServer.h"
#include "jovanta/scripts/TeamQuizController.h"
#include "TeamQuizWorld.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Jovanta::Testing {
namespace {

using View::TeamQuizController;

enum class List { Lines, Next, Option };

// A screen's call: the script reads the model's facts, the screen carries out its requests.
void Call(Model::ModeratorModel& model, List list, int code) {
    const auto facts = model.Facts();
    switch (list) {
    case List::Lines:
        model.Carry(TeamQuizController::GetTeamQuizMessages(facts, code).requests);
        break;
    case List::Next:
        model.Carry(TeamQuizController::GetNextButtonInfo(facts, code).requests);
        break;
    case List::Option:
        model.Carry(TeamQuizController::GetActivateOption(facts, code).requests);
        break;
    }
}

TEST(TeamQuizRefresh, OneCall_StartsAtMostOneRefreshAndClearsTheMark) {
    struct Case {
        std::string name;
        int code;
        List list;
        bool refreshes;
        TeamWorldEdit edit = {};
        // A screen's own call is in progress when the script is called.
        bool marked = false;
    };
    const std::vector<Case> cases = {
        {"Leader", 100, List::Lines, true},
        {"LeadersAndMembers", 102, List::Lines, true},
        {"LeaderCountForTheLabel", 102, List::Next, true},
        {"MembersOption", 102, List::Option, false},
        {"Opening", 10, List::Lines, false},
        {"CorrectAnswerers", 1100, List::Lines, true},
        {"CorrectAnswerersLabel", 1100, List::Next, false},
        {"RespondentsTeam", 105150, List::Lines, false},
        {"RespondentsChoice", 105162, List::Lines, true},
        {"ChoiceOfNoRespondent", 105162, List::Lines, true,
         [](TeamQuizWorld& w) {
             w.contents->teamQuizRespondents.clear();
         }},
        {"JudgementLabel", 105166, List::Next, true},
        {"RankedCount", 200000, List::Next, true},
        {"Results", 200000, List::Lines, false},
        {"LastPlace", 200040, List::Lines, true},
        {"LastPlaceWithoutRanking", 200040, List::Lines, true,
         [](TeamQuizWorld& w) {
             w.ranking.reset();
         }},
        {"ScreenCallInProgress", 102, List::Lines, false, {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HttpTestServer server;
        // A failed answer keeps the controller list.
        server.respond = [](const HttpTestServer::Request&) {
            HttpTestServer::Reply reply;
            reply.body = R"({"result":9})";
            return reply;
        };
        auto world = TeamQuizWorld::Full();
        if (c.edit) {
            c.edit(world);
        }
        const TeamQuizModel model(world, LoopbackDefines(server.hostPort().toStdString()));
        model->sendedApi = c.marked;
        Call(*model, c.list, c.code);
        EXPECT_FALSE(model->sendedApi.load());
        // The server answers only when this thread runs its loop, so a refresh the call started is
        // still in flight: the probe then finishes at once and sends nothing.
        const auto probe = model->GetControllers();
        EXPECT_EQ(probe.isReady(), c.refreshes);
        EXPECT_TRUE(WaitFor([&] { return server.requests().size() == 1; }));
        if (!probe.isReady()) {
            EXPECT_TRUE(WaitFor([&] { return probe.isReady(); }));
        }
    }
}

} // namespace
} // namespace Jovanta::Testing
