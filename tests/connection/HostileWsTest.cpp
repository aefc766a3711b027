#include "ClientFixture.h"
#include "jovanta/connection/JovantaModerator.h"
#include "jovanta/wire/JsonCodec.h"
#include "PeakMemory.h"
#include "RawWsServer.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QElapsedTimer>

// The moderator client against a hostile WebSocket server on loopback; each test names the
// bound it checks (time to fail, the process's peak memory).
namespace {

using namespace Jovanta::Testing;
using namespace Jovanta::Server::DataType;
using Kind = Jovanta::Utility::Server::ConnectionEvent::Kind;

constexpr std::int64_t kMiB = 1024 * 1024;

// Bound: time to fail. A frame that never ends, one byte every 200 ms, kept the connection for
// ever when any byte counted as life; now the message's time bound ends it, and the client
// reconnects.
TEST(HostileWebSocket, FrameTrickledForEver_ConnectionEndsAtTheMessageBound) {
    RawWsServer server;
    auto settings = FastSettings();
    settings.pingInterval = std::chrono::milliseconds(100);
    settings.pongTimeout = std::chrono::milliseconds(400);
    settings.maxIncomingMessageTime = std::chrono::milliseconds(1500);
    ModeratorClient c(settings);
    c.client->changeServer(server.hostPort().toStdString());
    c.client->open(1, "S1", nullptr, "pw");
    ASSERT_TRUE(WaitFor([&] { return c.client->IsAlive(); }));
    const QByteArray endless = RawWsServer::Frame(0x1, true, QByteArray(60000, 't')).left(2000);
    QElapsedTimer clock;
    clock.start();
    server.sendRaw(endless.left(4)); // the header at once, then the payload byte by byte
    server.trickle(endless.mid(4), 1, 200);
    ASSERT_TRUE(WaitFor([&] { return c.events.count(Kind::Closed) >= 1; }, 20000));
    EXPECT_GE(clock.elapsed(), 1400);
    EXPECT_LT(clock.elapsed(), 10000);
    EXPECT_TRUE(WaitFor([&] { return server.accepted() >= 2; }));
}

// Bound: time to fail and memory. A server that floods pings and never reads is no live
// server: with no pong and no message, the client gives it up after the pong time-out, and
// what it queued to send meanwhile stays at about one pong.
TEST(HostileWebSocket, PingFloodNeverReading_GivenUpAfterThePongTimeout) {
    RawWsServer server;
    auto settings = FastSettings();
    settings.pingInterval = std::chrono::milliseconds(100);
    settings.pongTimeout = std::chrono::milliseconds(1000);
    ModeratorClient c(settings);
    c.client->changeServer(server.hostPort().toStdString());
    c.client->open(1, "S1", nullptr, "pw");
    ASSERT_TRUE(WaitFor([&] { return c.client->IsAlive(); }));
    server.stopReading();
    QByteArray batch;
    for (int i = 0; i < 2000; ++i) {
        batch += RawWsServer::Frame(0x9, true, QByteArray(125, 'p'));
    }
    PeakMemory peak;
    QElapsedTimer clock;
    clock.start();
    while (c.events.count(Kind::Closed) == 0 && clock.elapsed() < 20000) {
        if (server.bytesToWrite() < 1024 * 1024) {
            server.sendRaw(batch);
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    EXPECT_EQ(c.events.count(Kind::Closed), 1);
    EXPECT_LT(clock.elapsed(), 8000);
    EXPECT_LT(peak.rise(), 64 * kMiB);
}

// Bound: peak memory. A 30 MB party configuration (under the 32 MiB cap), streamed by the
// server as the client reads it, raises the process's peak by three times its size at most:
// the client's message, the decoder's padded copy and the decoded record.
TEST(HostileWebSocket, PartyConfigurationOf30MB_PeakWithinThreeTimesItsSize) {
    constexpr std::int64_t kReward = 30 * 1000 * 1000;
    PartyConfig config;
    config.quiz.rewards.push_back("@");
    RecievePartyConfig rpc;
    rpc.partyConfigs = std::vector<PartyConfig>{config};
    const QByteArray text = QByteArray::fromStdString(Encode(rpc));
    const qsizetype at = text.indexOf("\"@\"") + 1;
    const QByteArray prefix = text.left(at);
    const QByteArray suffix = text.mid(at + 1);
    const std::int64_t length = prefix.size() + kReward + suffix.size();
    QByteArray header("\x81\x7F", 2);
    for (int shift = 56; shift >= 0; shift -= 8) {
        header.append(static_cast<char>((length >> shift) & 0xFF));
    }

    RawWsServer server;
    server.answerPings = true;
    auto settings = FastSettings();
    settings.pingInterval = std::chrono::milliseconds(1000);
    settings.pongTimeout = std::chrono::milliseconds(5000);
    ModeratorClient c(settings);
    std::atomic<std::size_t> size{0};
    c.client->setRecievePartyConfigEvent([&](const RecievePartyConfig& received) {
        size = received.partyConfigs->front().quiz.rewards.front().size();
    });
    c.client->changeServer(server.hostPort().toStdString());
    c.client->open(1, "S1", nullptr, "pw");
    ASSERT_TRUE(WaitFor([&] { return c.client->IsAlive(); }));

    PeakMemory peak;
    server.sendRaw(header + prefix);
    const QByteArray chunk(256 * 1024, 'A');
    for (std::int64_t sent = 0; sent < kReward;) {
        if (server.bytesToWrite() > 1024 * 1024) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            continue;
        }
        const auto take =
            static_cast<qsizetype>(std::min<std::int64_t>(chunk.size(), kReward - sent));
        server.sendRaw(chunk.left(take));
        sent += take;
    }
    server.sendRaw(suffix);
    ASSERT_TRUE(WaitFor([&] { return size != 0; }, 60000));
    EXPECT_EQ(size, static_cast<std::size_t>(kReward));
    EXPECT_LE(peak.rise(), 3 * length + 32 * kMiB);
}

} // namespace
