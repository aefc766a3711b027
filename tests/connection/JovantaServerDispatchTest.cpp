/*
 * Checks how a moderator client turns WebSocket texts into handler calls. The tests register their
 * handlers first, then connect, send texts in a fixed order and wait until the handlers' own
 * records show the expected call. Handlers run on another thread than the test body, so what they
 * record is atomic or guarded by a mutex. Texts are handled in the order sent, which lets a sound
 * last text mark the point where the earlier ones have been delivered or dropped. PARTY_INFO
 * differs, because pictures may have to be downloaded before its handler runs.
 */
#include "ClientFixture.h"
#include "HttpTestServer.h"
#include "jovanta/connection/JovantaServer.h"
#include "jovanta/wire/WireRecords.h"
#include "LogCapture.h"
#include "WsTestServer.h"

#include <atomic>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace {

using namespace Jovanta::Testing;
using namespace Jovanta::Server::DataType;
using Jovanta::Server::Enum::MessageType;
using Jovanta::Utility::Server::JovantaModerator;
using Kind = Jovanta::Utility::Server::ConnectionEvent::Kind;

QString Text(const std::string& json) {
    return QString::fromStdString(json);
}

/// A moderator client connected to a test server.
class DispatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Both addresses are set before Connect() opens the connection, and the ports come from
        // servers that already exist as fixture members.
        c.client->changeServer(server.hostPort().toStdString());
        c.client->changeImgServer("http", images.hostPort().toStdString());
    }
    void Connect() {
        c.client->open(1, "S1", nullptr, "pw");
        // Both ends are awaited, since a client that reports itself alive does not prove that the
        // test server already has a current connection to send through.
        ASSERT_TRUE(WaitFor([&] { return c.client->IsAlive() && server.current() != nullptr; }));
    }

    // Members are destroyed in reverse order, so the client goes away before the servers it talks
    // to. Keep it declared last.
    WsTestServer server;
    HttpTestServer images;
    ModeratorClient c;
};

// Each kind reaches its own slot and no other; the record is decoded for that slot.
TEST_F(DispatchTest, Dispatch_EachMessageType_ReachesOnlyItsHandler) {
    std::mutex mutex;
    std::map<std::string, int> calls;
    std::thread::id handlerThread;
    // Shared by all twelve handlers: counts the call under the kind's name and remembers the
    // calling thread. A name not seen before starts at 0.
    auto note = [&](const std::string& name) {
        std::lock_guard lock(mutex);
        ++calls[name];
        handlerThread = std::this_thread::get_id();
    };
    JovantaModerator& m = *c.client;
    m.setRecieveActiveApiResponse(
        [&](const RecieveActiveApiResponse&) { note("ACTIVE_API_RESPONSE"); });
    m.setRecieveControllerInfoEvent([&](const RecieveControllerInfo&) { note("CONTROLLER_INFO"); });
    m.setRecieveQuizRankingAll([&](const RecieveRankingAllInfo&) { note("RANKING_ALL_INFO"); });
    m.setRecievePartyConfigEvent([&](const RecievePartyConfig&) { note("PARTY_CONFIG"); });
    m.setRecieveQuizRankingTeam([&](const RecieveRankingTeamInfo&) { note("RANKING_TEAM_INFO"); });
    m.setRecieveBingoResult([&](const RecieveBingoResult&) { note("BINGO_RESULT_INFO"); });
    m.setRecieveApplicationInfo([&](const RecieveApplicationInfo&) { note("APPLICATION_INFO"); });
    m.setRecieveStoreMaster([&](const RecieveStoreMaster&) { note("STORE_MASTER"); });
    m.setRecieveQuizRankingGroup(
        [&](const RecieveRankingGroupInfo&) { note("RANKING_GROUP_INFO"); });
    m.setRecieveContentsInfoEvent([&](const RecieveContentsInfo&) { note("CONTENTS_INFO"); });
    m.setRecieveGroupQuiz([&](const RecieveGroupQuiz&) { note("GROUP_QUIZ"); });
    m.setRecievePartyInfoEvent([&](const RecievePartyInfo&) { note("PARTY_INFO"); });
    Connect();

    // The names must match those passed to note() above, because the loop looks up the counts by
    // them.
    const std::pair<std::string, std::string> cases[] = {
        {"ACTIVE_API_RESPONSE", Encode(RecieveActiveApiResponse{})},
        {"CONTROLLER_INFO", Encode(RecieveControllerInfo{})},
        {"PARTY_INFO", Encode(RecievePartyInfo{})},
        {"RANKING_ALL_INFO", Encode(RecieveRankingAllInfo{})},
        {"PARTY_CONFIG", Encode(RecievePartyConfig{})},
        {"RANKING_TEAM_INFO", Encode(RecieveRankingTeamInfo{})},
        {"BINGO_RESULT_INFO", Encode(RecieveBingoResult{})},
        {"APPLICATION_INFO", Encode(RecieveApplicationInfo{})},
        {"STORE_MASTER", Encode(RecieveStoreMaster{})},
        {"RANKING_GROUP_INFO", Encode(RecieveRankingGroupInfo{})},
        {"CONTENTS_INFO", Encode(RecieveContentsInfo{})},
        {"GROUP_QUIZ", Encode(RecieveGroupQuiz{})},
    };
    for (const auto& [name, text] : cases) {
        // Counts as they were before this send. The checks compare differences, so one map serves
        // the whole loop: in the third round PARTY_INFO must go from 0 to 1 while
        // ACTIVE_API_RESPONSE and CONTROLLER_INFO stay at 1.
        std::map<std::string, int> before;
        {
            std::lock_guard lock(mutex);
            before = calls;
        }
        server.sendText(Text(text));
        // clang before 16 cannot capture a structured binding itself.
        ASSERT_TRUE(WaitFor([&, &name = name] {
            std::lock_guard lock(mutex);
            // A missing name reads as 0 on either side, so the first call of a kind satisfies 1 ==
            // 0 + 1.
            return calls[name] == before[name] + 1;
        })) << name;
        // Taken only after the wait, whose predicate locks the same non-recursive mutex, and
        // released at the end of each round so that the next handler can record its call.
        std::lock_guard lock(mutex);
        // Walks what was really called, so a kind that fired too early is caught as well: it has
        // no entry in the earlier counts, reads as 0 there and differs from its count of 1.
        for (const auto& [other, count] : calls) {
            if (other != name) {
                EXPECT_EQ(count, before[other]) << name << " also reached " << other;
            }
        }
    }
    EXPECT_NE(handlerThread, std::this_thread::get_id()) << "handlers run on the network thread";
}

// Bad input, a kind nobody handles, and a throwing handler all leave the connection working.
TEST_F(DispatchTest, Dispatch_BadInputOrThrowingHandler_DroppedAndConnectionKept) {
    LogCapture log;
    std::mutex mutex;
    std::vector<int> seen;
    std::atomic<int> thrown{0};
    c.client->setRecieveContentsInfoEvent([&](const RecieveContentsInfo& info) {
        // The throw comes before the recording, so 13 can show up in the counter but not in the
        // list.
        if (info.contents.progress == 13) {
            ++thrown;
            throw std::runtime_error("handler fault");
        }
        std::lock_guard lock(mutex);
        seen.push_back(info.contents.progress);
    });
    Connect();

    RecieveContentsInfo info;
    // Where a text carries a numeric progress it differs from 13 and 42, so a text that slipped
    // through could be told apart by its number in the list.
    const QString bad[] = {
        "not json at all",
        "[1,2,3]",
        R"({"messageType":23001000,"contents":{"progress":"twelve"}})",
        Text(Encode(RecieveBingoResult{})), // no handler registered
        Text(Encode(RecieveContentsInfo{}).substr(0, 20)),
        R"({"messageType":99999999})",
        R"({"contents":{"progress":5}})", // no messageType: BLANK, ignored
        R"({"messageType":"23001000","contents":{"progress":6}})",
        R"({"messageType":23001000.5,"contents":{"progress":8}})",
    };
    for (const QString& text : bad) {
        server.sendText(text);
    }
    // Sent after the bad texts and before the sound one: 42 can only arrive if the connection
    // survived both the bad input and the exception.
    info.contents.progress = 13;
    server.sendText(Text(Encode(info)));
    info.contents.progress = 42;
    server.sendText(Text(Encode(info)));

    ASSERT_TRUE(WaitFor([&] {
        std::lock_guard lock(mutex);
        return !seen.empty();
    }));
    {
        std::lock_guard lock(mutex);
        EXPECT_EQ(seen, std::vector<int>{42}) << "only the last, sound text reaches the handler";
    }
    EXPECT_EQ(thrown, 1);
    EXPECT_TRUE(c.client->IsAlive());
    // Still the first TCP connection, so the client did not drop it and quietly reconnect.
    EXPECT_EQ(server.tcpConnections(), 1);
    EXPECT_TRUE(log.contains("handler fault"));
}

// The kind is read however the text spells the key's place and spacing, and only a whole int32
// counts: texts that are not of the kind, or not a sound number, never reach its handler.
TEST_F(DispatchTest, Dispatch_MessageTypeSpellings_OnlySoundIntegerOfTheKindReachesHandler) {
    std::mutex mutex;
    std::vector<int> seen;
    c.client->setRecieveContentsInfoEvent([&](const RecieveContentsInfo& info) {
        std::lock_guard lock(mutex);
        seen.push_back(info.contents.progress);
    });
    Connect();
    // Progress numbers each text by its place. 1 to 3 are sound spellings; 4 has a leading zero,
    // which JSON forbids; 5 has an exponent; 6 is negative; 7 exceeds the int32 maximum of
    // 2147483647; 8 is a digit short and thus another kind; 9 lacks a comma. The next text is not
    // closed, and 42 marks the end.
    const QString texts[] = {
        R"({"messageType":23001000,"contents":{"progress":1}})",
        " \n{ \"messageType\" :\t23001000 ,\"contents\":{\"progress\":2}}",
        R"({"contents":{"progress":3},"messageType":23001000})",
        R"({"messageType":023001000,"contents":{"progress":4}})",
        R"({"messageType":23001000e0,"contents":{"progress":5}})",
        R"({"messageType":-23001000,"contents":{"progress":6}})",
        R"({"messageType":99999999999,"contents":{"progress":7}})",
        R"({"messageType":2300100,"contents":{"progress":8}})",
        R"({"messageType":23001000 "contents":{"progress":9}})",
        R"({"messageType":23001000)",
        R"({"messageType":23001000,"contents":{"progress":42}})",
    };
    for (const QString& text : texts) {
        server.sendText(text);
    }
    ASSERT_TRUE(WaitFor([&] {
        std::lock_guard lock(mutex);
        // Waiting for a non-empty list would stop too soon here, because 1, 2 and 3 are delivered
        // before the end marker.
        return !seen.empty() && seen.back() == 42;
    }));
    std::lock_guard lock(mutex);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 42}));
}

// The kind a text is dispatched as is the kind the codec reads from it: the last of repeated
// keys, an escaped spelling of the key, never a key of a nested record.
TEST_F(DispatchTest, Dispatch_RepeatedEscapedOrNestedKey_KindAsTheCodecReadsIt) {
    std::mutex mutex;
    std::vector<std::string> seen;
    // The prefix shows which handler received a text, so one list records both the chosen kind and
    // the order.
    c.client->setRecieveContentsInfoEvent([&](const RecieveContentsInfo& info) {
        std::lock_guard lock(mutex);
        seen.push_back("contents " + std::to_string(info.contents.progress));
    });
    c.client->setRecieveActiveApiResponse([&](const RecieveActiveApiResponse& response) {
        std::lock_guard lock(mutex);
        seen.push_back("api " + response.requestId);
    });
    Connect();
    const QString texts[] = {
        R"({"messageType":23001000,"messageType":20000000,"requestId":"repeated"})",
        R"({"mess\u0061geType":20000000,"requestId":"escaped"})",
        R"({"messageType":20000000,"requestId":"nested","x":{"messageType":23001000}})",
        R"({"messageType":20000000,"requestId":"nested","x":{"messageType":23001000}})",
        R"({"messageType":20000000,"requestId":"\"messageType\":23001000"})",
        R"({"messageType":23001000,"contents":{"progress":42}})",
    };
    for (const QString& text : texts) {
        server.sendText(text);
    }
    ASSERT_TRUE(WaitFor([&] {
        std::lock_guard lock(mutex);
        return !seen.empty() && seen.back() == "contents 42";
    }));
    std::lock_guard lock(mutex);
    EXPECT_EQ(seen,
              (std::vector<std::string>{"api repeated", "api escaped", "api nested", "api nested",
                                        "api \"messageType\":23001000", "contents 42"}));
}

// A kind holds one handler at a time: setting a second one replaces the first instead of adding to
// it.
TEST_F(DispatchTest, Dispatch_HandlerReplaced_OnlyNewOneCalled) {
    std::atomic<int> first{0};
    std::atomic<int> second{0};
    c.client->setRecieveContentsInfoEvent([&](const RecieveContentsInfo&) { ++first; });
    c.client->setRecieveContentsInfoEvent([&](const RecieveContentsInfo&) { ++second; });
    Connect();
    server.sendText(Text(Encode(RecieveContentsInfo{})));
    ASSERT_TRUE(WaitFor([&] { return second == 1; }));
    EXPECT_EQ(first, 0);
}

// A message larger than the limit is bad input: it never reaches a handler, and the
// connection comes back by itself.
// A message over the limit is read past and reported; the connection stays, so a server that
// sends it again on every connect cannot make the client reconnect for ever.
TEST(JovantaServerDispatch, Dispatch_OversizedMessage_DroppedReportedAndConnectionKept) {
    WsTestServer server;
    auto settings = FastSettings();
    // The limit is 65536 bytes. It goes in through the settings given to the constructor, which is
    // why this test builds its own client instead of using the fixture's.
    settings.maxIncomingMessageBytes = 64 * 1024;
    ModeratorClient c(settings);
    std::atomic<int> calls{0};
    c.client->setRecieveContentsInfoEvent([&](const RecieveContentsInfo&) { ++calls; });
    c.client->changeServer(server.hostPort().toStdString());
    c.client->open(1, "S1", nullptr, "pw");
    ASSERT_TRUE(WaitFor([&] { return c.client->IsAlive(); }));

    RecieveContentsInfo huge;
    // Each entry takes at least a digit and a separator, so 100000 of them make roughly 200000
    // bytes, well over the limit.
    huge.contents.joinedGuests.assign(100000, 7);
    server.sendText(Text(Encode(huge)));
    ASSERT_TRUE(WaitFor([&] { return c.events.count(Kind::Error) == 1; }));
    const auto events = c.events.all();
    // The error is the latest event at this point, and its text must name the limit that was
    // exceeded.
    EXPECT_NE(events.back().text.find("65536"), std::string::npos) << events.back().text;
    // A small message on the same connection shows that reading resumes at the right place after
    // the dropped one.
    server.sendText(Text(Encode(RecieveContentsInfo{})));
    ASSERT_TRUE(WaitFor([&] { return calls == 1; }));
    EXPECT_EQ(server.accepted(), 1);
    EXPECT_EQ(c.events.count(Kind::Closed), 0);
}

// Builds a party with one guest per picture, in the given order. Guest ids count from 1 while
// positions count from 0, so the second picture belongs to guest 2 and is found at guests[1].
Party PartyWithPictures(int partyId, const std::vector<std::string>& pictures) {
    Party party;
    party.partyId = partyId;
    int id = 0;
    for (const auto& picture : pictures) {
        Guest guest;
        guest.guestId = ++id;
        guest.picture = picture;
        party.guests.push_back(guest);
    }
    return party;
}

// PARTY_INFO waits for its pictures; a later notification overtakes it, and a later party list
// that needs no download still reaches the handler after the earlier one.
TEST_F(DispatchTest, PartyInfo_WhileImagesLoad_LaterContentsOvertakesAndPartyOrderKept) {
    images.respond = [](const HttpTestServer::Request& request) {
        HttpTestServer::Reply reply;
        // The body repeats the requested path, so the picture a guest ends up with shows which
        // request it came from. The delay leaves time for the later messages to arrive during the
        // download.
        reply.body = "img:" + request.target;
        reply.delayMs = 300;
        return reply;
    };
    std::mutex mutex;
    std::vector<std::string> order;
    std::vector<RecievePartyInfo> parties;
    c.client->setRecievePartyInfoEvent([&](const RecievePartyInfo& rpi) {
        std::lock_guard lock(mutex);
        order.push_back("party");
        parties.push_back(rpi);
    });
    c.client->setRecieveContentsInfoEvent([&](const RecieveContentsInfo&) {
        std::lock_guard lock(mutex);
        order.push_back("contents");
    });
    Connect();

    RecievePartyInfo slow;
    slow.parties = std::vector<Party>{PartyWithPictures(12, {"/S1/12/a.jpg"})};
    RecievePartyInfo quick;
    // Neither entry leads to a download: the first is empty, and the second lies outside the /S1/
    // path of the store opened in Connect(). Only the slow list has to wait.
    quick.parties = std::vector<Party>{PartyWithPictures(12, {"", "/other/12/b.jpg"})};
    server.sendText(Text(Encode(slow)));
    server.sendText(Text(Encode(RecieveContentsInfo{})));
    server.sendText(Text(Encode(quick)));

    ASSERT_TRUE(WaitFor([&] {
        std::lock_guard lock(mutex);
        return order.size() == 3;
    }));
    std::lock_guard lock(mutex);
    // Contents comes first although it was sent second. The two party entries look alike here, so
    // the picture checks below establish which list came first.
    EXPECT_EQ(order, (std::vector<std::string>{"contents", "party", "party"}));
    // A downloaded picture replaces the path with the Base64 of the reply body, while a path that
    // is not downloaded is handed on unchanged.
    EXPECT_EQ(parties[0].parties->front().guests[0].picture,
              QByteArray("img:/S1/12/a.jpg").toBase64().toStdString());
    EXPECT_EQ(parties[1].parties->front().guests[1].picture, "/other/12/b.jpg");
}

} // namespace
