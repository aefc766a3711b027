/*
 * Checks what callers of the client's HTTP functions get back when a host answers, stalls, breaks
 * off or cannot be reached, and when the client itself is destroyed. The tests point a client at a
 * test server, script its replies through respond, start calls and wait on the AsyncResult each
 * call returns. Raw API calls report failures as marker text inside a successful result.
 * GetControllers turns those markers into an ERROR record, and its result itself fails when the
 * reply is not JSON.
 */
#include "ClientFixture.h"
#include "HttpTestServer.h"
#include "jovanta/connection/JovantaModerator.h"
#include "jovanta/connection/JovantaServer.h"
#include "jovanta/connection/NetworkThread.h"
#include "LogCapture.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <QElapsedTimer>
#include <QTcpServer>

namespace {

using namespace Jovanta::Testing;
using Jovanta::Server::Enum::ApiResult;
using Jovanta::Utility::Server::AsyncResult;
using Jovanta::Utility::Server::ConnectionSettings;
using Jovanta::Utility::Server::JovantaServer;
using Reply = HttpTestServer::Reply;

// Waits for the result and returns its value. EXPECT is used because gtest's ASSERT macros need a
// function returning void. The reference comes from the result, so callers keep the result in a
// variable while they use it.
template <class T> const T& Await(const AsyncResult<T>& result) {
    EXPECT_TRUE(WaitFor([&] { return result.isReady(); }));
    return result.value();
}

/// A port on which nothing listens.
quint16 ClosedPort() {
    // Port 0 lets the system choose a free port. The probe stops listening when it is destroyed on
    // return, after the number has been read.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

TEST(JovantaServerHttp, GetReturnStatus_Markers_ClassifyByPrefix) {
    // 1 is a time-out, 2 an exception and 0 anything else, including empty text. The marker must
    // be at the very start: one leading space already makes it 0.
    const std::pair<std::string, int> cases[] = {
        {":Timeout:", 1},
        {":Exception:Connection refused", 2},
        {":Exception:", 2},
        {R"({"result":0})", 0},
        {"", 0},
        {" :Timeout:", 0},
    };
    for (const auto& [text, status] : cases) {
        EXPECT_EQ(JovantaServer::GetReturnStatus(text), status) << text;
    }
}

// The body is handed on whatever the status; address, method and content type are fixed.
TEST(JovantaServerHttp, ApiPost_AnyStatus_YieldsBodyAndSendsJsonToVersionedAddress) {
    HttpTestServer api;
    ModeratorClient c;
    c.client->changeApiServer("http", api.hostPort().toStdString());
    for (const int status : {200, 404, 500}) {
        api.respond = [status](const HttpTestServer::Request&) {
            return Reply{Reply::Kind::Answer, status,
                         "{\"status\":" + QByteArray::number(status) + "}", 0};
        };
        // Awaited before the next round replaces respond, so each reply belongs to the status
        // being tested.
        const auto result = c.client->ApiPost("getControllers", R"({"storeCode":"S1"})");
        EXPECT_EQ(Await(result), "{\"status\":" + std::to_string(status) + "}");
    }
    // One request per status: the error statuses 404 and 500 are not retried.
    ASSERT_EQ(api.requests().size(), 3);
    const auto& request = api.requests().front();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.target, "/getControllers?v=v0.1.0");
    EXPECT_EQ(request.contentType, "application/json");
    EXPECT_EQ(request.body, R"({"storeCode":"S1"})");
}

// Our own deadline must end a request that is silent and one that trickles bytes (the network
// stack's transfer time-out only fires on silence).
TEST(JovantaServerHttp, ApiPost_SlowOrBrokenServer_YieldsMarker) {
    struct Case {
        const char* name;
        Reply::Kind kind;
        int delayMs;
        int expectedStatus;
    };
    // Expected status 1 stands for the time-out marker and 2 for the exception marker. The first
    // three cases run into the client's time limit, while the reset ends the request earlier with
    // a network error.
    const Case cases[] = {
        {"answer after the limit", Reply::Kind::Answer, 3000, 1},
        {"silent", Reply::Kind::Silent, 0, 1},
        {"trickle", Reply::Kind::Trickle, 0, 1},
        {"reset", Reply::Kind::Reset, 0, 2},
    };
    HttpTestServer api;
    ModeratorClient c;
    c.client->changeApiServer("http", api.hostPort().toStdString());
    for (const auto& test : cases) {
        // Created anew for each case, so a line logged by an earlier case cannot satisfy the
        // checks below.
        LogCapture log;
        api.respond = [&test](const HttpTestServer::Request&) {
            return Reply{test.kind, 200, "{}", test.delayMs};
        };
        const auto result = c.client->ApiPost2("getLeaderButton", "{}");
        const std::string& text = Await(result);
        EXPECT_EQ(JovantaServer::GetReturnStatus(text), test.expectedStatus)
            << test.name << ": " << text;
        if (test.expectedStatus == 1) {
            EXPECT_EQ(text, ":Timeout:") << test.name;
            EXPECT_TRUE(log.contains("タイムアウト:")) << test.name;
        } else {
            // Longer than the bare prefix means that an error message follows it.
            EXPECT_GT(text.size(), std::string(":Exception:").size()) << "carries the message";
            EXPECT_TRUE(log.contains("Exception:")) << test.name;
        }
    }
}

TEST(JovantaServerHttp, ApiPost_RealTimeLimit_TimesOutAfterThreeSeconds) {
    HttpTestServer api;
    api.respond = [](const HttpTestServer::Request&) {
        return Reply{Reply::Kind::Silent, 200, {}, 0};
    };
    // Default settings instead of FastSettings(), because the time limit used in production is
    // what is being measured.
    ModeratorClient c(ConnectionSettings{});
    c.client->changeApiServer("http", api.hostPort().toStdString());
    QElapsedTimer clock;
    // Started before the call, so the measured time covers the whole request. The lower bound is
    // 3000 ms less 5 %, which is 2850.
    clock.start();
    const auto result = c.client->ApiPost("getControllers", "{}");
    EXPECT_EQ(Await(result), ":Timeout:");
    EXPECT_GE(clock.elapsed(), 2850); // coarse timers may fire up to 5 % early
}

TEST(JovantaServerHttp, GetControllers_ServerAnswers_DecodesOrReportsError) {
    struct Case {
        const char* name;
        Reply reply;
        // Tells whether the AsyncResult itself succeeds. The next field is the result code inside
        // the decoded record, which is compared only when this one is true.
        bool ok;
        ApiResult result;
        std::size_t controllers;
    };
    // The HTTP status plays no part: a 500 with a JSON object decodes like any other reply, and
    // absent fields leave SUCCESS and an empty list. Time-out and reset give a successful result
    // holding ERROR; only the HTML page makes the result fail.
    const Case cases[] = {
        {"list",
         {Reply::Kind::Answer, 200,
          R"({"result":0,"controllers":[{"controllerId":3},{"controllerId":4}]})", 0},
         true,
         ApiResult::SUCCESS,
         2},
        {"empty object", {Reply::Kind::Answer, 200, "{}", 0}, true, ApiResult::SUCCESS, 0},
        {"error page with JSON",
         {Reply::Kind::Answer, 500, R"({"message":"down"})", 0},
         true,
         ApiResult::SUCCESS,
         0},
        {"time-out", {Reply::Kind::Silent, 200, {}, 0}, true, ApiResult::ERROR, 0},
        {"reset", {Reply::Kind::Reset, 200, {}, 0}, true, ApiResult::ERROR, 0},
        {"not JSON", {Reply::Kind::Answer, 502, "<html>Bad gateway</html>", 0}, false, {}, 0},
    };
    HttpTestServer api;
    ModeratorClient c;
    c.client->changeApiServer("http", api.hostPort().toStdString());
    for (const auto& test : cases) {
        api.respond = [&test](const HttpTestServer::Request&) {
            return test.reply;
        };
        const auto result = c.client->GetControllers();
        ASSERT_TRUE(WaitFor([&] { return result.isReady(); })) << test.name;
        // Fatal on mismatch, because the branches below read either the value or the error
        // depending on this outcome.
        ASSERT_EQ(result.ok(), test.ok) << test.name;
        if (test.ok) {
            EXPECT_EQ(result.value().result, test.result) << test.name;
            EXPECT_EQ(result.value().controllers.size(), test.controllers) << test.name;
        } else {
            EXPECT_FALSE(result.error().empty());
        }
    }
}

// A refused connection is reported like a reset one: the result succeeds and carries ERROR with no
// controllers.
TEST(JovantaServerHttp, GetControllers_ServerUnreachable_YieldsErrorResult) {
    ModeratorClient c;
    c.client->changeApiServer("http", "127.0.0.1:" + std::to_string(ClosedPort()));
    const auto result = c.client->GetControllers();
    ASSERT_TRUE(WaitFor([&] { return result.isReady(); }));
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.value().result, ApiResult::ERROR);
    EXPECT_TRUE(result.value().controllers.empty());
}

// Calls overlap on the one shared client.
TEST(JovantaServerHttp, ApiPost_ManyAtOnce_AllAnsweredInParallel) {
    HttpTestServer api;
    api.respond = [](const HttpTestServer::Request& request) {
        // Echoing the body ties each answer to its own call, and the 100 ms delay keeps requests
        // open long enough to overlap.
        return Reply{Reply::Kind::Answer, 200, request.body, 100};
    };
    ModeratorClient c;
    c.client->changeApiServer("http", api.hostPort().toStdString());
    std::vector<AsyncResult<std::string>> results;
    for (int i = 0; i < 6; ++i) {
        // All six calls are started before the first is awaited; waiting inside this loop would
        // run them one after another.
        results.push_back(c.client->ApiPost("echo", std::to_string(i)));
    }
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(Await(results[i]), std::to_string(i));
    }
    // Requires only that two requests were open at the same time, not that all six were.
    EXPECT_GT(api.maxInFlight(), 1);
}

} // namespace

namespace {

// A result handed out must complete also when its client, and then the network thread, go away
// while the host has not answered yet: with a failure (or the API call's error marker), never
// leaving a waiter hanging until a deadline that is far away.
TEST(JovantaServerHttp, Results_ClientOrNetworkThreadDestroyedMidRequest_CompleteWithFailure) {
    // Hides the differing result types behind two questions, so one loop can drive every
    // operation. The lambdas hold their own copy of the AsyncResult and can therefore still be
    // asked after the client is gone.
    struct Pending {
        std::function<bool()> isReady;
        std::function<bool()> failedAsPromised;
    };
    using Start = std::function<Pending(Jovanta::Utility::Server::JovantaModerator&)>;
    // The promised failure differs by operation: the image calls end with a failed result, ApiPost
    // succeeds with an exception marker (status 2), and GetControllers succeeds with an ERROR
    // record.
    const std::pair<const char*, Start> operations[] = {
        {"GetImages",
         [](auto& client) {
             const auto result = client.GetImages({"/S1/12/a.jpg", "/S1/12/b.jpg"});
             return Pending{[result] { return result.isReady(); },
                            [result] {
                                return !result.ok();
                            }};
         }},
        {"ParseImage",
         [](auto& client) {
             Jovanta::Server::DataType::Guest guest;
             // This picture has to be one the client downloads, since the loop below waits until a
             // request has reached the host.
             guest.picture = "/common/preset/c.jpg";
             Jovanta::Server::DataType::Party party;
             party.partyId = 12;
             party.guests = {guest};
             Jovanta::Server::DataType::RecievePartyInfo rpi;
             rpi.parties = std::vector{party};
             const auto result = client.ParseImage(rpi);
             return Pending{[result] { return result.isReady(); },
                            [result] {
                                return !result.ok();
                            }};
         }},
        {"ApiPost",
         [](auto& client) {
             const auto result = client.ApiPost("Api/Any", "{}");
             return Pending{[result] { return result.isReady(); },
                            [result] {
                                return result.ok() &&
                                       JovantaServer::GetReturnStatus(result.value()) == 2;
                            }};
         }},
        {"GetControllers",
         [](auto& client) {
             const auto result = client.GetControllers();
             return Pending{[result] { return result.isReady(); },
                            [result] {
                                return result.ok() && result.value().result == ApiResult::ERROR;
                            }};
         }},
    };
    for (const bool networkThreadToo : {false, true}) {
        for (const auto& [name, start] : operations) {
            SCOPED_TRACE(std::string(name) + (networkThreadToo ? ", network thread too" : ""));
            HttpTestServer host;
            host.respond = [](const HttpTestServer::Request&) {
                return Reply{Reply::Kind::Silent, 200, {}, 0};
            };
            ConnectionSettings settings = FastSettings();
            // Far longer than the test waits, so a result that completes does so because of the
            // destruction and not because its time ran out.
            settings.restApiTimeout = std::chrono::minutes(10);
            // Held by pointers so that the test decides when each is destroyed. The client is
            // built on the network thread and has to go first.
            auto network = std::make_unique<Jovanta::Utility::Server::NetworkThread>();
            auto client = std::make_unique<Jovanta::Utility::Server::JovantaModerator>(
                *network, settings, Jovanta::Utility::Server::DeviceInfo{});
            // Both addresses lead to the same silent host, because some operations use the API
            // server and others the image server.
            client->changeApiServer("http", host.hostPort().toStdString());
            client->changeImgServer("http", host.hostPort().toStdString());
            const Pending pending = start(*client);
            // Makes sure the request is really under way; destroying the client earlier would test
            // a call that had not yet reached the host.
            ASSERT_TRUE(WaitFor([&] { return !host.requests().isEmpty(); }));
            EXPECT_FALSE(pending.isReady());

            client.reset();
            if (networkThreadToo) {
                network.reset();
            }
            // In the second round the network thread is already gone here, so completion cannot
            // depend on anything still running on it.
            ASSERT_TRUE(WaitFor(pending.isReady));
            EXPECT_TRUE(pending.failedAsPromised());
        }
    }
}

} // namespace
