/*
 * Covers the registering client in two parts. One test opens a WebSocket connection and checks its
 * address, one request and one pushed message. The others call GetGuestInfo over HTTP with two
 * local servers, one for the API and one for pictures: the guest's answer comes first, then an
 * accepted picture path is downloaded and replaced by its Base64 text. The image server normally
 * answers with the requested path, so the result shows which picture was fetched.
 */
#include "jovanta/connection/JovantaRegister.h"

#include "jovanta/wire/WireRecords.h"
#include "LogCapture.h"
#include "RoleClientFixture.h"

#include <atomic>
#include <gtest/gtest.h>

namespace {

using namespace Jovanta::Testing;
using namespace Jovanta::Server::DataType;
using namespace Jovanta::Server::Enum;
using Jovanta::Utility::Server::JovantaRegister;
using Reply = HttpTestServer::Reply;

std::string B64(const QByteArray& bytes) {
    return bytes.toBase64().toStdString();
}

QByteArray GuestAnswer(const std::string& picture) {
    GetGuestResponse response;
    response.guest.guestId = 4;
    response.guest.name = "佐藤";
    response.guest.picture = picture;
    response.message = "ok";
    return QByteArray::fromStdString(Encode(response));
}

TEST(JovantaRegisterConnection, OpenAndRegistGuest_RegisterAddressAndRequest) {
    WsTestServer server;
    RoleClient<JovantaRegister> c;
    c.client->changeServer(server.hostPort().toStdString());
    const std::string rid = c.client->open(2, "S1", nullptr, "pw");
    ASSERT_TRUE(WaitFor([&] { return c.client->IsAlive() && server.current() != nullptr; }));
    EXPECT_EQ(server.requestUrls().front().path(), "/register");
    EXPECT_EQ(FirstQuery(server, rid), "t=2&v=v0.1.0&ip=192.168.0.10&s=S1&w=pw&d=device-1&r={r}");

    RegistGuestRequest regist;
    regist.partyId = 12;
    regist.controllerId = 3;
    regist.guestId = 4;
    regist.picture = "data";
    ExpectEachSent<JovantaRegister>(
        server, *c.client,
        {{"registGuest", [](JovantaRegister& r) { return r.registGuest(12, 3, 4, "data"); },
          Sent(15000001, AppType::REGIST, "", regist)}});

    // Starts at 0, so 12 can only come from the decoded record.
    std::atomic<int> updated{0};
    c.client->setRecieveGuestUpdateInfo(
        [&](const RecieveGuestUpdateInfo& r) { updated = r.guestUpdateInfo.partyId; });
    RecieveGuestUpdateInfo info;
    info.guestUpdateInfo.partyId = 12;
    info.guestUpdateInfo.isUpdate = true;
    server.sendText(QString::fromStdString(Encode(info)));
    EXPECT_TRUE(WaitFor([&] { return updated == 12; }));
}

/// A register client whose API and image host are test servers; the API answers with a guest
/// whose picture is `picture`.
class GuestInfoTest : public ::testing::Test {
protected:
    // No open here: these calls go over HTTP and get store code, password and party as arguments.
    void SetUp() override {
        c.client->changeApiServer("http", api.hostPort().toStdString());
        c.client->changeImgServer("http", images.hostPort().toStdString());
        // Captures `this`, so picture is read at each request and a test can change it between two
        // calls.
        api.respond = [this](const HttpTestServer::Request&) {
            return Reply{Reply::Kind::Answer, 200, GuestAnswer(picture), 0};
        };
        images.respond = [](const HttpTestServer::Request& request) {
            return Reply{Reply::Kind::Answer, 200, "img:" + request.target, 0};
        };
    }
    GetGuestResponse Fetch(const std::string& storeCode, int partyId) {
        const auto result = Await(c.client->GetGuestInfo(storeCode, "pw", partyId, 4));
        EXPECT_TRUE(result.ok()) << (result.ok() ? "" : result.error());
        // On failure the check above has already failed the test; the empty record keeps callers
        // going without reading a value that is not there.
        return result.ok() ? result.value() : GetGuestResponse{};
    }

    HttpTestServer api;
    HttpTestServer images;
    RoleClient<JovantaRegister> c;
    std::string picture;
};

TEST_F(GuestInfoTest, GetGuestInfo_Request_BodyAndAddressAsTheTableSays) {
    // picture is still empty here, so the answer brings no path to download.
    const GetGuestResponse response = Fetch("S1", 12);
    EXPECT_EQ(response.result, ApiResult::SUCCESS);
    EXPECT_EQ(response.guest.name, "佐藤");
    ASSERT_EQ(api.requests().size(), 1);
    EXPECT_EQ(api.requests().front().method, "POST");
    EXPECT_EQ(api.requests().front().target, "/getGuestInfo?v=v0.1.0");
    EXPECT_EQ(api.requests().front().body,
              R"({"storeCode":"S1","password":"pw","partyId":12,"guestId":4})");
}

// The picture is resolved against the store code and party given to the call, not against the
// connection's; only accepted paths are fetched, and a fetched one is never fetched again.
TEST_F(GuestInfoTest, GetGuestInfo_Pictures_OnlyAcceptedPathsResolved) {
    struct Case {
        std::string picture;
        std::string storeCode;
        int partyId;
        std::string expected;
        int downloads;
    };
    // Rows share one client and so one cache; their order matters, as the second row needs the
    // first. For store S2 and party 7 only the /S2/7/ and /common/preset/ paths are resolved:
    // /S2/70/ merely begins with the same digits and /S3/7/ has another store code. A rejected
    // path comes back unchanged, not emptied.
    const Case cases[] = {
        {"/S2/7/a.jpg", "S2", 7, B64("img:/S2/7/a.jpg"), 1},
        {"/S2/7/a.jpg", "S2", 7, B64("img:/S2/7/a.jpg"), 0}, // cached by the row before
        {"/common/preset/p.png", "S2", 7, B64("img:/common/preset/p.png"), 1},
        {"/S2/70/a.jpg", "S2", 7, "/S2/70/a.jpg", 0},
        {"/S3/7/a.jpg", "S2", 7, "/S3/7/a.jpg", 0},
        {"", "S2", 7, "", 0},
    };
    for (const auto& test : cases) {
        picture = test.picture;
        // The server's list grows over the rows, so each one is judged by the difference.
        const auto before = images.requests().size();
        const GetGuestResponse response = Fetch(test.storeCode, test.partyId);
        EXPECT_EQ(response.guest.picture, test.expected) << test.picture;
        EXPECT_EQ(images.requests().size() - before, test.downloads) << test.picture;
    }
}

TEST_F(GuestInfoTest, GetGuestInfo_Download_LogsInOrder) {
    picture = "/S1/12/a.jpg";
    LogCapture log;
    Fetch("S1", 12);
    const QStringList lines = log.lines();
    const QStringList expected{"Add Path : /S1/12/a.jpg", "Get Path Count : 1",
                               "Exchange Base64 Start --->", "Exchange Base64 End   <---"};
    qsizetype at = 0;
    for (const QString& line : expected) {
        // Each search starts where the last line was found, which checks the order and allows
        // other lines in between.
        at = lines.indexOf(line, at);
        EXPECT_GE(at, 0) << line.toStdString();
    }
}

TEST_F(GuestInfoTest, GetGuestInfo_PictureNeverArrives_EmptyPictureAfterRetries) {
    picture = "/S1/12/gone.jpg";
    LogCapture log;
    images.respond = [](const HttpTestServer::Request&) {
        return Reply{Reply::Kind::Reset, 200, {}, 0};
    };
    const GetGuestResponse response = Fetch("S1", 12);
    EXPECT_EQ(response.result, ApiResult::SUCCESS);
    // A failed download does not fail the call: the guest still arrives, with the picture emptied,
    // whereas a path that is not accepted would be returned as it is.
    EXPECT_EQ(response.guest.picture, "");
    // Passes are counted from the log: the network stack may resend a dropped GET once.
    EXPECT_EQ(log.count("Wait Start."), 5);
    // The failure is not cached, so the path still counts as one to fetch.
    EXPECT_TRUE(c.client->IsNeedGetImage("/S1/12/gone.jpg"));
}

TEST_F(GuestInfoTest, GetGuestInfo_TimeoutOrGarbage_ErrorResultOrFailure) {
    api.respond = [](const HttpTestServer::Request&) {
        return Reply{Reply::Kind::Silent, 200, {}, 0};
    };
    const GetGuestResponse timedOut = Fetch("S1", 12);
    EXPECT_EQ(timedOut.result, ApiResult::ERROR);
    // Encoding both sides compares the whole record at once: apart from result ERROR nothing may
    // differ from a fresh GetGuestResponse.
    EXPECT_EQ(Encode(timedOut), Encode([] {
                  GetGuestResponse made;
                  made.result = ApiResult::ERROR;
                  return made;
              }()));
    // Without an answer there is no picture path, hence no download.
    EXPECT_TRUE(images.requests().isEmpty());

    api.respond = [](const HttpTestServer::Request&) {
        return Reply{Reply::Kind::Answer, 500, "Internal Server Error", 0};
    };
    // Await is called directly, since Fetch would report this expected failure as a test failure.
    const auto garbage = Await(c.client->GetGuestInfo("S1", "pw", 12, 4));
    EXPECT_FALSE(garbage.ok());
}

} // namespace
