// The HTTP API, the image host and the control API's faults, over real loopback connections.
#include "RehearsalHarness.h"

#include <gtest/gtest.h>

namespace Jovanta::Rehearsal::Testing {
namespace {

// Runs a rehearsal server for each test and drives it from outside, as a client would. API
// requests and picture fetches go to the server's main port, and so do the Client connections;
// commands that inject faults or change the run go to its control port through `control`. Those
// commands alter state inside the server that later requests meet, so their order within a test
// matters. The server belongs to the fixture object, which GoogleTest makes anew for each test, so
// a fault left switched on does not reach the next one.
class Host : public testing::Test {
protected:
    void SetUp() override {
        m_server = startServer();
        // The helpers below dereference `m_server` unchecked. A fatal failure here makes
        // GoogleTest skip the test body.
        ASSERT_TRUE(m_server);
    }

    QString api(const char* call) const {
        return QStringLiteral("http://127.0.0.1:%1/%2?v=v0.1.0").arg(m_server->port()).arg(call);
    }
    // `path` must begin with a slash, as none stands between the port and the path; `api` adds its
    // own.
    QString file(const char* path) const {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server->port()).arg(path);
    }
    // The port is filled in first and the caller's text last, so a percent sign in the query is
    // not taken for a placeholder.
    HttpAnswer control(const QString& pathAndQuery,
                       const std::optional<QByteArray>& body = std::nullopt) const {
        return httpCall(
            QStringLiteral("http://127.0.0.1:%1/%2").arg(m_server->controlPort()).arg(pathAndQuery),
            body);
    }
    // Encodes a typed request and decodes the typed answer; Response has to be named, Request is
    // deduced. The status must be 200 even for wrong credentials, because a refusal is told in the
    // `result` field. If decoding fails, the test is marked failed and goes on with a default
    // Response.
    template <class Response, class Request>
    Response call(const char* name, const Request& request) {
        const auto answer =
            httpCall(api(name), QByteArray::fromStdString(DataType::Encode(request)));
        EXPECT_EQ(answer.status, 200);
        auto decoded = DataType::Decode<Response>(answer.body.toStdString());
        EXPECT_TRUE(decoded.ok()) << answer.body.toStdString();
        return decoded.ok() ? decoded.value() : Response{};
    }

    std::unique_ptr<RehearsalServer> m_server;
};

TEST_F(Host, ApiCalls_RightAndWrongCredentials_ResultCodes) {
    DataType::GetControllersRequest controllers;
    controllers.storeCode = kStore;
    const auto list = call<DataType::GetControllersResponse>("getControllers", controllers);
    EXPECT_EQ(list.result, Enum::ApiResult::SUCCESS);
    EXPECT_EQ(list.controllers.size(), 38U);
    // Only the store code changes, so the refusal can come from nothing else.
    controllers.storeCode = "OTHER";
    EXPECT_EQ(call<DataType::GetControllersResponse>("getControllers", controllers).result,
              Enum::ApiResult::ERROR);

    DataType::GetGuestRequest guest;
    guest.storeCode = kStore;
    guest.password = kPassword;
    guest.partyId = 1;
    guest.guestId = 7;
    const auto found = call<DataType::GetGuestResponse>("getGuestInfo", guest);
    EXPECT_EQ(found.result, Enum::ApiResult::SUCCESS);
    EXPECT_EQ(found.guest.guestId, 7);
    EXPECT_EQ(found.guest.picture, "/DEMO01/1/guest_7.png");
    guest.password = "wrong";
    EXPECT_EQ(call<DataType::GetGuestResponse>("getGuestInfo", guest).result,
              Enum::ApiResult::ERROR);

    DataType::GetJoinedPartyInfoRequest join;
    join.deviceUniqueId = "new-phone";
    join.passCode = "483921";
    const auto joined = call<DataType::GetJoinedPartyInfoResponse>("getJoinedPartyInfo", join);
    EXPECT_EQ(joined.result, Enum::ApiResult::SUCCESS);
    EXPECT_EQ(joined.status, Enum::JoinPartyStatus::OK);
    EXPECT_EQ(joined.storeCode, kStore);
    EXPECT_EQ(joined.partyId, 1);
    // The demo store lists 38 controllers, so a number above 38 clashes with none of them.
    EXPECT_GT(joined.controllerId, 38) << "a new phone gets a free number";
    EXPECT_EQ(call<DataType::GetJoinedPartyInfoResponse>("getJoinedPartyInfo", join).controllerId,
              joined.controllerId)
        << "the same phone keeps its number";

    DataType::ReserveControllerRequest reserve;
    reserve.deviceUniqueId = "new-phone";
    // The phone is already known from the join above; the wrong pass code must be refused all the
    // same.
    reserve.passCode = "000000";
    EXPECT_EQ(call<DataType::ReserveControllerResponse>("reserveController", reserve).result,
              Enum::ApiResult::ERROR);

    DataType::GetLeaderButtonRequest leader;
    leader.storeCode = kStore;
    leader.controllerId = 3;
    const auto button = call<DataType::GetLeaderButtonResponse>("getLeaderButton", leader);
    EXPECT_EQ(button.controller.controllerId, 3);
    EXPECT_EQ(button.controller.button, Enum::Button::NEUTRAL);
}

TEST_F(Host, Pictures_GuestPresetAndUnknown_PngOrNotFound) {
    for (const char* path : {"/DEMO01/1/guest_3.png", "/common/preset/preset_2.png"}) {
        const auto answer = httpCall(file(path));
        EXPECT_EQ(answer.status, 200) << path;
        // A PNG file starts with the byte 0x89 and the letters PNG. The hex escape ends before the
        // P, which is no hex digit.
        EXPECT_TRUE(answer.body.startsWith("\x89PNG")) << path;
    }
    EXPECT_EQ(httpCall(file("/DEMO01/9/none.png")).status, 404);
    EXPECT_EQ(httpCall(file("/DEMO01/1/guest_3.png")).body,
              httpCall(file("/DEMO01/1/guest_3.png")).body)
        << "a picture is made once";
}

// A picture mode stays until the next command replaces it, so each step starts by setting its own.
// The control port has to keep answering while pictures hang, or the test could not move on.
TEST_F(Host, PictureFaults_StallHangError_AsAsked) {
    ASSERT_EQ(control(QStringLiteral("pictures?mode=stall&ms=200")).status, 200);
    const auto stalled = httpCall(file("/DEMO01/1/guest_3.png"));
    EXPECT_EQ(stalled.status, 200);
    EXPECT_TRUE(stalled.body.startsWith("\x89PNG"));

    ASSERT_EQ(control(QStringLiteral("pictures?mode=hang")).status, 200);
    const auto hung = httpCall(file("/DEMO01/1/guest_3.png"), std::nullopt, 300);
    EXPECT_TRUE(hung.failed) << "the client gives up";

    ASSERT_EQ(control(QStringLiteral("pictures?mode=error")).status, 200);
    const auto failed = httpCall(file("/DEMO01/1/guest_3.png"));
    EXPECT_EQ(failed.status, 500);
    EXPECT_FALSE(failed.body.startsWith("\x89PNG"));

    // Back to normal service, which shows that the faults leave nothing behind. An unknown mode is
    // then refused with 400.
    ASSERT_EQ(control(QStringLiteral("pictures?mode=none")).status, 200);
    EXPECT_EQ(httpCall(file("/DEMO01/1/guest_3.png")).status, 200);
    EXPECT_EQ(control(QStringLiteral("pictures?mode=sometimes")).status, 400);
}

TEST_F(Host, ApiFault_Error_BodyIsNotJson) {
    ASSERT_EQ(control(QStringLiteral("api?mode=error")).status, 200);
    DataType::GetControllersRequest request;
    request.storeCode = kStore;
    // Goes through `httpCall` directly, because `call` expects status 200 and a body that decodes.
    const auto answer =
        httpCall(api("getControllers"), QByteArray::fromStdString(DataType::Encode(request)));
    EXPECT_EQ(answer.status, 500);
    EXPECT_FALSE(
        DataType::Decode<DataType::GetControllersResponse>(answer.body.toStdString()).ok());
}

TEST_F(Host, ControlConnectionFaults_ReachTheClient) {
    // Has to be set before the client connects, as it applies to the next login. The client first
    // gets an answer with ERROR and then sees the connection close with the code given here.
    ASSERT_EQ(control(QStringLiteral("refuse-logins?code=4002")).status, 200);
    auto refused = Client::moderator(m_server->port());
    const auto answer = refused->answerTo(refused->requestId().toStdString());
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->result, Enum::ApiResult::ERROR);
    ASSERT_TRUE(refused->waitClosed());
    EXPECT_EQ(refused->closeCode(), 4002);

    auto moderator = Client::moderator(m_server->port());
    ASSERT_TRUE(moderator->waitLoggedIn()) << "only the next login was refused";
    ASSERT_EQ(control(QStringLiteral("send-raw"), QByteArray("{\"messageType\":")).status, 200);
    // The text is cut-off JSON and must arrive exactly as given. `back()` needs a message to be
    // there, hence the test for empty first.
    EXPECT_TRUE(waitUntil([&] {
        return !moderator->received().empty() &&
               moderator->received().back().text == "{\"messageType\":";
    }));
    DataType::EditRankingReverseRequest sent;
    sent.partyId = 1;
    moderator->send(sent);
    // Waiting for the answer proves that the server has handled the request before its list of
    // received messages is fetched.
    ASSERT_TRUE(moderator->answerTo(sent.rid));
    const auto received = control(QStringLiteral("received"));
    EXPECT_TRUE(received.body.contains(QByteArray::fromStdString(sent.rid)))
        << received.body.toStdString();

    ASSERT_EQ(control(QStringLiteral("close-moderator?code=4008")).status, 200);
    ASSERT_TRUE(moderator->waitClosed());
    EXPECT_EQ(moderator->closeCode(), 4008);
    EXPECT_EQ(control(QStringLiteral("close-moderator?code=4008")).status, 400)
        << "no moderator is left to close";

    // The earlier moderator is closed by now, so a new one logs in, next to a screen. Both must be
    // logged in before the drop, or it could miss one of them.
    auto dropped = Client::moderator(m_server->port());
    ASSERT_TRUE(dropped->waitLoggedIn());
    QUrlQuery screenQuery;
    for (const auto& [key, value] : std::vector<std::pair<QString, QString>>{
             {"s", kStore}, {"w", kPassword}, {"d", "screen-1"}}) {
        screenQuery.addQueryItem(key, value);
    }
    Client screen(m_server->port(), QStringLiteral("screen"), screenQuery);
    ASSERT_TRUE(screen.waitLoggedIn());
    ASSERT_EQ(control(QStringLiteral("drop")).status, 200);
    ASSERT_TRUE(dropped->waitClosed());
    ASSERT_TRUE(screen.waitClosed()) << "every connection is dropped";
    EXPECT_LT(dropped->closeCode(), 4000) << "a dropped line, not a refusal";
}

TEST_F(Host, ControlAnswerAndPlayTime_ChangeTheRun) {
    // 1e-300 and 1e308 are finite and above zero, so a check of the sign or for infinity would let
    // them through; the accepted range has limits at both ends.
    for (const char* bad : {"0", "1e-300", "inf", "nan", "1e308", "-1"}) {
        EXPECT_EQ(control(QStringLiteral("play-time?seconds=") + QLatin1String(bad)).status, 400)
            << bad;
    }
    EXPECT_EQ(control(QStringLiteral("answer?button=7")).status, 400);
    // Play time and answer are both set before the quiz starts, so the whole run uses them.
    ASSERT_EQ(control(QStringLiteral("play-time?seconds=0.02")).status, 200);
    // Question 2 of the demo quiz has C as its answer.
    ASSERT_EQ(control(QStringLiteral("answer?button=2")).status, 200);
    auto client = Client::moderator(m_server->port());
    ASSERT_TRUE(client->waitLoggedIn());
    Walk walk(*client);
    // The callback sends END when the walk reports 250 and leaves other codes alone. The text
    // returned holds the codes passed, in which 150, 152 and 200 must follow one another directly.
    const auto text = walk.run(Type::QUIZ, [&](int code) {
        if (code == 250) {
            client->send(command(Type::QUIZ, Op::END));
            return true;
        }
        return false;
    });
    EXPECT_NE(text.find("150 152 200"), std::string::npos) << text;
    // Picks a ranking that already covers two questions; one sent after the first question holds a
    // single entry. `detail[1]` is then question 2, where button 2 (A is 0, B is 1, C is 2) was
    // right, so the guests listed must have points.
    const auto ranking = client->latest<DataType::RecieveRankingAllInfo>(
        MT::RANKING_ALL_INFO, 0, [](const auto& r) { return r.ranking.detail.size() == 2; });
    ASSERT_TRUE(ranking);
    for (const auto& result : ranking->ranking.detail[1].details) {
        EXPECT_GT(result.point, 0) << "guest " << result.guestId;
    }
}

} // namespace
} // namespace Jovanta::Rehearsal::Testing
