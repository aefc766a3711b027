/*
 * Drives a JovantaScreen client against a local WebSocket test server and checks the traffic in
 * both directions. The fixture logs in and holds a test back until both ends see the connection.
 * For outgoing traffic, a method is called and the message that reaches the server is compared
 * with a record built by hand. For incoming traffic, handlers are registered first, then the
 * server pushes encoded records and the test looks at what the handlers stored. Nothing arrives
 * synchronously, so results are polled with WaitFor before they are read.
 */
#include "jovanta/connection/JovantaScreen.h"

#include "jovanta/wire/WireRecords.h"
#include "LogCapture.h"
#include "RoleClientFixture.h"

#include <gtest/gtest.h>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

using namespace Jovanta::Testing;
using namespace Jovanta::Server::DataType;
using namespace Jovanta::Server::Enum;
using Jovanta::Utility::Server::JovantaScreen;

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The server address has to be set before open, which connects to it. The password
        // contains `@` and a space so that the address test can see both percent-encoded: "p@ss w"
        // becomes `w=p%40ss%20w`.
        c.client->changeServer(server.hostPort().toStdString());
        rid = c.client->open(1, "S1", nullptr, "p@ss w");
        // Both conditions are needed: the client may count itself as connected before the server
        // has stored its socket, and a test that pushes text needs that socket.
        ASSERT_TRUE(WaitFor([&] { return c.client->IsAlive() && server.current() != nullptr; }));
    }

    // Takes the record by value and moves that copy on, so the caller's own variable stays usable
    // after the table row is built.
    template <class Request> static SentCheck Screen(int act, Request expected) {
        // No screen request carries the store code, although the connection has one.
        return Sent(act, AppType::SCREEN, "", std::move(expected));
    }

    // Declared before the client and therefore destroyed after it, so the client never outlives
    // the server it talks to.
    WsTestServer server;
    RoleClient<JovantaScreen> c;
    // Kept from open so that the address test can expect `{r}` where the real request id stands.
    std::string rid;
};

// The query is compared as a whole, so an additional key, a missing key or a changed order fails.
// A moderator address has `f=false` between `d` and `r`; here `r` must follow `d` directly.
TEST_F(ScreenTest, Open_Address_ScreenPathWithoutForceLoginKey) {
    EXPECT_EQ(server.requestUrls().front().path(), "/screen");
    EXPECT_EQ(FirstQuery(server, rid),
              "t=1&v=v0.1.0&ip=192.168.0.10&s=S1&w=p%40ss%20w&d=device-1&r={r}");
    EXPECT_EQ(c.client->getAppType(), AppType::SCREEN);
    EXPECT_EQ(c.client->storeCode(), "S1");
}

// Pairs a call with the record it must produce. The expected fields are filled by hand from the
// same literals as the arguments, so an argument that lands in the wrong field shows up as a
// difference.
TEST_F(ScreenTest, SendOperations_EachRequest_SentAsTheTableSays) {
    // The fractions 1.5, 3.25 and 9.5 are exact in binary, so they survive the trip through text
    // without rounding.
    const std::vector<QuizResult> quiz{{7, 10, 1.5F}, {8, 0, 3.25F}};
    const std::vector<TeamQuizResult> team{{2, 3, 30, 9.5F}};
    const std::vector<DisplayQuizResult> displayQuiz{{1, 7, 10, 1.5F}};
    // Only the rank is set; the remaining fields keep the values the record starts with, and those
    // are compared as well.
    DisplayTeamQuizResult displayTeamLine;
    displayTeamLine.rank = 1;
    const std::vector<DisplayTeamQuizResult> displayTeam{displayTeamLine};
    DisplayGroupQuizResult displayGroupLine;
    displayGroupLine.rank = 2;
    const std::vector<DisplayGroupQuizResult> displayGroup{displayGroupLine};

    // Expected result of the three-argument call. The optional arguments left out there must
    // arrive as −1, and joinedGuests stays untouched because it must arrive empty.
    EditContentsStatusRequest minimal;
    minimal.partyId = 12;
    minimal.status = ContentsStatus::STARTED;
    minimal.operationStatus = ContentsOperationStatus::DONE;
    // The cast is needed because an enum does not accept a plain −1, the value that marks an
    // operation type as not given.
    minimal.operationType = static_cast<ContentsOperationType>(-1);
    minimal.progress = -1;
    minimal.controllerCheckCount = -1;
    // Starts from the minimal record, so only partyId 12 and the DONE operation status carry over;
    // the other five fields are overwritten below.
    EditContentsStatusRequest full = minimal;
    full.status = ContentsStatus::WAIT_MODERATOR;
    full.operationType = ContentsOperationType::NEXT;
    full.progress = 3;
    full.controllerCheckCount = 4;
    full.joinedGuests = {5, 6};
    MngControllerCtrlTypeRequest buttons;
    buttons.partyId = 12;
    buttons.type = ControllerCtrlType::BUTTON_INVALID;
    EditAnswerRequest answerGiven;
    answerGiven.partyId = 12;
    answerGiven.answerButton = Button::D_BUTTON;
    // answerButton is deliberately left unset: this is the record that a call with std::nullopt
    // has to produce.
    EditAnswerRequest answerAbsent;
    answerAbsent.partyId = 12;
    SendQuizResultRequest quizResult;
    quizResult.partyId = 12;
    quizResult.questionIndex = 2;
    quizResult.quizResults = quiz;
    SendTeamQuizResultRequest teamResult;
    teamResult.partyId = 12;
    teamResult.questionIndex = 1;
    teamResult.teamQuizResults = team;
    EditRespondentRequest respondents;
    respondents.partyId = 12;
    respondents.respondents = {7, 9};
    SendBingoResultRequest bingo;
    bingo.partyId = 12;
    bingo.bingoResult = 75;
    SendQuizDisplayResultRequest quizDisplay;
    quizDisplay.partyId = 12;
    quizDisplay.displayQuizResults = displayQuiz;
    SendTeamQuizDisplayResultRequest teamDisplay;
    teamDisplay.partyId = 12;
    teamDisplay.displayTeamQuizResults = displayTeam;
    SendGroupQuizResultRequest groupResult;
    groupResult.partyId = 12;
    groupResult.questionIndex = 4;
    groupResult.quizResults = quiz;
    SendGroupQuizDisplayResultRequest groupDisplay;
    groupDisplay.partyId = 12;
    groupDisplay.displayGroupQuizResults = displayGroup;

    // The expected records are complete before the first request goes out, because the table is
    // built as an argument of this call. Rows that send lists capture them by reference, so those
    // vectors must stay in scope until the call returns.
    ExpectEachSent<JovantaScreen>(
        server, *c.client,
        {
            {"editContentsStatus minimal",
             [](JovantaScreen& s) {
                 return s.editContentsStatus(12, ContentsStatus::STARTED,
                                             ContentsOperationStatus::DONE);
             },
             Screen(14000001, minimal)},
            {"editContentsStatus full",
             [](JovantaScreen& s) {
                 // Progress 3 and check count 4 differ on purpose, since two neighbouring integers
                 // could otherwise be swapped unnoticed.
                 return s.editContentsStatus(
                     12, ContentsStatus::WAIT_MODERATOR, ContentsOperationStatus::DONE,
                     ContentsOperationType::NEXT, 3, 4, std::vector<int>{5, 6});
             },
             Screen(14000001, full)},
            {"mngController",
             [](JovantaScreen& s) {
                 return s.mngController(12, ControllerCtrlType::BUTTON_INVALID);
             },
             Screen(14000002, buttons)},
            {"editAnswer given",
             [](JovantaScreen& s) { return s.editAnswer(12, Button::D_BUTTON); },
             Screen(14000003, answerGiven)},
            {"editAnswer absent", [](JovantaScreen& s) { return s.editAnswer(12, std::nullopt); },
             Screen(14000003, answerAbsent)},
            {"sendQuizResult", [&](JovantaScreen& s) { return s.sendQuizResult(12, 2, quiz); },
             Screen(14000004, quizResult)},
            {"sendTeamQuizResult",
             [&](JovantaScreen& s) { return s.sendTeamQuizResult(12, 1, team); },
             Screen(14000005, teamResult)},
            {"editTeamRespondents",
             [](JovantaScreen& s) {
                 return s.editTeamRespondents(12, {7, 9});
             },
             Screen(14000006, respondents)},
            {"sendBingoResult", [](JovantaScreen& s) { return s.sendBingoResult(12, 75); },
             Screen(14000007, bingo)},
            {"sendQuizDisplayResult",
             [&](JovantaScreen& s) { return s.sendQuizDisplayResult(12, displayQuiz); },
             Screen(14000008, quizDisplay)},
            {"sendTeamQuizDisplayResult",
             [&](JovantaScreen& s) { return s.sendTeamQuizDisplayResult(12, displayTeam); },
             Screen(14000009, teamDisplay)},
            {"sendGroupQuizResult",
             [&](JovantaScreen& s) { return s.sendGroupQuizResult(12, 4, quiz); },
             Screen(14000010, groupResult)},
            {"sendGroupQuizDisplayResult",
             [&](JovantaScreen& s) { return s.sendGroupQuizDisplayResult(12, displayGroup); },
             Screen(14000011, groupDisplay)},
        });
}

// What the server sees for the shortest call: the absent values as −1 and an empty array, not a
// missing key or null.
TEST_F(ScreenTest, EditContentsStatus_OnlyRequiredArguments_MinusOnesAndEmptyJoinedGuests) {
    // Created before the call, so that the entry counted at the end falls within the capture.
    LogCapture log;
    c.client->editContentsStatus(12, ContentsStatus::DONE, ContentsOperationStatus::NONE);
    // The assertion also protects the next line: front() on an empty list would be undefined
    // behaviour.
    ASSERT_TRUE(WaitFor([&] { return server.received().size() == 1; }));
    const QJsonObject json = QJsonDocument::fromJson(server.received().front().toUtf8()).object();
    // QJsonObject::value returns an undefined value for a missing key, which equals neither −1 nor
    // an empty array, so these comparisons also prove that the keys are present.
    EXPECT_EQ(json.value("operationType"), QJsonValue(-1));
    EXPECT_EQ(json.value("progress"), QJsonValue(-1));
    EXPECT_EQ(json.value("controllerCheckCount"), QJsonValue(-1));
    EXPECT_EQ(json.value("joinedGuests"), QJsonValue(QJsonArray{}));
    EXPECT_EQ(json.value("storeCode"), QJsonValue(""));
    EXPECT_EQ(log.count("editContentsStatus."), 1);
}

// Each registration fills the slot of its own kind; the group ranking has its own name here.
TEST_F(ScreenTest, Registration_EachKind_HandlerGetsItsRecord) {
    // Atomic so that a handler may write from another thread while WaitFor reads. The start value
    // 0 differs from all expected results, so a handler that never ran cannot pass.
    std::atomic<int> controllerInfo{0}, contents{0}, groupQuiz{0}, rankingAll{0}, rankingTeam{0},
        rankingGroup{0}, bingo{0};
    JovantaScreen& s = *c.client;
    s.setRecieveControllerInfoEvent([&](const RecieveControllerInfo& r) {
        controllerInfo = static_cast<int>(r.controllers.size());
    });
    s.setRecieveContentsInfoEvent(
        [&](const RecieveContentsInfo& r) { contents = r.contents.partyId; });
    s.setRecieveGroupQuizEvent(
        [&](const RecieveGroupQuiz& r) { groupQuiz = static_cast<int>(r.groupQuizzes.size()); });
    s.setRecieveQuizRankingAll(
        [&](const RecieveRankingAllInfo& r) { rankingAll = r.ranking.partyId; });
    s.setRecieveQuizRankingTeam(
        [&](const RecieveRankingTeamInfo& r) { rankingTeam = r.ranking.partyId; });
    s.setRecieveRankingGroup(
        [&](const RecieveRankingGroupInfo& r) { rankingGroup = r.ranking.partyId; });
    s.setRecieveBingoResult([&](const RecieveBingoResult& r) { bingo = r.bingoResult.partyId; });

    // Every record carries a different number, either a list size (2, 3) or a party id (11 to 15),
    // so a mix-up between kinds yields a wrong value and not an accidental match.
    RecieveControllerInfo info;
    info.controllers.resize(2);
    RecieveContentsInfo contentsInfo;
    contentsInfo.contents.partyId = 11;
    RecieveGroupQuiz groups;
    groups.groupQuizzes.resize(3);
    RecieveRankingAllInfo all;
    all.ranking.partyId = 12;
    RecieveRankingTeamInfo teamRanking;
    teamRanking.ranking.partyId = 13;
    RecieveRankingGroupInfo groupRanking;
    groupRanking.ranking.partyId = 14;
    RecieveBingoResult draws;
    draws.bingoResult.partyId = 15;
    for (const std::string& text : {Encode(info), Encode(contentsInfo), Encode(groups), Encode(all),
                                    Encode(teamRanking), Encode(groupRanking), Encode(draws)}) {
        server.sendText(QString::fromStdString(text));
    }
    // Bingo is sent last, so waiting for it first gives the others time to arrive. The second wait
    // checks the remaining six without relying on the order in which handlers run.
    EXPECT_TRUE(WaitFor([&] { return bingo == 15; }));
    EXPECT_TRUE(WaitFor([&] {
        return controllerInfo == 2 && contents == 11 && groupQuiz == 3 && rankingAll == 12 &&
               rankingTeam == 13 && rankingGroup == 14;
    }));
}

} // namespace
