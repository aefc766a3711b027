/*
 * Tests the moderator's client over a local WebSocket server, reading the sent requests as plain
 * JSON rather than through the wire records, so that field names and numbers are checked as the
 * server sees them. Two tests share a connected fixture and send through SendAndReceive, which
 * also ties each message to the rid the call returned. The others build their own client to look
 * at sending before open, at the flags open resets, and at the log.
 */
#include "jovanta/connection/JovantaModerator.h"

#include "ClientFixture.h"
#include "HttpTestServer.h"
#include "LogCapture.h"
#include "WsTestServer.h"

#include <functional>
#include <gtest/gtest.h>
#include <QJsonDocument>
#include <QJsonObject>
#include <QWebSocket>

namespace {

using namespace Jovanta::Testing;
using namespace Jovanta::Server::Enum;
using Jovanta::Server::DataType::Party;
using Jovanta::Server::DataType::PartyConfig;
using Jovanta::Utility::Server::JovantaModerator;

class ModeratorTest : public ::testing::Test {
protected:
    void SetUp() override {
        c.client->changeServer(server.hostPort().toStdString());
        c.client->open(1, "S1", nullptr, "pw");
        ASSERT_TRUE(WaitFor([&] { return c.client->IsAlive(); }));
    }
    /// Sends through `send` and returns what the server received, checking the returned rid.
    QJsonObject SendAndReceive(const std::function<std::string(JovantaModerator&)>& send) {
        // Counting from the present size lets the helper run many times on one connection: the
        // wait ends with the next message, and back() is then the one just sent.
        const auto before = server.received().size();
        const std::string rid = send(*c.client);
        EXPECT_TRUE(WaitFor([&] { return server.received().size() == before + 1; }));
        const QJsonObject json =
            QJsonDocument::fromJson(server.received().back().toUtf8()).object();
        EXPECT_EQ(json.value("rid").toString().toStdString(), rid);
        // 2 goes with the sender's role, not with the kind of act: requests with an act the
        // manager uses too, such as 12000100, still carry it here.
        EXPECT_EQ(json.value("appType").toInt(), 2);
        return json;
    }

    WsTestServer server;
    ModeratorClient c;
};

TEST_F(ModeratorTest, SendOperations_EachRequest_FieldsAsGivenAndAbsentOnesMinusOne) {
    struct Case {
        const char* name;
        std::function<std::string(JovantaModerator&)> send;
        int act;
        // Only the fields named here are compared. A field missing from the JSON reads as
        // undefined, equals no expected value and so fails.
        QJsonObject expected;
    };
    PartyConfig config;
    config.partyId = 33;
    Party party;
    party.partyId = 44;
    // Numbers are written out, so a renumbered enum would show. An argument left out usually goes
    // as -1, also for enum fields. An optional bool needs two fields instead: given false it sends
    // isChangeLastQuestion true and isLastQuestion false, left out it sends both false. editAnswer
    // is the exception: with no button it sends 0.
    const Case cases[] = {
        {"mngContents minimal",
         [](JovantaModerator& m) {
             return m.mngContents(12, ContentsType::QUIZ, ContentsOperationType::START,
                                  std::nullopt);
         },
         13000001,
         {{"partyId", 12},
          {"type", 9},
          {"operation", 1},
          {"progress", -1},
          {"guestId", -1},
          {"rewardNo", -1},
          {"storeCode", ""}}},
        {"mngContents full",
         [](JovantaModerator& m) { return m.mngContents(12, std::nullopt, std::nullopt, 5, 6, 7); },
         13000001,
         {{"type", -1}, {"operation", -1}, {"progress", 5}, {"guestId", 6}, {"rewardNo", 7}}},
        {"editQuestion last given false",
         [](JovantaModerator& m) { return m.editQuestion(12, 2, 30, std::nullopt, false); },
         13000002,
         {{"questionIndex", 2},
          {"point", 30},
          {"featuredGuestId", -1},
          {"kind", -1},
          {"isChangeLastQuestion", true},
          {"isLastQuestion", false}}},
        {"editQuestion last absent",
         [](JovantaModerator& m) {
             return m.editQuestion(12, 2, std::nullopt, 9, std::nullopt, QuestionType::BONUS);
         },
         13000002,
         {{"point", -1},
          {"featuredGuestId", 9},
          {"kind", 1},
          {"isChangeLastQuestion", false},
          {"isLastQuestion", false}}},
        {"editTeamQuestion",
         [](JovantaModerator& m) { return m.editTeamQuestion(12, 1, std::nullopt, true); },
         13000003,
         {{"point", -1}, {"kind", -1}, {"isChangeLastQuestion", true}, {"isLastQuestion", true}}},
        {"editTeamLeader",
         [](JovantaModerator& m) { return m.editTeamLeader(12, TeamColor::YELLOW, 8); },
         13000004,
         {{"teamId", 2}, {"guestId", 8}}},
        {"editCountShow",
         [](JovantaModerator& m) { return m.editCountShow(12, true); },
         13000005,
         {{"isTotalDisplay", true}}},
        {"editRankingReverse",
         [](JovantaModerator& m) { return m.editRankingReverse(12, true); },
         13000006,
         {{"rankingReverse", true}}},
        {"editPartyConfig",
         [config](JovantaModerator& m) { return m.editPartyConfig(config); },
         12000100,
         {{"partyId", 33}}},
        {"editParty",
         [party](JovantaModerator& m) { return m.editParty(party); },
         12000004,
         {{"storeCode", ""}}},
        {"callController",
         [](JovantaModerator& m) { return m.callController(5); },
         12001000,
         {{"storeCode", "S1"}, {"controllerId", 5}}},
        {"editAnswer given",
         [](JovantaModerator& m) { return m.editAnswer(12, Button::C_BUTTON); },
         14000003,
         {{"answerButton", 2}}},
        {"editAnswer absent",
         [](JovantaModerator& m) { return m.editAnswer(12, std::nullopt); },
         14000003,
         {{"answerButton", 0}}},
    };
    for (const auto& test : cases) {
        const QJsonObject json = SendAndReceive(test.send);
        EXPECT_EQ(json.value("act").toInt(), test.act) << test.name;
        for (auto it = test.expected.begin(); it != test.expected.end(); ++it) {
            EXPECT_EQ(json.value(it.key()), it.value())
                << test.name << " " << it.key().toStdString();
        }
    }
    // Index 9 is the editParty row, counted from 0, since rows run in order on one connection; a
    // row inserted above it moves this number. The party is a nested object, which that row's
    // expected fields do not cover.
    const QJsonObject party44 = QJsonDocument::fromJson(server.received()[9].toUtf8()).object();
    EXPECT_EQ(party44.value("party").toObject().value("partyId").toInt(), 44);
}

TEST_F(ModeratorTest, MngContents_GivenArguments_LogsOneLinePerArgument) {
    LogCapture log;
    SendAndReceive([](JovantaModerator& m) {
        return m.mngContents(12, ContentsType::QUIZ, ContentsOperationType::START, std::nullopt);
    });
    const QStringList lines = log.lines();
    const auto first = lines.indexOf("mngContents.");
    // indexOf gives -1 when the heading is missing; stopping here keeps the slice below from
    // starting in the wrong place.
    ASSERT_GE(first, 0);
    EXPECT_EQ(lines.mid(first, 3),
              (QStringList{"mngContents.", "contents = QUIZ", "operationType = START"}));
}

TEST(JovantaModeratorSend, Send_WithoutOpenConnection_ReturnsRidAndSendsNothingLater) {
    WsTestServer server;
    ModeratorClient c;
    c.client->changeServer(server.hostPort().toStdString());
    // There is no connection yet: the request goes nowhere, but the caller still gets a rid of
    // full length.
    const std::string rid = c.client->editCountShow(1, true);
    EXPECT_EQ(rid.size(), 36u);
    c.client->open(1, "S1", nullptr, "pw");
    ASSERT_TRUE(WaitFor([&] { return c.client->IsAlive(); }));
    const std::string second = c.client->editCountShow(1, false);
    ASSERT_TRUE(WaitFor([&] { return server.received().size() == 1; }));
    // Had the first request been queued until open, it would have arrived ahead of the second and
    // been at the front.
    EXPECT_TRUE(server.received().front().contains(QString::fromStdString(second)));
    EXPECT_NE(rid, second);
}

TEST(JovantaModeratorOpen, Open_ClearsRefusalFlagsButKeepsStickyOnes) {
    WsTestServer server;
    ModeratorClient c;
    c.client->changeServer(server.hostPort().toStdString());
    // The flags are raised first, so the checks below can tell a reset by open from a flag that
    // was never set. The first three and ManualClose must fall; the other three must survive.
    c.client->setIsPasswordError(true);
    c.client->setIsInactivePartyError(true);
    c.client->setIsDuplicateNameError(true);
    c.client->setIsDuplicateConnect(true);
    c.client->setIsReConnectFail(true);
    c.client->setIsForceVersionUp(true);
    c.client->setManualClose(true);
    c.client->open(1, "S1", nullptr, "pw");
    EXPECT_FALSE(c.client->isPasswordError());
    EXPECT_FALSE(c.client->isInactivePartyError());
    EXPECT_FALSE(c.client->isDuplicateNameError());
    EXPECT_FALSE(c.client->ManualClose());
    EXPECT_TRUE(c.client->isDuplicateConnect());
    EXPECT_TRUE(c.client->isReConnectFail());
    EXPECT_TRUE(c.client->isForceVersionUp());
    EXPECT_EQ(c.client->storeCode(), "S1");
    EXPECT_EQ(c.client->getAppType(), AppType::MODERATOR);
}

// The password travels in the address; no log line may carry it, whatever happens.
TEST(JovantaModeratorSecret, Log_OpenRefuseFailAndReconnect_PasswordNeverLogged) {
    // The & and the space are percent-encoded in an address, while S3cr stays as it is; searching
    // for that part finds the password both raw and encoded.
    const std::string password = "S3cr&t pw";
    // Outlives the block below, so lines written while clients and servers shut down are searched
    // too.
    LogCapture log;
    {
        WsTestServer refusing;
        // The client takes close code 4403 as a password error.
        refusing.onAccepted = [](QWebSocket* socket) {
            socket->close(static_cast<QWebSocketProtocol::CloseCode>(4403));
        };
        ModeratorClient c;
        c.client->changeServer(refusing.hostPort().toStdString());
        std::string errors;
        c.client->open(
            1, "S1", [&errors](const std::string& e) { errors += e; }, password);
        ASSERT_TRUE(WaitFor([&] { return c.client->isPasswordError(); }));

        WsTestServer failing;
        failing.setMode(WsTestServer::Mode::HttpError);
        c.client->Close();
        c.client->changeServer(failing.hostPort().toStdString());
        c.client->open(
            1, "S1", [&errors](const std::string& e) { errors += e; }, password);
        // A second TCP connection shows at least one new attempt after the failed handshake, so
        // the reconnect path has run as well.
        ASSERT_TRUE(WaitFor([&] { return failing.tcpConnections() >= 2; }));
        c.client->Close();
        EXPECT_EQ(errors.find("S3cr"), std::string::npos);
    }
    for (const QString& line : log.lines()) {
        EXPECT_FALSE(line.contains("S3cr")) << line.toStdString();
    }
    // Shows that the address was logged, with `w` masked; without it the loop above could pass on
    // a log that never mentioned the address.
    EXPECT_TRUE(log.contains("w=***"));
}

} // namespace
