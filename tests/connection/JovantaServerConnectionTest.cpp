#include "ClientFixture.h"
#include "HttpTestServer.h"
#include "jovanta/connection/JovantaServer.h"
#include "WsTestServer.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSslKey>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <QWebSocket>

namespace {

using namespace Jovanta::Testing;
using Jovanta::Server::Enum::AppType;
using Jovanta::Utility::Server::ConnectionEvent;
using Jovanta::Utility::Server::DeviceInfo;
using Jovanta::Utility::Server::ForceLogin;
using Jovanta::Utility::Server::JovantaModerator;
using Jovanta::Utility::Server::JovantaServer;
using Kind = ConnectionEvent::Kind;

// Points the client at the local server and then logs in; the order matters because open uses the
// address set before it. Returns the request id from open, which callers here may ignore.
std::string OpenModerator(ModeratorClient& c, const WsTestServer& server,
                          const std::string& password = "pw") {
    c.client->changeServer(server.hostPort().toStdString());
    return c.client->open(1, "S1", nullptr, password);
}

// The scheme follows from how the port ends: 443 and 8443 give wss, while 4430 contains 443
// without ending in it and stays ws. One client serves all rows, since a later changeServer
// replaces the earlier address.
TEST(JovantaServer, ChangeServer_PortSuffix_ChoosesSchemeAndTrailingSlash) {
    struct Case {
        std::string serverIp;
        std::string expected;
    };
    const Case cases[] = {
        {"example.test:443", "wss://example.test:443/"},
        {"example.test:8443", "wss://example.test:8443/"},
        {"example.test:3000", "ws://example.test:3000/"},
        {"10.0.0.1:4430", "ws://10.0.0.1:4430/"},
    };
    ModeratorClient c;
    for (const auto& test : cases) {
        c.client->changeServer(test.serverIp);
        EXPECT_EQ(c.client->wsServer(), test.expected) << test.serverIp;
    }
    // Here the scheme comes from the caller and not from the port, so a host without a port works
    // too; only the trailing slash is added.
    c.client->changeApiServer("https", "api.example.test:443");
    EXPECT_EQ(c.client->apiServer(), "https://api.example.test:443/");
    c.client->changeImgServer("https", "img.example.test");
    EXPECT_EQ(c.client->imgServer(), "https://img.example.test/");
}

// The address is what the server reads the login from: keys in their fixed order, values
// percent-encoded, the `r` equal to what open returned.
TEST(JovantaServer, OpenServer_EachRole_AddressHasPathAndKeysInOrder) {
    struct Case {
        AppType type;
        int id;
        int partyId;
        std::optional<std::string> name;
        std::string ip;
        QString path;
        QString query; // "{r}" stands for the returned request id
    };
    const Case cases[] = {
        {AppType::MODERATOR, 1, 0, std::nullopt, "192.168.0.10", "/moderator",
         "t=1&v=v0.1.0&ip=192.168.0.10&s=S%201&w=p%40ss%26w%3D&d=dev-1&f=false&r={r}"},
        {AppType::MODERATOR, 1, 0, std::nullopt, "", "/moderator",
         "t=1&v=v0.1.0&ip=&s=S%201&w=p%40ss%26w%3D&d=dev-1&f=false&r={r}"},
        {AppType::MANAGEMENT, 1, 0, std::nullopt, "192.168.0.10", "/manager",
         "t=1&v=v0.1.0&ip=192.168.0.10&s=S%201&w=p%40ss%26w%3D&d=dev-1&f=false&r={r}"},
        {AppType::SCREEN, 1, 0, std::nullopt, "192.168.0.10", "/screen",
         "t=1&v=v0.1.0&ip=192.168.0.10&s=S%201&w=p%40ss%26w%3D&d=dev-1&r={r}"},
        {AppType::REGIST, 1, 0, std::nullopt, "192.168.0.10", "/register",
         "t=1&v=v0.1.0&ip=192.168.0.10&s=S%201&w=p%40ss%26w%3D&d=dev-1&r={r}"},
        {AppType::CONTROLLER, 17, 12, std::nullopt, "192.168.0.10", "/controller",
         "t=17&v=v0.1.0&s=S%201&p=12&w=p%40ss%26w%3D&d=dev-1&r={r}"},
        {AppType::CONTROLLER, 17, 12, std::string("太郎 A~"), "192.168.0.10", "/controller",
         "t=17&v=v0.1.0&s=S%201&p=12&w=p%40ss%26w%3D&d=dev-1&r={r}&n=%E5%A4%AA%E9%83%8E%20A~"},
    };
    for (const auto& test : cases) {
        WsTestServer server;
        ModeratorClient c(FastSettings(), DeviceInfo::Fixed("dev-1", test.ip));
        c.client->changeServer(server.hostPort().toStdString());
        const std::string rid =
            c.client->openServer(test.type, test.id, "S 1", nullptr, nullptr, nullptr, test.partyId,
                                 "p@ss&w=", ForceLogin::No, "ignored", test.name);
        ASSERT_TRUE(WaitFor([&] { return server.accepted() == 1; })) << test.path.toStdString();
        const QUrl url = server.requestUrls().front();
        EXPECT_EQ(url.path(), test.path);
        QString expected = test.query;
        expected.replace("{r}", QString::fromStdString(rid));
        EXPECT_EQ(url.query(QUrl::FullyEncoded), expected);
    }
}

// Covers a password in the middle and at the end of the address. The key `ww` ends in `w` but must
// keep its value, an empty password is still shown as `***`, and an address without a query comes
// back unchanged.
TEST(JovantaServer, MaskSecret_Address_HidesOnlyThePassword) {
    EXPECT_EQ(JovantaServer::MaskSecret("ws://h/moderator?t=1&s=S1&w=p%40ss&d=x"),
              "ws://h/moderator?t=1&s=S1&w=***&d=x");
    EXPECT_EQ(JovantaServer::MaskSecret("ws://h/screen?t=1&w=secret"), "ws://h/screen?t=1&w=***");
    EXPECT_EQ(JovantaServer::MaskSecret("ws://h/screen?t=1&ww=a&w="),
              "ws://h/screen?t=1&ww=a&w=***");
    EXPECT_EQ(JovantaServer::MaskSecret("ws://h/"), "ws://h/");
}

// A refused login must stay refused: reconnecting would log in again behind the flag's back.
TEST(JovantaServer, Close_RefusalCode_SetsFlagAndNeverReconnects) {
    struct Case {
        int code;
        // A pointer to the getter lets a row of the table name the flag its code must set.
        bool (JovantaServer::*flag)() const;
    };
    // 4001 and 4005 share the duplicate-connection flag; the other codes have one of their own.
    const Case cases[] = {
        {4001, &JovantaServer::isDuplicateConnect},
        {4002, &JovantaServer::isInactivePartyError},
        {4003, &JovantaServer::isInactiveControllerIdError},
        {4004, &JovantaServer::isDifferentPartyError},
        {4005, &JovantaServer::isDuplicateConnect},
        {4006, &JovantaServer::isDuplicateNameError},
        {4007, &JovantaServer::isForceVersionUp},
        {4403, &JovantaServer::isPasswordError},
    };
    for (const auto& test : cases) {
        WsTestServer server;
        // The handshake succeeds first and the refusal follows as a close frame, so the client
        // learns the reason from the close code. The code is copied into the callback, which
        // therefore does not depend on the loop variable.
        server.onAccepted = [code = test.code](QWebSocket* socket) {
            socket->close(static_cast<QWebSocketProtocol::CloseCode>(code));
        };
        ModeratorClient c;
        OpenModerator(c, server);
        // Calls the getter chosen by the row. The outer parentheses are required because a call
        // binds tighter than `.*`.
        ASSERT_TRUE(WaitFor([&] { return ((*c.client).*test.flag)(); })) << test.code;
        // A refusal sets the same flag as a call to Close, although nobody called it here.
        EXPECT_TRUE(c.client->ManualClose()) << test.code;
        EXPECT_EQ(c.events.count(Kind::Refused), 1) << test.code;
        EXPECT_EQ(c.events.count(Kind::ReconnectPlanned), 0) << test.code;
        EXPECT_FALSE(c.client->IsAlive());
    }
}

// Counts at the server instead of in the client's events, so an attempt that was made without
// being recorded would show up too.
TEST(JovantaServer, Close_RefusalCode_NoFurtherAttemptReachesServer) {
    WsTestServer server;
    server.onAccepted = [](QWebSocket* socket) {
        socket->close(static_cast<QWebSocketProtocol::CloseCode>(4403));
    };
    ModeratorClient c;
    OpenModerator(c, server);
    ASSERT_TRUE(WaitFor([&] { return c.client->isPasswordError(); }));
    QTest::qWait(300); // ten reconnection delays
    EXPECT_EQ(server.tcpConnections(), 1);
}

// Any other close, a plain drop included, reconnects with the same address and the same `r`.
TEST(JovantaServer, Close_OtherCodeOrDrop_ReconnectsWithSameAddress) {
    // Lies outside the range of real close codes and selects a drop without a close frame.
    const int kVanish = -1;
    // 4000 and 4008 sit on either side of the refusal codes 4001 to 4007. Even 1000, the normal
    // close, leads to a reconnect when it comes from the server.
    for (const int code : {4008, 1000, 1001, 1011, 4000, kVanish}) {
        WsTestServer server;
        ModeratorClient c;
        OpenModerator(c, server);
        ASSERT_TRUE(WaitFor([&] { return c.client->IsAlive(); })) << code;
        if (code == kVanish) {
            server.vanish();
        } else {
            server.closeCurrent(code);
        }
        // IsAlive alone is not enough: it can still be true for the first connection until the
        // client notices the drop. The second accepted handshake proves that this is the new one.
        ASSERT_TRUE(WaitFor([&] { return server.accepted() == 2 && c.client->IsAlive(); })) << code;
        EXPECT_EQ(server.requestUrls()[0], server.requestUrls()[1]) << code;
        EXPECT_FALSE(c.client->ManualClose());
    }
}

// Alternates silent drops with closes by code 4008. Six drops after the first login make seven
// accepted connections, and the server's peak of open connections must stay at one.
TEST(JovantaServer, Reconnect_RepeatedDrops_NeverTwoConnectionsAtOnce) {
    WsTestServer server;
    ModeratorClient c;
    OpenModerator(c, server);
    for (int drop = 0; drop < 6; ++drop) {
        // Waits until the replacement is the only open connection, so that the next drop hits it
        // and not a leftover of the previous round.
        ASSERT_TRUE(
            WaitFor([&] { return server.accepted() == drop + 1 && server.openNow() == 1; }));
        if (drop % 2 == 0) {
            server.vanish();
        } else {
            server.closeCurrent(4008);
        }
    }
    ASSERT_TRUE(WaitFor([&] { return server.accepted() == 7 && c.client->IsAlive(); }));
    EXPECT_EQ(server.maxOpenAtOnce(), 1);
}

TEST(JovantaServer, Close_DuringReconnectDelay_CancelsReconnection) {
    WsTestServer server;
    auto settings = FastSettings();
    // Long enough for Close to land between the planning of the reconnect and the attempt itself.
    settings.reconnectDelay = 200ms;
    ModeratorClient c(settings);
    OpenModerator(c, server);
    ASSERT_TRUE(WaitFor([&] { return c.client->IsAlive(); }));
    server.vanish();
    ASSERT_TRUE(WaitFor([&] { return c.events.count(Kind::ReconnectPlanned) == 1; }));
    c.client->Close();
    EXPECT_FALSE(c.client->IsAlive());
    QTest::qWait(600); // three reconnection delays
    EXPECT_EQ(server.tcpConnections(), 1);
    // A planned reconnect has been recorded, but cancelling it means that no attempt may follow.
    EXPECT_EQ(c.events.count(Kind::ReconnectAttempt), 0);
}

TEST(JovantaServer, Close_OpenConnection_NotAliveAtOnceAndServerSeesNormalClose) {
    WsTestServer server;
    ModeratorClient c;
    OpenModerator(c, server);
    ASSERT_TRUE(WaitFor([&] { return c.client->IsAlive(); }));
    c.client->Close();
    // Checked without waiting on purpose: the client must stop counting as alive when Close
    // returns, even though the server sees the close frame only later.
    EXPECT_FALSE(c.client->IsAlive());
    EXPECT_TRUE(c.client->ManualClose());
    ASSERT_TRUE(WaitFor([&] { return server.closeCodesSeen().size() == 1; }));
    EXPECT_EQ(server.closeCodesSeen().front(), 1000);
    EXPECT_EQ(c.events.count(Kind::ReconnectPlanned), 0);
}

// The first open counts towards the limit. With ten attempts allowed, that is one open and nine
// retries, after which the client gives up, reports it once and stays quiet.
TEST(JovantaServer, Reconnect_ServerAway_ExactlyTenAttemptsThenReconnectFail) {
    WsTestServer server;
    server.setMode(WsTestServer::Mode::DropTcp);
    ModeratorClient c;
    OpenModerator(c, server);
    ASSERT_TRUE(WaitFor([&] { return c.client->isReConnectFail(); }));
    EXPECT_EQ(server.tcpConnections(), JovantaServer::MAX_FAILED_CONNECT_ATTEMPTS);
    EXPECT_EQ(c.events.count(Kind::ReconnectFailed), 1);
    QTest::qWait(300); // ten reconnection delays
    EXPECT_EQ(server.tcpConnections(), JovantaServer::MAX_FAILED_CONNECT_ATTEMPTS);
}

TEST(JovantaServer, Reconnect_AfterSuccess_FailureCountRestarts) {
    WsTestServer server;
    server.setMode(WsTestServer::Mode::DropTcp);
    ModeratorClient c;
    OpenModerator(c, server);
    // Collects several failures but stays below the limit, so there is a count that the following
    // success has to clear.
    ASSERT_TRUE(WaitFor([&] { return server.tcpConnections() >= 6; }));
    server.setMode(WsTestServer::Mode::Accept);
    ASSERT_TRUE(WaitFor([&] { return c.client->IsAlive(); }));
    // The server's counter also holds the earlier failures, so the second series is measured from
    // here.
    const int beforeDrop = server.tcpConnections();
    EXPECT_FALSE(c.client->isReConnectFail());

    // The mode changes before the drop; the other way round, a quick reconnect could still be
    // accepted. If the six earlier failures were still counted, a limit of ten would leave only
    // four attempts here.
    server.setMode(WsTestServer::Mode::DropTcp);
    server.vanish();
    ASSERT_TRUE(WaitFor([&] { return c.client->isReConnectFail(); }));
    EXPECT_EQ(server.tcpConnections() - beforeDrop, JovantaServer::MAX_FAILED_CONNECT_ATTEMPTS);
}

TEST(JovantaServer, ReConnect_AfterReconnectFail_TriesAgain) {
    WsTestServer server;
    server.setMode(WsTestServer::Mode::DropTcp);
    ModeratorClient c;
    OpenModerator(c, server);
    ASSERT_TRUE(WaitFor([&] { return c.client->isReConnectFail(); }));
    server.setMode(WsTestServer::Mode::Accept);
    // Takes no address, so it has to reuse the login from the earlier open, and it must work
    // although the automatic retries have ended.
    c.client->ReConnect();
    ASSERT_TRUE(WaitFor([&] { return c.client->IsAlive(); }));
    // The dropped attempts never completed a handshake, so the successful one is the first to be
    // accepted.
    EXPECT_EQ(server.accepted(), 1);
}

// The toolkit's socket can stay "connecting" after an HTTP error answer; the attempt must end
// and the next one follow without waiting for the handshake time limit.
TEST(JovantaServer, Connect_HandshakeAnsweredWithHttpError_RetriesWithoutWaitingForTimeout) {
    WsTestServer server;
    server.setMode(WsTestServer::Mode::HttpError);
    auto settings = FastSettings();
    // Far longer than the usual retry delay, so the quick series of connections below must be
    // caused by the error answer and not by the time limit.
    settings.connectTimeout = 60s;
    ModeratorClient c(settings);
    OpenModerator(c, server);
    ASSERT_TRUE(WaitFor([&] { return server.tcpConnections() >= 3; }));
    // A third connection means that two attempts have already ended, and each of them must have
    // reported an error.
    EXPECT_GE(c.events.count(Kind::Error), 2);
    EXPECT_FALSE(c.client->IsAlive());
}

// The counterpart of the test above: with no answer at all, only the time limit can end the
// attempt, so it is set to 200 ms and a second connection shows that it fired.
TEST(JovantaServer, Connect_HandshakeStalls_AttemptTimesOutAndRetries) {
    WsTestServer server;
    server.setMode(WsTestServer::Mode::Stall);
    auto settings = FastSettings();
    settings.connectTimeout = 200ms;
    ModeratorClient c(settings);
    OpenModerator(c, server);
    ASSERT_TRUE(WaitFor([&] { return server.tcpConnections() >= 2; }));
    EXPECT_FALSE(c.client->IsAlive());
}

TEST(JovantaServer, IsAlive_ServerStopsAnsweringPings_DropsAndReconnects) {
    WsTestServer server;
    server.setMode(WsTestServer::Mode::Deaf);
    ModeratorClient c;
    OpenModerator(c, server);
    // Events rather than polling IsAlive: on a loaded machine a poll may miss the open window.
    ASSERT_TRUE(WaitFor([&] { return c.events.count(Kind::Opened) >= 1; }));
    ASSERT_TRUE(WaitFor([&] { return c.events.count(Kind::ReconnectPlanned) >= 1; }));
    // Works on a copy of the events and looks for the first close, because later attempts may add
    // closes of their own.
    const auto events = c.events.all();
    const auto closed = std::find_if(events.begin(), events.end(), [](const ConnectionEvent& e) {
        return e.kind == Kind::Closed;
    });
    ASSERT_NE(closed, events.end());
    // 1006 is the WebSocket code for a connection that ended without a close frame, which fits a
    // client that cut the line itself after its pings went unanswered.
    EXPECT_EQ(closed->closeCode, 1006);
    ASSERT_TRUE(WaitFor([&] { return server.tcpConnections() >= 2; }));
}

TEST(JovantaServer, IsAlive_AnsweredPings_StaysAliveBeyondPongTimeout) {
    WsTestServer server;
    ModeratorClient c;
    OpenModerator(c, server);
    ASSERT_TRUE(WaitFor([&] { return c.client->IsAlive(); }));
    QTest::qWait(1000); // several ping rounds and more than two pong time-outs
    EXPECT_TRUE(c.client->IsAlive());
    // One connection in total rules out a drop and a fast reconnect that the check of IsAlive
    // would have missed.
    EXPECT_EQ(server.tcpConnections(), 1);
}

TEST(JovantaServer, Reconnect_RealDelay_WaitsAboutOneSecond) {
    WsTestServer server;
    // Default settings instead of the shortened ones, so the delay used outside the tests is
    // measured.
    ModeratorClient c(Jovanta::Utility::Server::ConnectionSettings{});
    OpenModerator(c, server);
    ASSERT_TRUE(WaitFor([&] { return c.client->IsAlive(); }));
    QElapsedTimer clock;
    // Started before the drop, so that the measured time cannot come out shorter than the delay.
    clock.start();
    server.vanish();
    ASSERT_TRUE(WaitFor([&] { return server.accepted() == 2; }));
    EXPECT_GE(clock.elapsed(), 900); // coarse timers may fire up to 5 % early
}

// TLS: a certificate made for this test with the openssl command-line tool.
class TlsServerTest : public ::testing::Test {
protected:
    // Makes a new key and a self-signed certificate and loads them into the server's TLS
    // configuration. Without a TLS backend or a working openssl command the tests are skipped, not
    // failed, and a skip in SetUp also keeps the test body from running.
    void SetUp() override {
        if (!Jovanta::Utility::Server::NetworkThread::IsTlsAvailable()) {
            GTEST_SKIP() << "no TLS backend: "
                         << Jovanta::Utility::Server::NetworkThread::TlsBackendDescription();
        }
        ASSERT_TRUE(m_dir.isValid());
        const QString key = m_dir.filePath("key.pem");
        const QString cert = m_dir.filePath("cert.pem");
        QProcess openssl;
        openssl.start(JOVANTA_OPENSSL_CLI,
                      {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out",
                       cert, "-days", "2", "-subj", "/CN=127.0.0.1", "-addext",
                       "subjectAltName=IP:127.0.0.1"});
        // waitForFinished also returns false when the program could not be started, so a missing
        // command ends in the skip as well.
        if (!openssl.waitForFinished(60000) || openssl.exitCode() != 0) {
            GTEST_SKIP() << "the openssl command could not make a certificate";
        }
        QFile certFile(cert);
        QFile keyFile(key);
        ASSERT_TRUE(certFile.open(QIODevice::ReadOnly) && keyFile.open(QIODevice::ReadOnly));
        m_certPem = certFile.readAll();
        m_tls.setLocalCertificate(QSslCertificate(m_certPem, QSsl::Pem));
        m_tls.setPrivateKey(QSslKey(keyFile.readAll(), QSsl::Rsa, QSsl::Pem));
        // Concerns the server side only: it asks clients for no certificate. The client's own
        // check of the server is what these tests exercise.
        m_tls.setPeerVerifyMode(QSslSocket::VerifyNone);
        m_tls.setProtocol(QSsl::TlsV1_2OrLater);
    }

    QTemporaryDir m_dir;
    // Kept as text because tests hand it to the client as an extra authority; being self-signed,
    // the certificate is its own issuer.
    QByteArray m_certPem;
    QSslConfiguration m_tls = QSslConfiguration::defaultConfiguration();
};

TEST_F(TlsServerTest, Open_WssWithTrustedCertificate_ConnectsOverTls12) {
    WsTestServer server(m_tls);
    auto settings = FastSettings();
    // The full address is given in the settings because changeServer would pick ws for a port that
    // does not happen to end in 443.
    settings.wsServer = "wss://127.0.0.1:" + std::to_string(server.port()) + "/";
    settings.extraCaCertificatesPem = m_certPem.toStdString();
    ModeratorClient c(settings);
    c.client->open(1, "S1", nullptr, "pw");
    ASSERT_TRUE(WaitFor([&] { return c.client->IsAlive() && server.current() != nullptr; }));
    // The server would also allow later versions, so the check is for exactly TLS 1.2 and not for
    // a minimum.
    EXPECT_EQ(server.current()->sslConfiguration().sessionProtocol(), QSsl::TlsV1_2);
}

// Same setup without the extra authority. Waiting for a second close shows that the retry is
// rejected too; accepted stays at 0 because TLS fails before the WebSocket handshake can begin.
TEST_F(TlsServerTest, Open_WssWithUntrustedCertificate_NeverConnects) {
    WsTestServer server(m_tls);
    auto settings = FastSettings();
    settings.wsServer = "wss://127.0.0.1:" + std::to_string(server.port()) + "/";
    ModeratorClient c(settings);
    c.client->open(1, "S1", nullptr, "pw");
    ASSERT_TRUE(WaitFor([&] { return c.events.count(Kind::Closed) >= 2; }));
    EXPECT_FALSE(c.client->IsAlive());
    EXPECT_EQ(server.accepted(), 0);
}

// The extra authorities of the deployment are trusted by the HTTP API and the image host too,
// not by the WebSocket alone.
TEST_F(TlsServerTest, HttpsApiAndImages_ExtraAuthority_TrustedLikeWss) {
    HttpTestServer host(m_tls);
    // One server plays both the API and the image host and tells them apart by the request target.
    host.respond = [](const HttpTestServer::Request& request) {
        if (request.target.contains("getControllers")) {
            return HttpTestServer::Reply{HttpTestServer::Reply::Kind::Answer, 200,
                                         R"({"result":0})", 0};
        }
        return HttpTestServer::Reply{HttpTestServer::Reply::Kind::Answer, 200, "picture", 0};
    };
    // The untrusted round proves that the first one passes because of the extra authority and not
    // because certificates go unchecked.
    for (const bool trusted : {true, false}) {
        SCOPED_TRACE(trusted ? "trusted" : "untrusted");
        auto settings = FastSettings();
        settings.restApiTimeout = std::chrono::milliseconds(3000);
        if (trusted) {
            settings.extraCaCertificatesPem = m_certPem.toStdString();
        }
        ModeratorClient c(settings);
        c.client->changeApiServer("https", host.hostPort().toStdString());
        c.client->changeImgServer("https", host.hostPort().toStdString());
        const auto controllers = c.client->GetControllers();
        ASSERT_TRUE(WaitFor([&] { return controllers.isReady(); }));
        // The server only ever answers 0, so 9 is the client's own result for a request that
        // failed. The future becomes ready in both cases.
        EXPECT_EQ(static_cast<int>(controllers.value().result), trusted ? 0 : 9);
        // The image has to be fetched to the end before GetImageBase64 is asked for it; after a
        // failed fetch that call returns an empty string.
        const auto fetched = c.client->GetImages({"/common/preset/a.png"});
        ASSERT_TRUE(WaitFor([&] { return fetched.isReady(); }));
        EXPECT_EQ(c.client->GetImageBase64("/common/preset/a.png"),
                  trusted ? QByteArray("picture").toBase64().toStdString() : "");
    }
}

} // namespace
