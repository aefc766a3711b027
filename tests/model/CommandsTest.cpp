/*
 * Runs a moderator model against a loopback socket server and checks traffic both ways: records
 * pushed by the server must appear in the model's getters and flags, and model calls must leave as
 * JSON with the right action code, fields and request id. The fixture logs in before a test body
 * starts, so the server's message list begins empty. Tests that need a current party call
 * PushParty first, because the model takes the party id it sends from what the server told it.
 * Traffic is asynchronous: after a push a test waits for a visible effect, and after a command it
 * calls Next to collect the message.
 */
#include "jovanta/model/ModeratorModel.h"
#include "jovanta/model/PlayerPrefsKey.h"
#include "jovanta/wire/data/RecieveActiveApiResponse.h"
#include "jovanta/wire/data/RecieveApplicationInfo.h"
#include "jovanta/wire/data/RecieveBingoResult.h"
#include "jovanta/wire/data/RecieveContentsInfo.h"
#include "jovanta/wire/data/RecieveGroupQuiz.h"
#include "jovanta/wire/data/RecievePartyConfig.h"
#include "jovanta/wire/data/RecievePartyInfo.h"
#include "jovanta/wire/data/RecieveRankingAllInfo.h"
#include "jovanta/wire/data/RecieveRankingGroupInfo.h"
#include "jovanta/wire/data/RecieveRankingTeamInfo.h"
#include "jovanta/wire/data/RecieveStoreMaster.h"
#include "jovanta/wire/JsonCodec.h"
#include "ModelHarness.h"
#include "WsTestServer.h"

#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>

namespace Jovanta::Testing {
namespace {

using Enum::PartyStatus;
using Enum::TeamColor;
using Model::ModeratorModel;
using Model::PlayerPrefsKey;
using Utility::Server::ForceLogin;

// Only the server address is replaced, so the other settings keep the values from
// UnreachableDefines().
Model::ApplicationDefines DefinesFor(const WsTestServer& server) {
    Model::ApplicationDefines defines = UnreachableDefines();
    defines.CONNECTION_SERVER = server.hostPort().toStdString();
    return defines;
}

// Encodes with the program's own codec, so the model gets the text form it has to decode.
// Returning does not mean that the model has handled the record; callers wait for an effect of it.
template <class Record> void Push(WsTestServer& server, const Record& record) {
    server.sendText(QString::fromStdString(DataType::Encode(record)));
}

// Text that is not a JSON object gives an empty object, so a malformed message shows up as failed
// field checks in the test.
QJsonObject Parse(const QString& text) {
    return QJsonDocument::fromJson(text.toUtf8()).object();
}

// GIVEN a model logged in to a loopback server as store "S1" with the stored password; the
// server has sent party 2 (started) and its configuration.
class Connected : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before InitSdk, which puts the stored password into the login address. The
        // space makes the login test cover the encoding of the query as well.
        static_cast<void>(harness.credentials.Set(PlayerPrefsKey::PASSWORD, "pa ss"));
        model().InitSdk(1, "S1", ForceLogin::No);
        ASSERT_TRUE(WaitFor([&] { return harness.client.IsAlive(); }));
        ASSERT_EQ(server.accepted(), 1);
    }

    // Ends the connection from our side and lets the server's socket go, so that nothing of the
    // connection is left when the server is destroyed.
    void TearDown() override {
        harness.client.Close();
        EXPECT_TRUE(WaitFor([&] { return server.openNow() == 0; }));
        // Objects released with deleteLater() wait for an event loop to destroy them. Sending the
        // DeferredDelete events by hand, with no particular receiver, destroys those of this
        // thread now, while the server still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Sends an ended party ahead of the started one, so the model has to choose by status and
    // cannot just take the first entry. Returns once the model reports party 2, which lets a test
    // issue commands for it straight away.
    void PushParty(std::vector<DataType::Guest> guests) {
        DataType::RecievePartyInfo parties;
        parties.parties = std::vector{MakeParty(1, PartyStatus::END),
                                      MakeParty(2, PartyStatus::STARTED, std::move(guests))};
        Push(server, parties);
        ASSERT_TRUE(WaitFor([&] { return model().partyId() == 2; }));
    }

    /// The next message the server receives, as JSON.
    QJsonObject Next() {
        // The count is taken at the call, so call this right after the command, with no wait in
        // between: a message that had already arrived would count as seen and the wait would be
        // for a later one. On a timeout the result is an empty object, and EXPECT is used because
        // gtest's ASSERT macros cannot stand in a function that returns a value.
        const auto seen = server.received().size();
        EXPECT_TRUE(WaitFor([&] { return server.received().size() > seen; }));
        return server.received().size() > seen ? Parse(server.received()[seen]) : QJsonObject{};
    }

    ModeratorModel& model() { return *harness.model; }

    // The order of these two members matters. The harness is built from the server's address, and
    // members are destroyed in reverse, so the model and its client go before the server they talk
    // to.
    WsTestServer server;
    ModelHarness harness{DefinesFor(server)};
};

TEST_F(Connected, InitSdk_LogsInWithStoredPasswordAndThisDevice) {
    const QUrlQuery query(server.requestUrls()[0]);
    EXPECT_EQ(server.requestUrls()[0].path(), "/moderator");
    EXPECT_EQ(query.queryItemValue("t"), "1");
    EXPECT_EQ(query.queryItemValue("s"), "S1");
    // The query keeps the password percent-encoded; FullyDecoded turns it back into "pa ss" for
    // the comparison.
    EXPECT_EQ(query.queryItemValue("w", QUrl::FullyDecoded), "pa ss");
    EXPECT_EQ(query.queryItemValue("d"), "this-tablet");
    EXPECT_EQ(query.queryItemValue("f"), "false");
    EXPECT_TRUE(model().initEnd);
    // The id sent as "r" is also the one the model now waits for, which is how the answer to the
    // login can be matched to it.
    EXPECT_EQ(model().requestId(), query.queryItemValue("r").toStdString());
}

TEST_F(Connected, LoginAnswer_RaisesLoginResultTrigger) {
    DataType::RecieveActiveApiResponse answer;
    // The answer carries the id of the pending login. A WARNING still raises the trigger and is
    // kept for reading, and the awaited id is then cleared to an empty string.
    answer.requestId = model().requestId();
    answer.result = Enum::ApiResult::WARNING;
    Push(server, answer);
    ASSERT_TRUE(WaitFor([&] { return model().LoginResultTrigger().Value(); }));
    ASSERT_TRUE(model().activeApiResponse());
    EXPECT_EQ(model().activeApiResponse()->result, Enum::ApiResult::WARNING);
    EXPECT_EQ(model().requestId(), "");
}

TEST_F(Connected, InitSdk_Twice_OneConnection) {
    model().InitSdk(1, "S1", ForceLogin::Yes);
    // That nothing was sent cannot be waited for, so a known command follows. If the second
    // InitSdk had written a message, that one would arrive first and the action code below would
    // differ.
    static_cast<void>(model().EditCountShow(true));
    EXPECT_EQ(Next().value("act").toInt(), 13000005);
    EXPECT_EQ(server.received().size(), 1); // the second call sent nothing
    EXPECT_EQ(server.tcpConnections(), 1);
}

TEST_F(Connected, EveryNotificationReachesItsHandler) {
    PushParty({MakeGuest(1)});
    DataType::RecievePartyConfig configs;
    configs.partyConfigs = std::vector{MakeConfig(2, {MakeQuestion(10)})};
    Push(server, configs);
    DataType::RecieveApplicationInfo appInfo;
    // The same device name that the login sent as "d"; with it the model is expected to report
    // LOGINED.
    appInfo.moderator.deviceUniqueId = "this-tablet";
    appInfo.screen.conn = 1;
    Push(server, appInfo);
    DataType::RecieveStoreMaster stores;
    stores.stores.resize(1);
    // Matches the store code of the login, and the multicast address of this entry is what
    // GetScreenIpAddress() returns.
    stores.stores[0].storeCode = "S1";
    stores.stores[0].multicastAddress = "239.1.1.1:5004";
    Push(server, stores);
    DataType::RecieveContentsInfo contents;
    contents.contents.progress = 101;
    Push(server, contents);
    DataType::RecieveRankingAllInfo all;
    all.ranking.partyId = 2;
    // The three rankings use the question indexes 0, 1 and 2, and the getters count from 1, so
    // they must give 1, 2 and 3. Different values reveal a ranking that ends up in the wrong
    // handler.
    all.ranking.detail = {{.questionIndex = 0, .details = {}}};
    Push(server, all);
    DataType::RecieveRankingTeamInfo team;
    team.ranking.partyId = 2;
    team.ranking.detail = {{.questionIndex = 1, .details = {}}};
    Push(server, team);
    DataType::RecieveRankingGroupInfo group;
    group.ranking.partyId = 2;
    group.ranking.detail = {{.questionIndex = 2, .details = {}}};
    Push(server, group);
    DataType::RecieveGroupQuiz groups;
    groups.groupQuizzes = {MakeGroupQuiz(2, {MakeGroup("g", "group")})};
    Push(server, groups);
    DataType::RecieveBingoResult bingo;
    bingo.bingoResult = MakeBingo(2, {7});
    Push(server, bingo);

    // Waiting for the last record is enough: messages on one connection arrive in the order sent,
    // so the earlier ones have been delivered by the time the bingo result shows.
    ASSERT_TRUE(WaitFor([&] { return model().GetBingoResult() != nullptr; }));
    // Question numbers start at 1 here; the pushed configuration has a single question.
    EXPECT_TRUE(model().GetQuestion(1));
    EXPECT_EQ(model().GetConnStatus(), Model::ConnStatus::LOGINED);
    EXPECT_EQ(model().GetScreenAppConnectionStatus(), 1);
    EXPECT_EQ(model().GetScreenIpAddress(), "239.1.1.1:5004");
    ASSERT_TRUE(model().GetContents());
    EXPECT_EQ(model().GetContents()->progress, 101);
    EXPECT_EQ(model().GetCurrentQuizNum(), 1);
    EXPECT_EQ(model().GetCurrentTeamQuizNum(), 2);
    EXPECT_EQ(model().GetCurrentGroupQuizNum(), 3);
    EXPECT_TRUE(model().GetGroup("g"));
    EXPECT_TRUE(model().HasParties().Value());
    EXPECT_TRUE(model().AppInfoStatus().Value());
    EXPECT_TRUE(model().StoreMasterFlg().Value());
    EXPECT_TRUE(model().ContentsInfoFlg().Value());
    EXPECT_TRUE(model().QuizRankingAllStatus().Value());
}

// Each command: the request it writes (fields that matter) and whether its id is kept.
TEST_F(Connected, Commands_SendTheirRequestWithTheCurrentParty) {
    PushParty({MakeGuest(4, TeamColor::RED)});
    struct Case {
        const char* name;
        // Returns the request id, or nothing when the command was not sent.
        std::function<std::optional<std::string>(ModeratorModel&)> send;
        int act;
        // Compared key by key, so a case may list just the fields it is about; further fields in
        // the message are not checked.
        QJsonObject fields;
        // True when the model's awaited id becomes the id of this command. When false the command
        // still returns an id, but the model goes on waiting for the earlier one.
        bool kept;
    };
    using Enum::Button;
    using Enum::ContentsOperationType;
    using Enum::ContentsType;
    using Enum::QuestionType;
    // Arguments left out travel as -1, with two exceptions. An absent answer button is sent as 0.
    // The last-question mark needs two flags, since false is a real value: isChangeLastQuestion
    // says whether a mark was given and isLastQuestion holds it. So true gives true/true, false
    // gives true/false, and an absent mark gives false/false.
    const Case cases[] = {
        {"MngContents start quiz",
         [](auto& m) { return m.MngContents(ContentsType::QUIZ, ContentsOperationType::START); },
         13000001,
         {{"partyId", 2},
          {"type", 9},
          {"operation", 1},
          {"progress", -1},
          {"guestId", -1},
          {"rewardNo", -1}},
         true},
        {"MngContents bingo start",
         [](auto& m) {
             return m.MngContents(ContentsType::BINGO, ContentsOperationType::BINGO_START);
         },
         13000001,
         {{"type", 14}, {"operation", 20}, {"progress", -1}, {"guestId", -1}, {"rewardNo", -1}},
         true},
        {"MngContents next",
         [](auto& m) { return m.MngContents(std::nullopt, ContentsOperationType::NEXT, -1); },
         13000001,
         {{"type", -1}, {"operation", 5}, {"progress", -1}},
         true},
        {"MngContents prize of a guest",
         [](auto& m) {
             // The three numbers go to progress, guestId and rewardNo in that order; they differ,
             // so swapped arguments would fail.
             return m.MngContents(ContentsType::QUIZ, ContentsOperationType::PRIZE_DISPLAY, 1203, 4,
                                  2);
         },
         13000001,
         {{"operation", 10}, {"progress", 1203}, {"guestId", 4}, {"rewardNo", 2}},
         true},
        {"EditTeamLeader",
         [](auto& m) { return m.EditTeamLeader(TeamColor::BLUE, 4); },
         13000004,
         {{"partyId", 2}, {"teamId", 1}, {"guestId", 4}},
         true},
        {"EditCountShow",
         [](auto& m) { return m.EditCountShow(true); },
         13000005,
         {{"partyId", 2}, {"isTotalDisplay", true}},
         false},
        {"EditQuestion all given",
         [](auto& m) { return m.EditQuestion(2, 30, 5, true, QuestionType::BONUS); },
         13000002,
         {{"partyId", 2},
          {"questionIndex", 2},
          {"point", 30},
          {"featuredGuestId", 5},
          {"isChangeLastQuestion", true},
          {"isLastQuestion", true},
          {"kind", 1}},
         true},
        {"EditQuestion only a kind",
         [](auto& m) {
             return m.EditQuestion(1, std::nullopt, std::nullopt, std::nullopt,
                                   QuestionType::CHANCE);
         },
         13000002,
         {{"point", -1},
          {"featuredGuestId", -1},
          {"isChangeLastQuestion", false},
          {"isLastQuestion", false},
          {"kind", 2}},
         true},
        {"EditQuestion last-question mark false",
         [](auto& m) { return m.EditQuestion(0, std::nullopt, std::nullopt, false); },
         13000002,
         {{"isChangeLastQuestion", true}, {"isLastQuestion", false}, {"kind", -1}},
         true},
        {"EditTeamQuestion",
         [](auto& m) { return m.EditTeamQuestion(1, 10, std::nullopt); },
         13000003,
         {{"partyId", 2},
          {"questionIndex", 1},
          {"point", 10},
          {"isChangeLastQuestion", false},
          {"kind", -1}},
         true},
        {"EditRankingReverse",
         [](auto& m) { return m.EditRankingReverse(true); },
         13000006,
         {{"partyId", 2}, {"rankingReverse", true}},
         true},
        {"CallController",
         [](auto& m) { return m.CallController(21); },
         12001000,
         {{"controllerId", 21}, {"storeCode", "S1"}},
         false},
        {"EditAnswer given",
         [](auto& m) { return m.EditAnswer(Button::C_BUTTON); },
         14000003,
         {{"partyId", 2}, {"answerButton", 2}},
         false},
        {"EditAnswer absent",
         [](auto& m) { return m.EditAnswer(std::nullopt); },
         14000003,
         {{"answerButton", 0}},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Read before sending, because a command with kept == false must leave exactly this id in
        // place.
        const std::string awaitedBefore = model().requestId();
        const auto rid = c.send(model());
        ASSERT_TRUE(rid);
        const QJsonObject sent = Next();
        EXPECT_EQ(sent.value("act").toInt(), c.act);
        EXPECT_EQ(sent.value("appType").toInt(), 2);
        EXPECT_EQ(sent.value("rid").toString().toStdString(), *rid);
        // The store code is filled in for CallController alone; the other cases must send it
        // empty.
        if (!c.fields.contains("storeCode")) {
            EXPECT_EQ(sent.value("storeCode").toString(), "");
        }
        for (auto it = c.fields.begin(); it != c.fields.end(); ++it) {
            // A missing key gives an undefined value, which equals none of the expected ones. An
            // omitted answerButton therefore fails here, although toInt() would have read it as 0.
            EXPECT_EQ(sent.value(it.key()), it.value()) << it.key().toStdString();
        }
        // For example, EditRankingReverse leaves its own id as the awaited one, and CallController
        // after it must not change that. The cases share one model, so their order decides which
        // id is expected here.
        EXPECT_EQ(model().requestId(), c.kept ? *rid : awaitedBefore);
    }
}

TEST_F(Connected, ChangeFeaturedGuest_EditsTheQuestionOfTheProgress) {
    PushParty({});
    DataType::RecievePartyConfig configs;
    configs.partyConfigs = std::vector{
        MakeConfig(2, {MakeQuestion(10), MakeQuestion(20),
                       MakeQuestion(30, 3, Enum::QuestionType::CHANCE, true), MakeQuestion(40)})};
    Push(server, configs);
    DataType::RecieveContentsInfo contents;
    contents.contents.partyId = 2;
    // The hundreds of the progress select the question: 305 means question 3, which goes out as
    // questionIndex 2.
    contents.contents.progress = 305;
    Push(server, contents);
    // Configuration and progress come in separate messages and the command needs both, the
    // progress to find the question and the configuration for its values.
    ASSERT_TRUE(WaitFor([&] { return model().GetContents() && model().GetQuestion(3); }));

    // Only the featured guest is new. Points (30), kind (2) and the last-question mark are sent
    // again from the question held by the model, so the edit does not reset them.
    const auto rid = model().ChangeFeaturedGuest(6);
    ASSERT_TRUE(rid);
    const QJsonObject sent = Next();
    EXPECT_EQ(sent.value("act").toInt(), 13000002);
    EXPECT_EQ(sent.value("questionIndex").toInt(), 2);
    EXPECT_EQ(sent.value("point").toInt(), 30);
    EXPECT_EQ(sent.value("featuredGuestId").toInt(), 6);
    EXPECT_TRUE(sent.value("isChangeLastQuestion").toBool());
    EXPECT_TRUE(sent.value("isLastQuestion").toBool());
    EXPECT_EQ(sent.value("kind").toInt(), 2);
    EXPECT_EQ(model().requestId(), *rid);
}

TEST_F(Connected, ChangeFeaturedGuest_NoSuchQuestion_SendsNothing) {
    PushParty({});
    DataType::RecieveContentsInfo contents;
    // Points to question 9, while no configuration has been pushed, so the lookup finds nothing
    // and the command returns no id.
    contents.contents.progress = 905;
    Push(server, contents);
    ASSERT_TRUE(WaitFor([&] { return model().GetContents() != nullptr; }));
    EXPECT_FALSE(model().ChangeFeaturedGuest(6));
    // Serves as a marker: it must be the first message to arrive, which shows that the refused
    // command wrote none.
    static_cast<void>(model().EditCountShow(false));
    EXPECT_EQ(Next().value("act").toInt(), 13000005);
}

TEST_F(Connected, EditParty_SendsTheTeamsChangedByChangeGuestTeam) {
    PushParty({MakeGuest(1), MakeGuest(2), MakeGuest(3)});
    // Changes the model's own copy of the guest. EditParty then sends the whole party with its
    // guest list, so guest 2, who was not moved, is included with team -1.
    model().ChangeGuestTeam(1, TeamColor::RED);
    model().ChangeGuestTeam(3, TeamColor::ORANGE);
    const auto rid = model().EditParty();
    ASSERT_TRUE(rid);
    const QJsonObject sent = Next();
    EXPECT_EQ(sent.value("act").toInt(), 12000004);
    const QJsonObject party = sent.value("party").toObject();
    EXPECT_EQ(party.value("partyId").toInt(), 2);
    const QJsonArray guests = party.value("guests").toArray();
    ASSERT_EQ(guests.size(), 3);
    EXPECT_EQ(guests[0].toObject().value("team").toInt(), 0);
    EXPECT_EQ(guests[1].toObject().value("team").toInt(), -1);
    EXPECT_EQ(guests[2].toObject().value("team").toInt(), 5);
    EXPECT_EQ(model().requestId(), *rid);
}

TEST_F(Connected, Carry_MovesTheTeamsThenSendsTheParty) {
    PushParty({MakeGuest(1), MakeGuest(2)});
    Model::ModelRequests requests;
    // Guest 2 is listed twice on purpose. The changes apply in list order and the last one wins:
    // YELLOW is overwritten by GREEN, sent as 3, while guest 1 becomes BLUE, sent as 1.
    requests.teamChanges = {{2, TeamColor::YELLOW}, {1, TeamColor::BLUE}, {2, TeamColor::GREEN}};
    requests.editParty = true;
    const auto rid = model().Carry(requests);
    ASSERT_TRUE(rid);
    const QJsonObject sent = Next();
    EXPECT_EQ(sent.value("act").toInt(), 12000004);
    const QJsonArray guests = sent.value("party").toObject().value("guests").toArray();
    ASSERT_EQ(guests.size(), 2);
    EXPECT_EQ(guests[0].toObject().value("team").toInt(), 1);
    EXPECT_EQ(guests[1].toObject().value("team").toInt(), 3);
    EXPECT_EQ(model().requestId(), *rid);
    // Without `editParty` the changes stay in the model's copy and nothing goes out.
    Model::ModelRequests moveOnly;
    moveOnly.teamChanges = {{1, TeamColor::RED}};
    EXPECT_FALSE(model().Carry(moveOnly));
    EXPECT_EQ(model().GetGuest(1)->team, TeamColor::RED);
    EXPECT_EQ(server.received().size(), 1);
}

// PushParty is left out here, so the model has no current party after the login.
TEST_F(Connected, NoCurrentParty_MngContentsAndEditPartySendNothing) {
    int noPartyCalls = 0;
    model().SetNoPartyHandler([&] { ++noPartyCalls; });
    const std::string awaited = model().requestId();
    EXPECT_FALSE(model().MngContents(Enum::ContentsType::QUIZ, Enum::ContentsOperationType::START));
    EXPECT_FALSE(model().EditParty());
    // The two refused commands together call the handler once, not once each. They also leave the
    // awaited id alone, which is still that of the login.
    EXPECT_EQ(noPartyCalls, 1);
    EXPECT_EQ(model().requestId(), awaited);
    // The other commands still go out, with party id 0.
    static_cast<void>(model().EditCountShow(true));
    const QJsonObject sent = Next();
    EXPECT_EQ(sent.value("act").toInt(), 13000005);
    EXPECT_EQ(sent.value("partyId").toInt(), 0);
    EXPECT_EQ(server.received().size(), 1);
}

TEST_F(Connected, ReInit_ClosesWithoutReconnecting) {
    model().ReInit(false, false);
    EXPECT_FALSE(model().initEnd);
    ASSERT_TRUE(WaitFor([&] { return server.openNow() == 0; }));
    // IsAlive() is checked after UpdateIsAlive() both here and below, so that the model's value
    // reflects the connection as it is now.
    model().UpdateIsAlive();
    EXPECT_FALSE(model().IsAlive());
    // A later login opens a new connection.
    model().InitSdk(1, "S1", ForceLogin::No);
    ASSERT_TRUE(WaitFor([&] { return harness.client.IsAlive(); }));
    // Counts connections accepted since the start, unlike openNow(). Two means the one from SetUp
    // and this login, so ReInit caused no reconnect in between.
    EXPECT_EQ(server.accepted(), 2);
    model().UpdateIsAlive();
    EXPECT_TRUE(model().IsAlive());
}

} // namespace
} // namespace Jovanta::Testing
