// Loopback benchmarks of the connection core: notification throughput through the whole path
// against a plain socket that only receives, send latency from the caller's thread to the
// server's socket, and a party list whose pictures come from a slow image host.

#include "HttpTestServer.h"
#include "jovanta/connection/JovantaModerator.h"
#include "jovanta/connection/NetworkThread.h"
#include "jovanta/wire/JsonCodec.h"
#include "jovanta/wire/WireRecords.h"
#include "WsTestServer.h"

#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>
#include <memory>
#include <QCoreApplication>
#include <QEventLoop>
#include <QLoggingCategory>
#include <QThread>
#include <QTimer>
#include <QWebSocket>
#include <thread>
#include <vector>

namespace {

using namespace Jovanta::Server::DataType;
using Jovanta::Testing::HttpTestServer;
using Jovanta::Testing::WsTestServer;
using Jovanta::Utility::Server::ConnectionSettings;
using Jovanta::Utility::Server::DeviceInfo;
using Jovanta::Utility::Server::JovantaModerator;
using Jovanta::Utility::Server::NetworkThread;
using Clock = std::chrono::steady_clock;

constexpr int kBatch = 2000;

template <class Predicate>
bool Pump(Predicate done, std::chrono::seconds limit = std::chrono::seconds(60)) {
    const auto end = Clock::now() + limit;
    while (!done()) {
        if (Clock::now() > end) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

QString ContentsText(int progress) {
    RecieveContentsInfo info;
    info.contents.partyId = 12;
    info.contents.progress = progress;
    info.contents.joinedGuests = {1, 2, 3, 4, 5, 6, 7, 8};
    info.contents.teamQuizRespondents = {11, 12, 13};
    return QString::fromStdString(Encode(info));
}

std::unique_ptr<JovantaModerator> Moderator(NetworkThread& network, const WsTestServer& server) {
    auto client = std::make_unique<JovantaModerator>(network, ConnectionSettings{},
                                                     DeviceInfo::Fixed("bench", "127.0.0.1"));
    client->changeServer(server.hostPort().toStdString());
    return client;
}

/// Counts the texts a receiver handled. The last text of a batch wakes the main thread, which
/// sleeps in its event loop meanwhile: a waiter that spins would take a core from the receiver
/// and bounce the counter between cores. Both receivers count through the same object.
class Arrivals {
public:
    /// Receiver side, any thread.
    void hit() {
        if (m_count.fetch_add(1, std::memory_order_acq_rel) + 1 ==
            m_target.load(std::memory_order_acquire)) {
            QMetaObject::invokeMethod(qApp, [this] {
                if (m_waiting != nullptr) {
                    m_waiting->quit();
                }
            });
        }
    }

    /// Main thread: sends with `send`, then waits until `count` more texts have been handled.
    template <class Send> bool await(int count, Send send) {
        QEventLoop loop;
        m_waiting = &loop;
        const int target = m_count.load() + count;
        m_target.store(target, std::memory_order_release);
        send();
        QTimer::singleShot(std::chrono::seconds(60), &loop, &QEventLoop::quit);
        if (m_count.load() < target) {
            loop.exec();
        }
        m_waiting = nullptr;
        return m_count.load() >= target;
    }

private:
    std::atomic<int> m_count{0};
    std::atomic<int> m_target{-1};
    QEventLoop* m_waiting = nullptr;
};

/// The CPU time the thread of `onThread` has used so far, read on that thread.
double ThreadCpuSeconds(QObject* onThread) {
    double seconds = 0;
    QMetaObject::invokeMethod(
        onThread,
        [&seconds] {
            timespec now{};
            clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
            seconds = static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
        },
        Qt::BlockingQueuedConnection);
    return seconds;
}

// One untimed batch first (buffers, parsers and caches warm), then each iteration is one batch;
// the reported time is per message.
// Besides the wall time, the receiving thread's CPU time per message, which other load on the
// machine disturbs far less.
void SendBatches(benchmark::State& state, WsTestServer& server, Arrivals& arrivals,
                 QObject* receiver) {
    const QString text = ContentsText(7);
    // Queued without a flush per message, so that the sender is not the bottleneck.
    const auto sendBatch = [&] {
        QWebSocket* socket = server.current();
        for (int i = 0; i < kBatch; ++i) {
            socket->sendTextMessage(text);
        }
    };
    if (!arrivals.await(kBatch, sendBatch)) {
        state.SkipWithError("messages lost");
        return;
    }
    const double cpuBefore = ThreadCpuSeconds(receiver);
    for (auto _ : state) {
        const auto start = Clock::now();
        if (!arrivals.await(kBatch, sendBatch)) {
            state.SkipWithError("messages lost");
            return;
        }
        const std::chrono::duration<double> elapsed = Clock::now() - start;
        state.SetIterationTime(elapsed.count() / kBatch);
    }
    const double messages = static_cast<double>(state.iterations()) * kBatch;
    state.counters["receiver_cpu_ns"] = (ThreadCpuSeconds(receiver) - cpuBefore) * 1e9 / messages;
}

void DispatchOurs(benchmark::State& state) {
    Arrivals arrivals;
    WsTestServer server;
    NetworkThread network;
    auto client = Moderator(network, server);
    client->setRecieveContentsInfoEvent([&](const RecieveContentsInfo& info) {
        benchmark::DoNotOptimize(info.contents.progress);
        arrivals.hit();
    });
    client->open(1, "S1", nullptr, "pw");
    if (!Pump([&] { return client->IsAlive() && server.current() != nullptr; })) {
        state.SkipWithError("no connection");
        return;
    }
    SendBatches(state, server, arrivals, network.context());
}

// The same socket set-up as the client's, on a thread of its own, and nothing but counting.
void DispatchPlain(benchmark::State& state) {
    Arrivals arrivals;
    WsTestServer server;
    QThread thread;
    thread.start();
    auto* socket = new QWebSocket;
    const auto limit = static_cast<quint64>(ConnectionSettings{}.maxIncomingMessageBytes);
    socket->setMaxAllowedIncomingMessageSize(limit);
    socket->setMaxAllowedIncomingFrameSize(limit);
    socket->moveToThread(&thread);
    QObject::connect(socket, &QWebSocket::textMessageReceived, socket,
                     [&arrivals](const QString& text) {
                         benchmark::DoNotOptimize(text.size());
                         arrivals.hit();
                     });
    const QUrl url(QStringLiteral("ws://") + server.hostPort() + "/plain");
    QMetaObject::invokeMethod(socket, [socket, url] { socket->open(url); });
    if (Pump([&] { return server.current() != nullptr; })) {
        SendBatches(state, server, arrivals, socket);
    } else {
        state.SkipWithError("no connection");
    }
    QMetaObject::invokeMethod(
        socket, [socket] { delete socket; }, Qt::BlockingQueuedConnection);
    thread.quit();
    thread.wait();
}

// From the send call on the calling ("UI") thread to the text on the server's socket; the server
// runs on a thread of its own so that nothing here has to pump it.
void SendLatency(benchmark::State& state) {
    QThread serverThread;
    serverThread.start();
    QObject anchor;
    anchor.moveToThread(&serverThread);
    WsTestServer* server = nullptr;
    std::atomic<int> arrived{0};
    std::atomic<Clock::rep> arrivedAt{0};
    QMetaObject::invokeMethod(
        &anchor, [&] { server = new WsTestServer; }, Qt::BlockingQueuedConnection);
    server->onAccepted = [&](QWebSocket* socket) {
        QObject::connect(socket, &QWebSocket::textMessageReceived, socket, [&](const QString&) {
            arrivedAt = Clock::now().time_since_epoch().count();
            ++arrived;
        });
    };

    NetworkThread network;
    auto client = Moderator(network, *server);
    client->open(1, "S1", nullptr, "pw");
    const auto deadline = Clock::now() + std::chrono::seconds(30);
    while (!client->IsAlive() && Clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::vector<double> samples;
    for (auto _ : state) {
        const int before = arrived.load();
        const auto start = Clock::now();
        client->editCountShow(12, true);
        while (arrived.load() == before) {
            if (Clock::now() > start + std::chrono::seconds(10)) {
                state.SkipWithError("text never arrived");
                break;
            }
        }
        const std::chrono::duration<double> elapsed =
            Clock::duration(arrivedAt.load()) - start.time_since_epoch();
        samples.push_back(elapsed.count());
        state.SetIterationTime(elapsed.count());
    }
    if (!samples.empty()) {
        std::nth_element(samples.begin(), samples.begin() + samples.size() / 2, samples.end());
        state.counters["median_us"] = samples[samples.size() / 2] * 1e6;
    }
    client.reset();
    QMetaObject::invokeMethod(
        &anchor, [&] { delete server; }, Qt::BlockingQueuedConnection);
    serverThread.quit();
    serverThread.wait();
}

constexpr int kGuests = 300;
constexpr int kPictureDelayMs = 50;

RecievePartyInfo PartyOfGuests(int round) {
    Party party;
    party.partyId = 12;
    for (int i = 0; i < kGuests; ++i) {
        Guest guest;
        guest.guestId = i + 1;
        guest.picture = "/S1/12/r" + std::to_string(round) + "_" + std::to_string(i) + ".jpg";
        party.guests.push_back(guest);
    }
    RecievePartyInfo rpi;
    rpi.parties = std::vector<Party>{party};
    return rpi;
}

HttpTestServer::Reply SlowPicture(const HttpTestServer::Request&) {
    return {HttpTestServer::Reply::Kind::Answer, 200, QByteArray(2048, 'j'), kPictureDelayMs};
}

// From the server sending the party list to its handler, all 300 pictures uncached.
void PartyInfoOurs(benchmark::State& state) {
    WsTestServer server;
    HttpTestServer images;
    images.respond = SlowPicture;
    NetworkThread network;
    auto client = Moderator(network, server);
    client->changeImgServer("http", images.hostPort().toStdString());
    std::atomic<int> delivered{0};
    client->setRecievePartyInfoEvent([&](const RecievePartyInfo&) { ++delivered; });
    client->open(1, "S1", nullptr, "pw");
    if (!Pump([&] { return client->IsAlive() && server.current() != nullptr; })) {
        state.SkipWithError("no connection");
        return;
    }
    int round = 0;
    for (auto _ : state) {
        const QString text = QString::fromStdString(Encode(PartyOfGuests(round++)));
        const int before = delivered.load();
        const auto start = Clock::now();
        server.sendText(text);
        if (!Pump([&] { return delivered.load() > before; })) {
            state.SkipWithError("party list never delivered");
            return;
        }
        const std::chrono::duration<double> elapsed = Clock::now() - start;
        state.SetIterationTime(elapsed.count());
    }
    state.counters["downloads_at_once"] = images.maxInFlight();
}

// The same pictures fetched one after another.
void PartyInfoSequential(benchmark::State& state) {
    HttpTestServer images;
    images.respond = SlowPicture;
    NetworkThread network;
    JovantaModerator client(network, ConnectionSettings{}, DeviceInfo{});
    client.changeImgServer("http", images.hostPort().toStdString());
    int round = 1000;
    for (auto _ : state) {
        const auto rpi = PartyOfGuests(round++);
        const auto start = Clock::now();
        for (const auto& guest : rpi.parties->front().guests) {
            const auto done = client.GetImages({guest.picture});
            if (!Pump([&] { return done.isReady(); })) {
                state.SkipWithError("download never finished");
                return;
            }
        }
        const std::chrono::duration<double> elapsed = Clock::now() - start;
        state.SetIterationTime(elapsed.count());
    }
}

BENCHMARK(DispatchOurs)
    ->Name("connection/dispatch/ContentsInfo/ours")
    ->UseManualTime()
    ->Iterations(20)
    ->Repetitions(9);
BENCHMARK(DispatchPlain)
    ->Name("connection/dispatch/ContentsInfo/plain")
    ->UseManualTime()
    ->Iterations(20)
    ->Repetitions(9);
BENCHMARK(SendLatency)
    ->Name("connection/send/EditCountShow/ours")
    ->UseManualTime()
    ->Iterations(2000)
    ->Repetitions(3);
BENCHMARK(PartyInfoOurs)
    ->Name("connection/partyinfo/300pictures/ours")
    ->UseManualTime()
    ->Iterations(2)
    ->Repetitions(3);
BENCHMARK(PartyInfoSequential)
    ->Name("connection/partyinfo/300pictures/sequential")
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(1);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // The per-picture log lines would dominate the figures.
    QLoggingCategory::setFilterRules(
        QStringLiteral("jovanta.connection.debug=false\njovanta.connection.info=false"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
