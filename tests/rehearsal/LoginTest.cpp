// Logins through real loopback connections: refusals, take-over and the data pushed at login.
#include "RehearsalHarness.h"

#include <gtest/gtest.h>
#include <QProcess>
#include <QStandardPaths>

namespace Jovanta::Rehearsal::Testing {
namespace {

// The answer is matched by request id and the pushed messages are looked up by type, so the order
// of the pushes among themselves is not checked.
TEST(Login, Moderator_RightPassword_AnswersThenPushesTheStore) {
    auto server = startServer();
    ASSERT_TRUE(server);
    auto client = Client::moderator(server->port(), "tablet-1");
    // Connecting is what sends the login, with its fields in the query. The id to wait for
    // therefore comes from the client and not from a request built here.
    const auto answer = client->answerTo(client->requestId().toStdString());
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->result, Enum::ApiResult::SUCCESS);

    const auto store = client->latest<DataType::RecieveStoreMaster>(MT::STORE_MASTER);
    ASSERT_TRUE(store);
    // Fatal on purpose of the indexing below: stores[0] on an empty list would be undefined
    // behaviour.
    ASSERT_EQ(store->stores.size(), 1U);
    EXPECT_EQ(store->stores[0].storeCode, kStore);
    EXPECT_EQ(store->stores[0].multicastAddress, "") << "no video feed, no address";
    EXPECT_TRUE(store->stores[0].password.empty()) << "the password never leaves the server";

    const auto apps = client->latest<DataType::RecieveApplicationInfo>(MT::APPLICATION_INFO);
    ASSERT_TRUE(apps);
    EXPECT_EQ(apps->moderator.deviceUniqueId, "tablet-1");
    EXPECT_EQ(apps->moderator.conn, 1);
    // The screen is expected to show 1 as well, though this test connects only a moderator.
    EXPECT_EQ(apps->screen.conn, 1);

    const auto parties = client->latest<DataType::RecievePartyInfo>(MT::PARTY_INFO);
    // The list inside the message can be absent on its own, so both levels are tested before it is
    // dereferenced.
    ASSERT_TRUE(parties && parties->parties);
    const auto& started = parties->parties->front();
    EXPECT_EQ(started.status, Enum::PartyStatus::STARTED);
    // A lower bound, so further guests in the demo data do not break the test. The first guest's
    // picture and the quiz counts below are exact and have to follow the data.
    EXPECT_GE(started.guests.size(), 40U);
    EXPECT_EQ(started.guests.front().picture, "/DEMO01/1/guest_1.png");

    const auto configs = client->latest<DataType::RecievePartyConfig>(MT::PARTY_CONFIG);
    ASSERT_TRUE(configs && configs->partyConfigs);
    EXPECT_EQ(configs->partyConfigs->front().quiz.questions.size(), 8U);
    EXPECT_EQ(configs->partyConfigs->front().quiz.rewards.size(), 2U);

    // Every remaining kind arrives too; the started party's state comes last.
    const auto contents = client->latest<DataType::RecieveContentsInfo>(MT::CONTENTS_INFO);
    ASSERT_TRUE(contents);
    EXPECT_EQ(contents->contents.partyId, 1);
    for (const auto type : {MT::RANKING_ALL_INFO, MT::RANKING_TEAM_INFO, MT::RANKING_GROUP_INFO,
                            MT::GROUP_QUIZ, MT::BINGO_RESULT_INFO}) {
        // Each poll scans the whole list again, because the message may have come before the loop
        // reached its type or may still be on its way. Only arrival counts here; the contents are
        // not decoded.
        EXPECT_TRUE(waitUntil([&] {
            for (const auto& message : client->received()) {
                if (message.type == type) {
                    return true;
                }
            }
            return false;
        })) << static_cast<int>(type);
    }
}

// The path selects the role and the query carries the login's fields. The pairs hold bare
// pointers, which is sound as long as cases are written with string literals.
struct RefusalCase {
    const char* name;
    const char* path;
    std::vector<std::pair<const char*, const char*>> query;
    int closeCode;
    friend void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.name; }
};

class LoginRefusal : public testing::TestWithParam<RefusalCase> {};

// A refusal has two parts and both must arrive: an ERROR answer to the login's own request id,
// then a close whose code gives the reason. The code is read only after waitClosed, since it has
// no value while the connection is open.
TEST_P(LoginRefusal, Login_Refused_ErrorAnswerThenCloseCode) {
    const auto& c = GetParam();
    auto server = startServer();
    ASSERT_TRUE(server);
    QUrlQuery query;
    for (const auto& [key, value] : c.query) {
        query.addQueryItem(key, value);
    }
    Client client(server->port(), c.path, query);
    const auto answer = client.answerTo(client.requestId().toStdString());
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->result, Enum::ApiResult::ERROR);
    ASSERT_TRUE(client.waitClosed());
    EXPECT_EQ(client.closeCode(), c.closeCode);
}

// A complete controller login from which the refusal cases change one item each, so the close code
// can be put down to that item. Here t is the controller's number, s the store, p the party, w the
// password and d the device.
const std::vector<std::pair<const char*, const char*>> kController = {
    {"t", "5"}, {"v", "v0.1.0"}, {"s", "DEMO01"}, {"p", "1"}, {"w", "ctrl-2026"}, {"d", "phone"}};

// Works on a copy, so kController stays as it is and calls can be nested. The first item with the
// key gets the new value, and a key not found is appended: with(kController, "p", "2") still has
// six items.
std::vector<std::pair<const char*, const char*>>
with(std::vector<std::pair<const char*, const char*>> query, const char* key, const char* value) {
    // The conversion to std::string makes this a comparison of text; two const char* would be
    // compared by address.
    for (auto& item : query) {
        if (std::string(item.first) == key) {
            item.second = value;
            return query;
        }
    }
    query.emplace_back(key, value);
    return query;
}

// A wrong store and a wrong password both end in 4403, so the code does not tell a client which of
// them was wrong. Party 2 exists but has not started, and is refused with 4002.
INSTANTIATE_TEST_SUITE_P(
    Refusals, LoginRefusal,
    testing::Values(
        RefusalCase{"ModeratorWrongPassword",
                    "moderator",
                    {{"t", "1"}, {"s", "DEMO01"}, {"w", "wrong"}, {"d", "x"}, {"f", "false"}},
                    4403},
        RefusalCase{"ModeratorWrongStore",
                    "moderator",
                    {{"t", "1"}, {"s", "OTHER"}, {"w", "rehearse-2026"}, {"d", "x"}},
                    4403},
        RefusalCase{
            "ScreenWrongPassword", "screen", {{"s", "DEMO01"}, {"w", ""}, {"d", "x"}}, 4403},
        RefusalCase{"ControllerStorePasswordIsNotTheControllers", "controller",
                    with(kController, "w", "rehearse-2026"), 4403},
        RefusalCase{"ControllerPartyNotStarted", "controller", with(kController, "p", "2"), 4002},
        RefusalCase{"ControllerNumberUnknown", "controller", with(kController, "t", "900"), 4003}),
    [](const auto& info) { return std::string(info.param.name); });

// Three devices contend for one moderator login. The refused newcomer is closed with 4001, while
// the holder displaced by force is closed with 4005.
TEST(Login, SecondModerator_WithoutAndWithForce_RefusedThenTakesOver) {
    auto server = startServer();
    ASSERT_TRUE(server);
    auto first = Client::moderator(server->port(), "tablet-1");
    // The first login must be complete before the second device connects, or it would be open
    // which of the two holds it.
    ASSERT_TRUE(first->waitLoggedIn());

    auto second = Client::moderator(server->port(), "tablet-2");
    const auto refused = second->answerTo(second->requestId().toStdString());
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->result, Enum::ApiResult::ERROR);
    ASSERT_TRUE(second->waitClosed());
    EXPECT_EQ(second->closeCode(), 4001);
    // A refused attempt must not cost the present holder its connection.
    EXPECT_TRUE(first->open());

    auto forced = Client::moderator(server->port(), "tablet-3", true);
    const auto accepted = forced->answerTo(forced->requestId().toStdString());
    ASSERT_TRUE(accepted);
    EXPECT_EQ(accepted->result, Enum::ApiResult::SUCCESS);
    ASSERT_TRUE(first->waitClosed());
    EXPECT_EQ(first->closeCode(), 4005) << "the old device learns another one took over";
    // Before the close, the old device hears who holds the login now.
    const auto apps = first->latest<DataType::RecieveApplicationInfo>(MT::APPLICATION_INFO);
    ASSERT_TRUE(apps);
    // At its own login this device was told of tablet-1, so only a later message can satisfy the
    // check.
    EXPECT_EQ(apps->moderator.deviceUniqueId, "tablet-3");
}

TEST(Login, Controllers_LogIn_NoApplicationInfoForThemAndEachItsOwnState) {
    auto server = startServer();
    ASSERT_TRUE(server);
    auto moderator = Client::moderator(server->port());
    ASSERT_TRUE(moderator->waitLoggedIn());
    // Comes with the moderator's own login. Waiting for it lets the pushes ahead of it enter the
    // count below; an APPLICATION_INFO of that login arriving after the count would fail the last
    // loop.
    ASSERT_TRUE(moderator->latest<DataType::RecieveControllerInfo>(MT::CONTROLLER_INFO));
    const auto before = moderator->received().size();
    std::vector<std::unique_ptr<Client>> phones;
    for (const char* id : {"5", "6", "7"}) {
        QUrlQuery query;
        // The id serves as controller number and as device name, which makes the three phones
        // different devices.
        for (const auto& [key, value] : with(with(kController, "t", id), "d", id)) {
            query.addQueryItem(key, value);
        }
        phones.push_back(std::make_unique<Client>(server->port(), "controller", query));
        ASSERT_TRUE(phones.back()->waitLoggedIn());
    }
    // The last phone is the telling one: two others are connected by then, so a list of all phones
    // would have more than one entry.
    const auto own = phones.back()->latest<DataType::RecieveControllerInfo>(MT::CONTROLLER_INFO);
    ASSERT_TRUE(own);
    ASSERT_EQ(own->controllers.size(), 1U) << "a phone needs no other phone's state";
    EXPECT_EQ(own->controllers[0].controllerId, 7);
    for (std::size_t i = before; i < moderator->received().size(); ++i) {
        EXPECT_NE(moderator->received()[i].type, MT::APPLICATION_INFO)
            << "phones do not change which applications are connected";
    }
}

// The device name decides: tablet-1 is let in again while its first connection is still there, as
// when a device reconnects before the old connection is gone. Another device would need force.
TEST(Login, SameDeviceAgain_WithoutForce_Accepted) {
    auto server = startServer();
    ASSERT_TRUE(server);
    auto first = Client::moderator(server->port(), "tablet-1");
    ASSERT_TRUE(first->waitLoggedIn());
    auto again = Client::moderator(server->port(), "tablet-1");
    const auto answer = again->answerTo(again->requestId().toStdString());
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->result, Enum::ApiResult::SUCCESS);
}

// A Python script in a process of its own does the login, so handshake and framing are checked
// against a WebSocket library that shares no code with the test harness.
TEST(Login, IndependentClient_StandardWebSocket_LogsIn) {
    const QString python = QStringLiteral("/usr/bin/python3");
    QProcess probe;
    probe.start(python, {QStringLiteral("-c"), QStringLiteral("import websockets")});
    // waitForFinished also returns false when the process cannot start, so a missing interpreter
    // skips the test just as a missing module does.
    if (!probe.waitForFinished(kLimitMs) || probe.exitCode() != 0) {
        GTEST_SKIP() << "python3-websockets is not installed (tools/setup installs it)";
    }
    auto server = startServer();
    ASSERT_TRUE(server);
    QProcess client;
    client.start(python, {QStringLiteral(JOVANTA_TEST_DATA "/websocket_login.py"),
                          QString::number(server->port()), kStore, kPassword});
    // The server runs on this thread. Blocking in waitForFinished would keep it from answering the
    // script, so the state is polled while events are handled.
    ASSERT_TRUE(waitUntil([&client] { return client.state() == QProcess::NotRunning; }));
    const QString output = QString::fromUtf8(client.readAllStandardOutput());
    EXPECT_EQ(client.exitCode(), 0) << client.readAllStandardError().toStdString();
    // The script reports in plain lines what it saw: the login's result, the first party's status
    // and the close code of a refused login, 4403 as for a wrong password above.
    EXPECT_TRUE(output.contains(QStringLiteral("login 0"))) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("party 1 STARTED"))) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("refused 9 4403"))) << output.toStdString();
}

} // namespace
} // namespace Jovanta::Rehearsal::Testing
