#include "ClientFixture.h"
#include "HttpTestServer.h"
#include "jovanta/connection/JovantaServer.h"
#include "LogCapture.h"
#include "WsTestServer.h"

#include <gtest/gtest.h>

namespace {

using namespace Jovanta::Testing;
using namespace Jovanta::Server::DataType;
using Jovanta::Utility::Server::AsyncResult;
using Jovanta::Utility::Server::JovantaServer;
using Reply = HttpTestServer::Reply;

std::string B64(const QByteArray& bytes) {
    return bytes.toBase64().toStdString();
}

// Guests are added in the order of the pictures, so a result can be compared with its input by
// position.
RecievePartyInfo PartyList(int partyId, const std::vector<std::string>& pictures) {
    Party party;
    party.partyId = partyId;
    for (const auto& picture : pictures) {
        Guest guest;
        guest.picture = picture;
        party.guests.push_back(guest);
    }
    RecievePartyInfo rpi;
    rpi.parties = std::vector<Party>{party};
    return rpi;
}

// Reads only the first party and checks nothing, so the list must be set and hold at least one
// party.
std::vector<std::string> Pictures(const RecievePartyInfo& rpi) {
    std::vector<std::string> out;
    for (const auto& guest : rpi.parties->front().guests) {
        out.push_back(guest.picture);
    }
    return out;
}

/// A client whose store code is "S1" (set by open) and whose image host is a test server.
class ImageTest : public ::testing::Test {
protected:
    void SetUp() override {
        c.client->changeServer(ws.hostPort().toStdString());
        c.client->open(1, "S1", nullptr, "pw");
        c.client->changeImgServer("http", host.hostPort().toStdString());
        // The body names the requested target, so a picture given to the wrong guest shows up as a
        // difference. Cases about failures replace this function before they fetch.
        host.respond = [](const HttpTestServer::Request& request) {
            return Reply{Reply::Kind::Answer, 200, "img:" + request.target, 0};
        };
    }
    RecievePartyInfo Resolve(RecievePartyInfo rpi) {
        const auto result = c.client->ParseImage(std::move(rpi));
        // EXPECT rather than ASSERT, because ASSERT returns without a value and this method has to
        // return one.
        EXPECT_TRUE(WaitFor([&] { return result.isReady(); }));
        return result.value();
    }

    // Members are destroyed in reverse order, so the client goes first while both servers still
    // exist.
    WsTestServer ws;
    HttpTestServer host;
    ModeratorClient c;
};

TEST(JovantaServerImage, IsAcceptedPicturePath_Prefixes_OnlyOwnPartyOrPresets) {
    // The party id has to match as a whole folder name: for party 12, both "/S1/120/" and "/S1/1/"
    // are refused although their digits overlap. The leading "/" is required too.
    const std::pair<std::string, bool> cases[] = {
        {"/S1/12/a.jpg", true},
        {"/common/preset/x.png", true},
        {"/S1/120/a.jpg", false},
        {"/S2/12/a.jpg", false},
        {"/S1/1/a.jpg", false},
        {"S1/12/a.jpg", false},
        {"/common/other/x", false},
        {"", false},
        // Dot segments, plain or encoded, and anything the host would read as another path.
        {"/S1/12/../../etc/passwd", false},
        {"/S1/12/../13/a.jpg", false},
        {"/S1/12/./a.jpg", false},
        {"/S1/12/%2e%2e/%2E%2E/etc/passwd", false},
        {"/S1/12/.%2e/x", false},
        {"/common/preset/../../x", false},
        {"/S1/12/a.jpg?x=1", false},
        {"/S1/12/a.jpg#top", false},
        {"/S1/12/a.jpg%3Fx", false},
        {"/S1/12/..\\..\\x", false},
        // A "%" without two hex digits is no escape: it must not swallow the "/." after it.
        {"/S1/12/%/.", false},
        {"/S1/12/%/../%/../x", false},
        {"/S1/12/%g/%2e%2e/x", false},
        {"/S1/12/100%25.jpg", true},
        {"/S1/12/%zz.jpg", true},
        {"/S1/12/a..b.jpg", true},
        {"/S1/12/.hidden.jpg", true},
    };
    for (const auto& [path, accepted] : cases) {
        EXPECT_EQ(JovantaServer::IsAcceptedPicturePath(path, "S1", 12), accepted) << path;
    }
}

// A path that leaves the party's folder once the host normalises it is never requested.
TEST_F(ImageTest, ParseImage_PathWithDotSegments_NotFetchedAndKept) {
    const std::vector<std::string> paths{"/S1/12/../../etc/passwd", "/S1/12/%2e%2e/x.jpg",
                                         "/S1/12/a.jpg?../x"};
    // A refused path comes back as it was, which differs from a failed download, where the guest
    // ends up with an empty picture.
    EXPECT_EQ(Pictures(Resolve(PartyList(12, paths))), paths);
    EXPECT_TRUE(host.requests().isEmpty());
}

TEST_F(ImageTest, ParseImage_MixedPaths_ResolvesOnlyAcceptedOnes) {
    // The list mixes own, empty, foreign and preset paths and repeats one, so the result must keep
    // every position and fill both guests that share a picture.
    const auto resolved = Resolve(PartyList(
        12, {"/S1/12/a.jpg", "", "/S2/12/b.jpg", "/common/preset/p.png", "/S1/12/a.jpg"}));
    EXPECT_EQ(Pictures(resolved),
              (std::vector<std::string>{B64("img:/S1/12/a.jpg"), "", "/S2/12/b.jpg",
                                        B64("img:/common/preset/p.png"), B64("img:/S1/12/a.jpg")}));
    EXPECT_EQ(host.countFor("/S2/12/b.jpg"), 0);
    // No doubled "/" although the base set by changeImgServer ends in one.
    EXPECT_EQ(host.countFor("//S1/12/a.jpg"), 0);
    // At least one, not exactly one: whether the repeated path leads to a second request is left
    // open here.
    EXPECT_GE(host.countFor("/S1/12/a.jpg"), 1);
}

TEST_F(ImageTest, ParseImage_AllCached_NoDownload) {
    // This first round fills the cache; its result is not needed.
    Resolve(PartyList(12, {"/S1/12/a.jpg"}));
    const auto requestsBefore = host.requests().size();
    const auto resolved = Resolve(PartyList(12, {"/S1/12/a.jpg", "/S1/12/a.jpg"}));
    // Compared with the count taken just before, so whatever the first round needed does not
    // matter.
    EXPECT_EQ(host.requests().size(), requestsBefore);
    EXPECT_EQ(Pictures(resolved), (std::vector<std::string>(2, B64("img:/S1/12/a.jpg"))));
    EXPECT_FALSE(c.client->IsNeedGetImage("/S1/12/a.jpg"));
}

// An unset list and an empty list are different inputs and must stay different. Pictures cannot be
// used on either, since it reads the first party.
TEST_F(ImageTest, ParseImage_NoPartyList_DeliveredUnchanged) {
    RecievePartyInfo none;
    EXPECT_FALSE(Resolve(none).parties.has_value());
    RecievePartyInfo empty;
    empty.parties.emplace();
    EXPECT_TRUE(Resolve(empty).parties->empty());
}

// The status is not examined: an error page is cached like a picture.
TEST_F(ImageTest, GetImages_ErrorStatusWithBody_CachedAsPicture) {
    host.respond = [](const HttpTestServer::Request&) {
        return Reply{Reply::Kind::Answer, 404, "not found", 0};
    };
    const auto done = c.client->GetImages({"/S1/12/missing.jpg"});
    ASSERT_TRUE(WaitFor([&] { return done.isReady(); }));
    EXPECT_EQ(c.client->GetImageBase64("/S1/12/missing.jpg"), B64("not found"));
}

TEST_F(ImageTest, GetImages_EveryDownloadFails_FivePassesThenEmptyPictures) {
    // A reset fails at once, while a silent host makes each pass last until its time limit. With
    // the 500 ms of FastSettings, five silent passes take about 2.5 s, well inside the 10 s cap of
    // WaitFor.
    for (const auto kind : {Reply::Kind::Reset, Reply::Kind::Silent}) {
        LogCapture log;
        host.respond = [kind](const HttpTestServer::Request&) {
            return Reply{kind, 200, {}, 0};
        };
        // The client and host live through both rounds, so each round has its own path to keep the
        // request counts apart.
        const std::string path =
            kind == Reply::Kind::Reset ? "/S1/12/reset.jpg" : "/S1/12/silent.jpg";
        const auto resolved = Resolve(PartyList(12, {path}));
        // The network stack itself may resend a GET once when the connection drops, so the
        // passes are counted from the log.
        EXPECT_EQ(log.count("Wait Start."), 5) << path;
        // The first pass is no retry: 1 + 4 = 5 passes.
        EXPECT_EQ(log.count("Retry GetImages."), 4) << path;
        EXPECT_GE(host.countFor(QByteArray::fromStdString(path)), 5) << path;
        // The path is replaced by empty text once the passes are used up, so a guest does not keep
        // a path that could not be loaded.
        EXPECT_EQ(Pictures(resolved), (std::vector<std::string>{""}));
        // A failure leaves nothing in the cache, so a later call asks for the picture again.
        EXPECT_TRUE(c.client->IsNeedGetImage(path));
        EXPECT_TRUE(log.contains(kind == Reply::Kind::Reset ? "GetImages Exception:"
                                                            : "GetImages タイムアウト:"));
    }
}

TEST_F(ImageTest, GetImages_FailsOnceThenAnswers_RetryPassFetchesOnlyFailedPath) {
    int flaky = 0;
    host.respond = [&flaky](const HttpTestServer::Request& request) {
        // The counter moves only when the target matches, because && stops early. The first
        // request for the flaky path sees 0 and is reset, the second sees 1 and is answered, and
        // requests for the other path never use up the failure.
        if (request.target == "/S1/12/flaky.jpg" && flaky++ == 0) {
            return Reply{Reply::Kind::Reset, 200, {}, 0};
        }
        return Reply{Reply::Kind::Answer, 200, "img:" + request.target, 0};
    };
    const auto resolved = Resolve(PartyList(12, {"/S1/12/flaky.jpg", "/S1/12/fine.jpg"}));
    EXPECT_EQ(Pictures(resolved),
              (std::vector<std::string>{B64("img:/S1/12/flaky.jpg"), B64("img:/S1/12/fine.jpg")}));
    // Two in either case: one request is reset and the next is answered, whether that one comes
    // from a retry pass or from the network stack's own resend.
    EXPECT_EQ(host.countFor("/S1/12/flaky.jpg"), 2);
    // The picture that arrived in the first pass must not be fetched again with the failed one.
    EXPECT_EQ(host.countFor("/S1/12/fine.jpg"), 1);
}

TEST_F(ImageTest, DeleteImageCacheByPartyId_Prefix_RemovesOnlyThatParty) {
    // GetImages is called directly because ParseImage for party 12 would leave out the path of
    // party 120, which has to be in the cache for this check.
    const auto done = c.client->GetImages(
        {"/S1/12/a.jpg", "/S1/120/a.jpg", "/common/preset/x.png", "/S1/12/sub/b.jpg"});
    ASSERT_TRUE(WaitFor([&] { return done.isReady(); }));
    c.client->DeleteImageCacheByPartyId("S1", "12");
    EXPECT_TRUE(c.client->IsNeedGetImage("/S1/12/a.jpg"));
    // Deletion goes by the folder prefix, so files in subfolders go too, while "/S1/120/" must not
    // count as part of "/S1/12".
    EXPECT_TRUE(c.client->IsNeedGetImage("/S1/12/sub/b.jpg"));
    EXPECT_FALSE(c.client->IsNeedGetImage("/S1/120/a.jpg"));
    EXPECT_FALSE(c.client->IsNeedGetImage("/common/preset/x.png"));
    // ASSERT stops the test here, since the next line dereferences the optional.
    ASSERT_TRUE(c.client->GetGuestCache("/S1/120/a.jpg").has_value());
    EXPECT_EQ(c.client->GetGuestCache("/S1/120/a.jpg")->base64data, B64("img:/S1/120/a.jpg"));
    EXPECT_FALSE(c.client->GetGuestCache("/S1/12/a.jpg").has_value());
    // A path that is not cached gives empty text, the same as a picture that failed to load.
    EXPECT_EQ(c.client->GetImageBase64("/S1/12/a.jpg"), "");
}

} // namespace

namespace {

// Every missing picture is requested at once, well past the six connections a client object of
// the toolkit opens per host, and an API call to the same host is answered while they all wait.
TEST(JovantaServerImageLoad, EightyPicturesHeldByTheHost_AllAtOnceApiAnsweredMeanwhile) {
    HttpTestServer host;
    host.respond = [](const HttpTestServer::Request& request) {
        // Pictures and API calls reach the same host and are told apart by their target. Only
        // pictures are held, for 2000 ms each.
        if (request.target.contains("getControllers")) {
            return Reply{Reply::Kind::Answer, 200, R"({"result":0})", 0};
        }
        return Reply{Reply::Kind::Answer, 200, "img:" + request.target, 2000};
    };
    auto settings = FastSettings();
    // Well above the 2000 ms hold, so that no picture times out and is asked for again, which
    // would upset the exact request counts below.
    settings.restApiTimeout = std::chrono::milliseconds(6000);
    ModeratorClient c(settings);
    c.client->changeImgServer("http", host.hostPort().toStdString());
    c.client->changeApiServer("http", host.hostPort().toStdString());
    // The client is never opened here, so the paths lie in the preset folder, which belongs to no
    // store or party.
    std::vector<std::string> paths;
    for (int i = 0; i < 80; ++i) {
        paths.push_back("/common/preset/g" + std::to_string(i) + ".jpg");
    }
    const auto resolved = c.client->ParseImage(PartyList(12, paths));
    // All 80 reach the host before any is answered: none waits for another's connection.
    ASSERT_TRUE(WaitFor([&] { return host.requests().size() == 80; }));
    const auto controllers = c.client->GetControllers();
    ASSERT_TRUE(WaitFor([&] { return controllers.isReady(); }));
    // Proves the point only while the host still holds the pictures, so the API answer has to
    // arrive within the 2000 ms.
    EXPECT_FALSE(resolved.isReady()) << "the API call waited behind the pictures";
    EXPECT_EQ(controllers.value().result, Jovanta::Server::Enum::ApiResult::SUCCESS);

    ASSERT_TRUE(WaitFor([&] { return resolved.isReady(); }));
    const auto pictures = Pictures(resolved.value());
    for (std::size_t i = 0; i < paths.size(); ++i) {
        EXPECT_EQ(pictures[i], B64("img:" + QByteArray::fromStdString(paths[i]))) << i;
    }
    // 80 pictures and one API call make 81.
    EXPECT_EQ(host.requests().size(), 81) << "no picture was asked for twice";
}

// Beyond the downloads that run at once, pictures wait for a free place; their time limit starts
// when they are sent, so a waiting picture is not given up (nor asked for again) for the wait.
TEST(JovantaServerImageLoad, MorePicturesThanRunAtOnce_LimitCountsFromTheSend) {
    HttpTestServer host;
    host.respond = [](const HttpTestServer::Request& request) {
        return Reply{Reply::Kind::Answer, 200, "img:" + request.target, 400};
    };
    auto settings = FastSettings();
    // Longer than one 400 ms answer but shorter than the three waves together, so the last wave
    // would run out of time if the limit counted from the call.
    settings.restApiTimeout = std::chrono::milliseconds(1000);
    settings.maxParallelPictureDownloads = 12; // three waves of 400 ms: the last ends at 1.2 s
    ModeratorClient c(settings);
    c.client->changeImgServer("http", host.hostPort().toStdString());
    std::vector<std::string> paths;
    // 36 pictures over 12 places make the three waves.
    for (int i = 0; i < 36; ++i) {
        paths.push_back("/common/preset/w" + std::to_string(i) + ".jpg");
    }
    const auto resolved = c.client->ParseImage(PartyList(12, paths));
    ASSERT_TRUE(WaitFor([&] { return resolved.isReady(); }));
    const auto pictures = Pictures(resolved.value());
    for (std::size_t i = 0; i < paths.size(); ++i) {
        EXPECT_EQ(pictures[i], B64("img:" + QByteArray::fromStdString(paths[i]))) << i;
    }
    // One request per picture shows that none was given up while waiting and sent again.
    EXPECT_EQ(host.requests().size(), 36);
    // The host counts a request as in flight from its arrival until its delay has passed.
    EXPECT_LE(host.maxInFlight(), 12);
}

// A limit of no downloads at once is read as one at a time: the pictures still arrive.
TEST(JovantaServerImageLoad, NoDownloadsAtOnceSet_OneAtATime) {
    HttpTestServer host;
    host.respond = [](const HttpTestServer::Request& request) {
        return Reply{Reply::Kind::Answer, 200, "img:" + request.target, 0};
    };
    auto settings = FastSettings();
    settings.maxParallelPictureDownloads = 0;
    ModeratorClient c(settings);
    c.client->changeImgServer("http", host.hostPort().toStdString());
    const std::vector<std::string> paths = {"/common/preset/a.jpg", "/common/preset/b.jpg"};
    const auto resolved = c.client->ParseImage(PartyList(12, paths));
    ASSERT_TRUE(WaitFor([&] { return resolved.isReady(); }));
    EXPECT_EQ(Pictures(resolved.value()),
              (std::vector<std::string>{B64("img:/common/preset/a.jpg"),
                                        B64("img:/common/preset/b.jpg")}));
    EXPECT_EQ(host.maxInFlight(), 1);
}

// The client goes while its pictures are downloaded, shrunk and waiting for a free place: the
// fetch ends as a failure for every one of them instead of staying pending for ever.
TEST(JovantaServerImageLoad, ClientDestroyedMidFetch_FetchFailsNothingLeftPending) {
    HttpTestServer host;
    host.respond = [](const HttpTestServer::Request& request) {
        return Reply{Reply::Kind::Answer, 200, "img:" + request.target,
                     request.target.endsWith("/w0.jpg") ? 0 : 300};
    };
    auto settings = FastSettings();
    settings.maxParallelPictureDownloads = 4;
    settings.pictureThumbnailSide = 192;
    ModeratorClient c(settings);
    c.client->changeImgServer("http", host.hostPort().toStdString());
    std::vector<std::string> paths;
    for (int i = 0; i < 40; ++i) {
        paths.push_back("/common/preset/w" + std::to_string(i) + ".jpg");
    }
    const auto resolved = c.client->ParseImage(PartyList(12, paths));
    ASSERT_TRUE(WaitFor([&] { return host.requests().size() == 4; }));
    c.client.reset();
    ASSERT_TRUE(WaitFor([&] { return resolved.isReady(); }));
    EXPECT_FALSE(resolved.ok());
    EXPECT_EQ(host.requests().size(), 4) << "no picture was asked for after the client went";
}

// A body over its cap is not read: that picture stays empty and that call fails with ERROR, and
// the rest go on as usual.
TEST(JovantaServerImageLoad, BodiesOverTheirCap_PictureEmptyApiCallError) {
    HttpTestServer host;
    host.respond = [](const HttpTestServer::Request& request) {
        // Matches the picture name as well as the API base path, which the loop below ends in
        // "/big" or "/small".
        const bool big = request.target.contains("big");
        if (request.target.contains("getControllers")) {
            // Both bodies are complete JSON with result 0, so only the size can turn the big one
            // into an error.
            return Reply{Reply::Kind::Answer, 200,
                         R"({"result":0,"pad":")" + QByteArray(big ? 70000 : 100, 'x') + "\"}", 0};
        }
        return Reply{Reply::Kind::Answer, 200, QByteArray(big ? 70000 : 1000, 'j'), 0};
    };
    auto settings = FastSettings();
    // 64 * 1024 is 65536 bytes: the 70000 byte bodies exceed it, and the small ones stay far
    // below.
    settings.maxPictureBytes = 64 * 1024;
    settings.maxApiBodyBytes = 64 * 1024;
    ModeratorClient c(settings);
    c.client->changeImgServer("http", host.hostPort().toStdString());
    const auto resolved =
        c.client->ParseImage(PartyList(12, {"/common/preset/big.jpg", "/common/preset/ok.jpg"}));
    ASSERT_TRUE(WaitFor([&] { return resolved.isReady(); }));
    EXPECT_EQ(Pictures(resolved.value()),
              (std::vector<std::string>{"", B64(QByteArray(1000, 'j'))}));

    const std::pair<std::string, int> calls[] = {{"small", 0}, {"big", 9}};
    for (const auto& [api, result] : calls) {
        c.client->changeApiServer("http", host.hostPort().toStdString() + "/" + api);
        const auto answered = c.client->GetControllers();
        ASSERT_TRUE(WaitFor([&] { return answered.isReady(); }));
        // An oversized body still completes the call normally; the failure is carried in the
        // result field of the record, not in the asynchronous result.
        ASSERT_TRUE(answered.ok()) << api;
        EXPECT_EQ(static_cast<int>(answered.value().result), result) << api;
    }
}

} // namespace
