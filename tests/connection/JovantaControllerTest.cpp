/*
 * Drives the controller's client against local WebSocket and HTTP test servers and compares what
 * leaves it and what it hands to handlers. The fixture points the client at the server and opens a
 * connection before each test; from there requests are compared as the server received them, and
 * messages pushed by the server are followed to the registered handler. The address test and the
 * HTTP test build their own client, because they look at the opening itself or need a second
 * server for the API calls.
 */
#include "jovanta/connection/JovantaController.h"

#include "jovanta/wire/WireRecords.h"
#include "LogCapture.h"
#include "RoleClientFixture.h"

#include <atomic>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

using namespace Jovanta::Testing;
using namespace Jovanta::Server::DataType;
using namespace Jovanta::Server::Enum;
using Jovanta::Utility::Server::ConnectionSettings;
using Jovanta::Utility::Server::DeviceInfo;
using Jovanta::Utility::Server::JovantaController;
using Jovanta::Utility::Server::NetworkThread;
using Jovanta::Utility::Server::RecieveHandler;
using Reply = HttpTestServer::Reply;

/// A controller that can also fill the shared dispatcher's CONTROLLER_INFO slot, to show that
/// the controller's own look at that kind keeps such messages away from the dispatcher.
class ProbeController : public JovantaController {
public:
    using JovantaController::JovantaController;
    void setCoreControllerInfoSlot(RecieveHandler<RecieveControllerInfo> handler) {
        SetRecieveHandler(MessageType::CONTROLLER_INFO, std::move(handler));
    }
};

class ControllerTest : public ::testing::Test {
protected:
    // The server address has to be set before open, which connects to it. Both ends are awaited: a
    // test may send from the client, which needs IsAlive, or push from the server, which needs a
    // current socket.
    void SetUp() override {
        c.client->changeServer(server.hostPort().toStdString());
        rid = c.client->open(17, "S1", nullptr, 12, "pw");
        ASSERT_TRUE(WaitFor([&] { return c.client->IsAlive() && server.current() != nullptr; }));
    }

    template <class Request>
    static SentCheck Controller(int act, Request expected, std::string storeCode = "") {
        // Only button and callAnswer pass a store code; the other six operations are expected to
        // leave it empty.
        return Sent(act, AppType::CONTROLLER, std::move(storeCode), std::move(expected));
    }

    /// Sends `texts` and then a CONTENTS_INFO marker, and waits until the marker arrived:
    /// everything before it has been handled by then.
    void SendThenSync(const std::vector<std::string>& texts) {
        // Messages of one connection arrive in order, so the marker can only be seen after the
        // texts before it. That is what lets a test claim that a handler was not called, instead
        // of merely not yet.
        std::atomic<bool> marker{false};
        c.client->setRecieveContentsInfoEvent([&](const RecieveContentsInfo&) { marker = true; });
        for (const auto& text : texts) {
            server.sendText(QString::fromStdString(text));
        }
        server.sendText(QString::fromStdString(Encode(RecieveContentsInfo{})));
        EXPECT_TRUE(WaitFor([&] { return marker.load(); }));
        // The handler refers to the local marker, so it is replaced before that goes out of scope.
        c.client->setRecieveContentsInfoEvent(nullptr);
    }

    WsTestServer server;
    RoleClient<ProbeController> c;
    std::string rid;
};

TEST(JovantaControllerOpen, Open_WithAndWithoutName_ControllerAddress) {
    struct Case {
        std::optional<std::string> name;
        QString query;
    };
    // Reserved and non-ASCII characters go percent-encoded: `p@ss` becomes `p%40ss`, and 花子
    // becomes its six UTF-8 bytes, %E8%8A%B1%E5%AD%90. Without a name the `n` parameter is left
    // out altogether, not sent empty. {r} stands where the address has the rid, which differs with
    // each open.
    const Case cases[] = {
        {std::nullopt, "t=17&v=v0.1.0&s=S1&p=12&w=p%40ss&d=device-1&r={r}"},
        {std::string("花子"),
         "t=17&v=v0.1.0&s=S1&p=12&w=p%40ss&d=device-1&r={r}&n=%E8%8A%B1%E5%AD%90"},
    };
    for (const auto& test : cases) {
        WsTestServer server;
        RoleClient<JovantaController> c;
        // Raised beforehand to show that this role's open lowers it; the moderator's open leaves
        // the same flag up.
        c.client->setIsDuplicateConnect(true);
        c.client->changeServer(server.hostPort().toStdString());
        const std::string rid = c.client->open(17, "S1", nullptr, 12, "p@ss", test.name);
        EXPECT_FALSE(c.client->isDuplicateConnect());
        ASSERT_TRUE(WaitFor([&] { return server.accepted() == 1; }));
        EXPECT_EQ(server.requestUrls().front().path(), "/controller");
        EXPECT_EQ(FirstQuery(server, rid), test.query);
        EXPECT_EQ(c.client->controllerId(), 17);
        EXPECT_EQ(c.client->storeCode(), "S1");
    }
}

TEST_F(ControllerTest, SendOperations_EachRequest_SentAsTheTableSays) {
    // In button and callAnswer the 17 is the id given to open and the device id is the client's
    // own; neither call takes them as arguments. registGuest instead sends the controller id it is
    // given, here 3.
    ControllerButtonRequest button;
    button.controllerId = 17;
    button.button = Button::B_BUTTON;
    button.deviceUniqueId = "device-1";
    SendCallAnswerRequest answer;
    answer.controllerId = 17;
    answer.deviceUniqueId = "device-1";
    RegistGuestRequest regist;
    regist.partyId = 12;
    regist.controllerId = 3;
    regist.guestId = 4;
    regist.picture = "/S1/12/g4.jpg";
    CreateGroupRequest create;
    create.partyId = 12;
    create.guestId = 4;
    create.groupName = "チームA";
    JoinGroupRequest join;
    join.partyId = 12;
    join.guestId = 5;
    join.groupId = "g-1";
    UpdateGroupNameRequest rename;
    rename.partyId = 12;
    rename.groupId = "g-1";
    rename.groupName = "B";
    DeleteGroupRequest remove;
    remove.partyId = 12;
    remove.groupId = "g-1";
    LeaveGroupRequest leave;
    leave.partyId = 12;
    leave.guestId = 5;
    leave.groupId = "g-1";

    // The button carries the store code and device id, and its party id stays 0 although the
    // controller connected for party 12.
    ExpectEachSent<ProbeController>(
        server, *c.client,
        {
            {"button", [](ProbeController& k) { return k.button(Button::B_BUTTON); },
             Controller(11001000, button, "S1")},
            {"callAnswer", [](ProbeController& k) { return k.callAnswer(); },
             Controller(11001001, answer, "S1")},
            {"registGuest",
             [](ProbeController& k) { return k.registGuest(12, 3, 4, "/S1/12/g4.jpg"); },
             Controller(15000001, regist)},
            {"createGroup", [](ProbeController& k) { return k.createGroup(12, 4, "チームA"); },
             Controller(16000001, create)},
            {"joinGroup", [](ProbeController& k) { return k.joinGroup(12, 5, "g-1"); },
             Controller(16000002, join)},
            {"updateGroupName",
             [](ProbeController& k) { return k.updateGroupName(12, "g-1", "B"); },
             Controller(16000003, rename)},
            {"deleteGroup", [](ProbeController& k) { return k.deleteGroup(12, "g-1"); },
             Controller(16000004, remove)},
            {"leaveGroup", [](ProbeController& k) { return k.leaveGroup(12, 5, "g-1"); },
             Controller(16000005, leave)},
        });
}

// The device id the requests carry follows the device facts, like the address's `d`.
TEST_F(ControllerTest, SetDeviceInfo_NewDevice_ButtonCarriesIt) {
    // Changed after open, so the request has to take the id from the current device facts, not
    // from a copy made when connecting.
    c.client->setDeviceInfo(DeviceInfo::Fixed("device-2", ""));
    c.client->button(Button::A_BUTTON);
    ASSERT_TRUE(WaitFor([&] { return server.received().size() == 1; }));
    const auto sent = Decode<ControllerButtonRequest>(server.received().front().toStdString());
    ASSERT_TRUE(sent.ok());
    EXPECT_EQ(sent.value().deviceUniqueId, "device-2");
}

TEST_F(ControllerTest, ControllerInfo_OwnHandler_GetsRecordAndDispatcherDoesNot) {
    std::atomic<int> own{0};
    std::atomic<int> core{0};
    c.client->setCoreControllerInfoSlot([&](const RecieveControllerInfo&) { ++core; });
    // Stores the list's length, not a mere flag: 3 shows that the decoded record arrived, and
    // differs from the initial 0.
    c.client->setRecieveControllerInfoEvent(
        [&](const RecieveControllerInfo& r) { own = static_cast<int>(r.controllers.size()); });
    RecieveControllerInfo info;
    info.controllers.resize(3);
    SendThenSync({Encode(info)});
    EXPECT_EQ(own, 3);
    EXPECT_EQ(core, 0);
}

TEST_F(ControllerTest, ControllerInfo_NoOwnHandler_DroppedBeforeDispatcher) {
    std::atomic<int> core{0};
    c.client->setCoreControllerInfoSlot([&](const RecieveControllerInfo&) { ++core; });
    // SendThenSync returns after the marker, so a count of 0 means the message was dropped, not
    // still on its way.
    SendThenSync({Encode(RecieveControllerInfo{})});
    EXPECT_EQ(core, 0);
}

// The controller's own path must be as robust as the dispatcher's: a handler that throws or a
// text that does not fit the record is logged, and the connection goes on.
TEST_F(ControllerTest, ControllerInfo_ThrowingHandlerOrBadRecord_LoggedAndConnectionStays) {
    LogCapture log;
    std::atomic<int> calls{0};
    c.client->setRecieveControllerInfoEvent([&](const RecieveControllerInfo&) {
        ++calls;
        throw std::runtime_error("boom");
    });
    // The first text reaches the handler, which throws; the second has a string where the list
    // belongs, fails to decode and never gets that far, so calls ends at 1. The marker sent after
    // both must still arrive, which already shows that the connection outlived them.
    SendThenSync({Encode(RecieveControllerInfo{}),
                  R"({"messageType":21001000,"controllers":"not a list"})"});
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(log.contains("boom"));
    EXPECT_TRUE(log.contains("CONTROLLER_INFO"));
    EXPECT_TRUE(c.client->IsAlive());
}

// The HTTP calls of the controller: body and address as the tables say, the answer decoded, a
// time-out turned into ERROR, a body that is not JSON a failure.
TEST(JovantaControllerHttp, Calls_AnswerTimeoutOrGarbage_AsTheRulesSay) {
    WsTestServer server;
    HttpTestServer api;
    RoleClient<JovantaController> c;
    c.client->changeServer(server.hostPort().toStdString());
    c.client->changeApiServer("http", api.hostPort().toStdString());
    // GetLeaderButton takes only a controller id; the store code S1 in its body comes from this
    // open.
    c.client->open(17, "S1", nullptr, 12, "pw");

    // In the Silent round each call runs into its time-out and must still yield a readable record:
    // result ERROR and the other checked fields at their defaults.
    for (const auto kind : {Reply::Kind::Answer, Reply::Kind::Silent}) {
        api.respond = [kind](const HttpTestServer::Request& request) {
            QByteArray body;
            if (request.target.startsWith("/reserveController")) {
                body = R"({"result":0,"status":2,"message":"ok"})";
            } else if (request.target.startsWith("/getJoinedPartyInfo")) {
                body = R"({"result":0,"status":1,"storeCode":"S1","partyId":12,"controllerId":17})";
            } else {
                body = R"({"result":0,"controller":{"controllerId":3,"button":2}})";
            }
            return Reply{kind, 200, body, 0};
        };
        const bool answered = kind == Reply::Kind::Answer;
        const auto reserve = Await(c.client->ReserveController("PASS-1", "phone-9"));
        // ok() holds after a time-out too: callers learn of it from result, while a failure
        // without a record is kept for bodies that cannot be read.
        ASSERT_TRUE(reserve.ok());
        EXPECT_EQ(reserve.value().result, answered ? ApiResult::SUCCESS : ApiResult::ERROR);
        EXPECT_EQ(static_cast<int>(reserve.value().status), answered ? 2 : 0);
        EXPECT_EQ(reserve.value().message, answered ? "ok" : "");

        const auto joined = Await(c.client->GetJoinedPartyInfo("PASS-1", "phone-9"));
        ASSERT_TRUE(joined.ok());
        EXPECT_EQ(joined.value().result, answered ? ApiResult::SUCCESS : ApiResult::ERROR);
        EXPECT_EQ(joined.value().storeCode, answered ? "S1" : "");
        EXPECT_EQ(joined.value().partyId, answered ? 12 : 0);
        EXPECT_EQ(joined.value().controllerId, answered ? 17 : 0);

        const auto leader = Await(c.client->GetLeaderButton(3));
        ASSERT_TRUE(leader.ok());
        EXPECT_EQ(leader.value().result, answered ? ApiResult::SUCCESS : ApiResult::ERROR);
        EXPECT_EQ(leader.value().controller.controllerId, answered ? 3 : 0);
        EXPECT_EQ(leader.value().controller.button, answered ? Button::C_BUTTON : Button{});
    }

    // Three calls in two rounds make six requests, so a timed-out call is not repeated. The
    // entries 0 to 2 read below are from the answered round.
    ASSERT_EQ(api.requests().size(), 6);
    const auto& reserveRequest = api.requests()[0];
    EXPECT_EQ(reserveRequest.method, "POST");
    EXPECT_EQ(reserveRequest.target, "/reserveController?v=v0.1.0");
    // Compared as text, so the order of the fields counts as well. The device id is the phone-9
    // passed to the call, not the client's own device-1.
    EXPECT_EQ(reserveRequest.body, R"({"deviceUniqueId":"phone-9","passCode":"PASS-1"})");
    EXPECT_EQ(api.requests()[1].target, "/getJoinedPartyInfo?v=v0.1.0");
    EXPECT_EQ(api.requests()[1].body, R"({"deviceUniqueId":"phone-9","passCode":"PASS-1"})");
    EXPECT_EQ(api.requests()[2].target, "/getLeaderButton?v=v0.1.0");
    EXPECT_EQ(api.requests()[2].body, R"({"storeCode":"S1","controllerId":3})");

    api.respond = [](const HttpTestServer::Request&) {
        // An answer does arrive here, but HTML is not JSON: unlike the time-out this gives no
        // record at all.
        return Reply{Reply::Kind::Answer, 502, "<html>Bad Gateway</html>", 0};
    };
    const auto garbage = Await(c.client->GetLeaderButton(3));
    EXPECT_FALSE(garbage.ok());
}

} // namespace
