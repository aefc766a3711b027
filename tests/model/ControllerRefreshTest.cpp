/*
 * Checks how the model refreshes its controller list over HTTP, using a loopback server whose
 * reply each test can set. GetControllers gives the server's answer, while GetControllerInfo gives
 * the list the model holds once the refresh is over. One refresh runs at a time: during it, or
 * while sendedApi is set, a further call is answered at once and no request goes out. The tests
 * show this by counting requests for one target. Results are asynchronous, so a test waits for
 * them unless it is checking that they are ready immediately.
 */
#include "HttpTestServer.h"
#include "jovanta/model/ModeratorModel.h"
#include "ModelHarness.h"

#include <gtest/gtest.h>

namespace Jovanta::Testing {
namespace {

using Enum::ApiResult;
using Enum::PartyStatus;
using Reply = HttpTestServer::Reply;

constexpr const char* kTarget = "/getControllers?v=v0.1.0";

// Besides the address the scheme has to be set, since the loopback server speaks plain HTTP.
Model::ApplicationDefines DefinesFor(const HttpTestServer& server) {
    Model::ApplicationDefines defines = UnreachableDefines();
    defines.CONNECTION_SERVER = server.hostPort().toStdString();
    defines.CONNECTION_SERVER_SCHEMA = "http";
    return defines;
}

// A delay keeps the refresh unfinished long enough for a test to act while it is running.
Reply Answer(QByteArray body, int delayMs = 0) {
    Reply reply;
    reply.body = std::move(body);
    reply.delayMs = delayMs;
    return reply;
}

// True as soon as there is an outcome, good or bad. Whether it carries a value is a separate
// question for ok().
template <class T> bool Completes(const Utility::Server::AsyncResult<T>& result) {
    return WaitFor([&] { return result.isReady(); });
}

// GIVEN a model whose HTTP API is a loopback server and which already holds controller 1.
class ControllerRefresh : public ::testing::Test {
protected:
    // Starting with a known controller lets a test tell a list that was kept from one that was
    // replaced or emptied.
    void SetUp() override { harness.SetControllers({MakeController(1, 2, 11)}); }

    Model::ModeratorModel& model() { return *harness.model; }

    // Declared before the harness, which reads its address when built and is destroyed first.
    HttpTestServer server;
    ModelHarness harness{DefinesFor(server)};
};

TEST_F(ControllerRefresh, Answers_ReplaceOnlyOnSuccess) {
    struct Case {
        const char* what;
        QByteArray body;
        ApiResult expectedResult;
        int expectedControllerId;
    };
    const Case cases[] = {
        {"success", R"({"result":0,"controllers":[{"controllerId":5,"partyId":2,"guestId":3}]})",
         ApiResult::SUCCESS, 5},
        {"server error", R"({"result":9,"controllers":[{"controllerId":6}]})", ApiResult::ERROR, 1},
        {"not JSON", "<html>busy</html>", ApiResult::ERROR, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Puts controller 1 back, because the success case leaves controller 5 in the list.
        harness.SetControllers({MakeController(1, 2, 11)});
        server.respond = [&c](const HttpTestServer::Request&) {
            return Answer(c.body);
        };
        const auto info = model().GetControllerInfo();
        ASSERT_TRUE(Completes(info));
        // A failed refresh still gives a usable list: with result 9 the controller 6 in the body
        // is ignored and controller 1 stays.
        ASSERT_TRUE(info.ok());
        ASSERT_EQ(info.value()->size(), 1U);
        EXPECT_EQ(info.value()->front().controllerId, c.expectedControllerId);
        EXPECT_TRUE(model().GetController(c.expectedControllerId));
        // The refresh is over, whatever its outcome: the next one goes out.
        const auto again = model().GetControllers();
        ASSERT_TRUE(Completes(again));
        EXPECT_EQ(again.value().result, c.expectedResult);
    }
    // Three cases with two refreshes each. A refresh that stayed marked as running after an error
    // would lower this count.
    EXPECT_EQ(server.countFor(kTarget), 6);
}

TEST_F(ControllerRefresh, ScreenCallInProgress_EmptySuccessAtOnce_ListKept) {
    model().sendedApi = true;
    const auto response = model().GetControllers();
    ASSERT_TRUE(response.isReady());
    EXPECT_EQ(response.value().result, ApiResult::SUCCESS);
    EXPECT_TRUE(response.value().controllers.empty());
    const auto info = model().GetControllerInfo();
    ASSERT_TRUE(info.isReady());
    ASSERT_EQ(info.value()->size(), 1U);
    EXPECT_EQ(info.value()->front().controllerId, 1);
    EXPECT_EQ(server.countFor(kTarget), 0);
}

TEST_F(ControllerRefresh, OwnRefreshInProgress_SecondAnswersAtOnce) {
    server.respond = [](const HttpTestServer::Request&) {
        return Answer(R"({"result":0,"controllers":[{"controllerId":7}]})", 200);
    };
    const auto first = model().GetControllers();
    const auto second = model().GetControllers();
    // Checked without waiting: the first reply takes 200 ms, so the second call cannot have got
    // its empty list from the server.
    ASSERT_TRUE(second.isReady());
    EXPECT_TRUE(second.value().controllers.empty());
    ASSERT_TRUE(Completes(first));
    ASSERT_EQ(first.value().controllers.size(), 1U);
    EXPECT_TRUE(model().GetController(7));
    EXPECT_EQ(server.countFor(kTarget), 1);
}

TEST_F(ControllerRefresh, AttendanceQueries_StartARefreshAndUseTheListHeldNow) {
    harness.SetParties({MakeParty(2, PartyStatus::STARTED, {MakeGuest(11), MakeGuest(12)})});
    server.respond = [](const HttpTestServer::Request&) {
        return Answer(
            R"({"result":0,"controllers":[{"controllerId":8,"partyId":2,"guestId":12}]})");
    };
    // The filter does not wait for the refresh it starts. It uses the list held now, where
    // controller 1 belongs to guest 11; guest 12 attends only after controller 8 has arrived.
    const auto attending = model().FilterGuestsByController(model().GetGuests(), true);
    ASSERT_EQ(attending.size(), 1U);
    EXPECT_EQ(attending[0]->guestId, 11);
    ASSERT_TRUE(WaitFor([&] { return model().GetController(8) != nullptr; }));
    // Keeps the next query from starting another refresh, so the request count stays at 1.
    model().sendedApi = true;
    EXPECT_EQ(model().FilterGuestsByController(model().GetGuests(), true)[0]->guestId, 12);
    EXPECT_EQ(server.countFor(kTarget), 1);
}

TEST_F(ControllerRefresh, Carry_RefreshesUnlessAScreenCallIsMarked_ThenClearsTheMark) {
    server.respond = [](const HttpTestServer::Request&) {
        return Answer(R"({"result":0,"controllers":[{"controllerId":4}]})");
    };
    const auto requests = [](bool refresh, bool clear) {
        Model::ModelRequests r;
        r.refreshControllers = refresh;
        r.clearSendedApi = clear;
        return r;
    };
    model().sendedApi = true;
    // Carry looks at the mark before clearing it. With both requests set, the refresh is skipped
    // and the mark is then removed, which lets the next Carry send the single request counted
    // below.
    model().Carry(requests(true, true));
    EXPECT_FALSE(model().sendedApi);
    EXPECT_FALSE(model().IsRefreshingControllers());
    model().Carry(requests(true, false));
    ASSERT_TRUE(WaitFor([&] { return model().GetController(4) != nullptr; }));
    model().Carry(requests(false, true));
    EXPECT_EQ(server.countFor(kTarget), 1);
}

TEST_F(ControllerRefresh, ModelDestroyedDuringRefresh_ResultStillCompletes) {
    server.respond = [](const HttpTestServer::Request&) {
        return Answer(R"({"result":0,"controllers":[{"controllerId":9}]})", 200);
    };
    const auto info = model().GetControllerInfo();
    const auto response = model().GetControllers(); // answered at once: one refresh at a time
    // From here on model() must not be called, since it dereferences this pointer.
    harness.model.reset();
    ASSERT_TRUE(WaitFor([&] { return server.countFor(kTarget) == 1; }));
    // The reply arrives with the model gone. The pending result must still finish, without a
    // value, so that nobody waits on it forever.
    ASSERT_TRUE(Completes(info));
    EXPECT_FALSE(info.ok()); // there is no model left to read the list from
    EXPECT_TRUE(response.isReady());
}

} // namespace
} // namespace Jovanta::Testing
