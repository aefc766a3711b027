// The stand-in server with 3,000 simulated phones on loopback: how long one contents broadcast
// takes to reach them all (the 99th percentile of the phones' delays; the bar is 100 ms), and how
// many messages connecting them costs per phone (it must not grow with their number).
#include "jovanta/rehearsal/RehearsalServer.h"
#include "jovanta/wire/JsonCodec.h"
#include "jovanta/wire/WireRecords.h"

#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QUrlQuery>
#include <QWebSocket>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using Jovanta::Rehearsal::RehearsalOptions;
using Jovanta::Rehearsal::RehearsalServer;

constexpr int kPhones = 3000;
constexpr int kLimitMs = 120000;

/// The demo fixture with one party of `phones` guests, each with a controller.
QString writeFixture(const QTemporaryDir& dir, int phones) {
    QFile demo(RehearsalOptions::demoFixturePath());
    demo.open(QIODevice::ReadOnly);
    auto root = QJsonDocument::fromJson(demo.readAll()).object();
    auto parties = root.value("parties").toArray();
    auto party = parties.at(0).toObject();
    QJsonArray guests;
    for (int id = 1; id <= phones; ++id) {
        guests.append(QJsonObject{{"guestId", id},
                                  {"name", QStringLiteral("ゲスト%1").arg(id)},
                                  {"kana", QStringLiteral("げすと%1").arg(id)},
                                  {"controllerId", id},
                                  {"picture", ""},
                                  {"team", -1}});
    }
    party.insert("guests", guests);
    parties.replace(0, party);
    root.insert("parties", parties);
    root.remove("groupQuizzes");
    const QString path = dir.filePath(QStringLiteral("phones.json"));
    QFile out(path);
    out.open(QIODevice::WriteOnly);
    out.write(QJsonDocument(root).toJson(QJsonDocument::Compact));
    return path;
}

/// Waits in the server's event loop, as jovanta-rehearsal serves, until every fleet of phones
/// has had what it expects.
class Gate : public QObject {
public:
    /// Serves until `fleets` fleets have arrived; false at the time limit.
    bool serve(int fleets) {
        m_expected = fleets;
        m_arrived = 0;
        bool inTime = true;
        QTimer limit;
        limit.setSingleShot(true);
        QObject::connect(&limit, &QTimer::timeout, &m_loop, [&] {
            inTime = false;
            m_loop.quit();
        });
        limit.start(kLimitMs);
        if (m_arrived < m_expected) {
            m_loop.exec();
        }
        return inTime;
    }

    void arrived() {
        if (++m_arrived == m_expected) {
            m_loop.quit();
        }
    }

private:
    QEventLoop m_loop;
    int m_expected = 0;
    int m_arrived = 0;
};

/// Phones on a thread of their own, so that the server's thread only serves and no phone waits
/// behind thousands of others as no real phone would. Each phone notes when its latest message
/// arrived.
class Fleet : public QObject {
public:
    Fleet(int first, int count) : m_first(first), m_arrivals(static_cast<std::size_t>(count)) {}

    int phones() const { return static_cast<int>(m_arrivals.size()); }

    void open(quint16 port) {
        for (int id = m_first; id < m_first + static_cast<int>(m_arrivals.size()); ++id) {
            QUrlQuery query;
            for (const auto& [key, value] : std::vector<std::pair<QString, QString>>{
                     {"t", QString::number(id)},
                     {"v", "v0.1.0"},
                     {"s", "DEMO01"},
                     {"p", "1"},
                     {"w", "ctrl-2026"},
                     {"d", QStringLiteral("phone-%1").arg(id)}}) {
                query.addQueryItem(key, value);
            }
            QUrl url(QStringLiteral("ws://127.0.0.1:%1/controller").arg(port));
            url.setQuery(query);
            auto socket = std::make_unique<QWebSocket>();
            auto& arrival = m_arrivals[static_cast<std::size_t>(id - m_first)];
            QObject::connect(
                socket.get(), &QWebSocket::textMessageReceived, this,
                [this, &arrival](const QString&) {
                    arrival.store(Clock::now().time_since_epoch().count(),
                                  std::memory_order_relaxed);
                    const long count = m_messages.fetch_add(1, std::memory_order_acq_rel) + 1;
                    if (count == m_target.load(std::memory_order_acquire)) {
                        QMetaObject::invokeMethod(m_gate, &Gate::arrived, Qt::QueuedConnection);
                    }
                });
            socket->open(url);
            m_sockets.push_back(std::move(socket));
        }
    }

    long messages() const { return m_messages.load(std::memory_order_acquire); }
    /// Tells `gate` (on the server's thread) once `more` further messages came.
    void expect(long more, Gate* gate) {
        m_gate = gate;
        const long target = messages() + more;
        m_target.store(target, std::memory_order_release);
        if (messages() >= target) {
            QMetaObject::invokeMethod(gate, &Gate::arrived, Qt::QueuedConnection);
        }
    }
    /// Adds the delay of every phone's latest message after `sent`, in seconds.
    void delaysSince(Clock::time_point sent, std::vector<double>& delays) const {
        for (const auto& arrival : m_arrivals) {
            const Clock::time_point at{Clock::duration(arrival.load(std::memory_order_relaxed))};
            delays.push_back(std::chrono::duration<double>(at - sent).count());
        }
    }

private:
    int m_first;
    Gate* m_gate = nullptr;
    std::atomic<long> m_target{-1};
    std::vector<std::unique_ptr<QWebSocket>> m_sockets;
    std::vector<std::atomic<Clock::rep>> m_arrivals;
    std::atomic<long> m_messages{0};
};

/// A server and its phones, connected; the phones' threads end with it.
struct Venue {
    static constexpr int kFleets = 6;

    QTemporaryDir dir;
    Gate gate;
    std::unique_ptr<RehearsalServer> server;
    std::vector<std::unique_ptr<QThread>> threads;
    std::vector<Fleet*> fleets;
    double connectSeconds = 0;
    double messagesPerPhone = 0;

    explicit Venue(int phones) {
        RehearsalOptions options;
        options.port = 0;
        options.fixturePath = writeFixture(dir, phones);
        options.playTimeSeconds = 3600;
        server = std::make_unique<RehearsalServer>(options);
        if (server->start()) {
            return;
        }
        const auto begin = Clock::now();
        const quint16 port = server->port();
        for (int f = 0; f < kFleets; ++f) {
            const int first = 1 + f * phones / kFleets;
            const int last = (f + 1) * phones / kFleets;
            auto* fleet = new Fleet(first, last - first + 1);
            // Each phone is answered and sent its controller, the contents and the groups.
            fleet->expect(4L * fleet->phones(), &gate);
            auto thread = std::make_unique<QThread>();
            fleet->moveToThread(thread.get());
            QObject::connect(thread.get(), &QThread::finished, fleet, &QObject::deleteLater);
            thread->start();
            QMetaObject::invokeMethod(fleet, [fleet, port] { fleet->open(port); });
            fleets.push_back(fleet);
            threads.push_back(std::move(thread));
        }
        gate.serve(kFleets);
        connectSeconds = std::chrono::duration<double>(Clock::now() - begin).count();
        // Anything still coming because of the connections counts too.
        QEventLoop settle;
        QTimer::singleShot(300, &settle, &QEventLoop::quit);
        settle.exec();
        messagesPerPhone = static_cast<double>(messages()) / phones;
    }

    ~Venue() {
        for (auto& thread : threads) {
            thread->quit();
            thread->wait();
        }
    }

    bool ready() const { return !fleets.empty(); }

    long messages() const {
        long total = 0;
        for (const auto* fleet : fleets) {
            total += fleet->messages();
        }
        return total;
    }

    std::vector<double> delaysSince(Clock::time_point sent) const {
        std::vector<double> delays;
        for (const auto* fleet : fleets) {
            fleet->delaysSince(sent, delays);
        }
        return delays;
    }

    /// Sends `text` to every phone and waits until each has it; false at the time limit.
    bool broadcast(const QString& text) {
        for (auto* fleet : fleets) {
            fleet->expect(fleet->phones(), &gate);
        }
        server->sendRaw(text);
        return gate.serve(kFleets);
    }
};

/// Shared by the benchmarks, gone before the application object.
std::unique_ptr<Venue> g_venue;

Venue& venue() {
    if (!g_venue) {
        g_venue = std::make_unique<Venue>(kPhones);
    }
    return *g_venue;
}

std::string contentsText(int progress) {
    Jovanta::Server::DataType::RecieveContentsInfo info;
    info.contents.partyId = 1;
    info.contents.currentType = Jovanta::Server::Enum::ContentsType::QUIZ;
    info.contents.status = Jovanta::Server::Enum::ContentsStatus::STARTED;
    info.contents.progress = progress;
    for (int id = 1; id <= kPhones; id += 10) {
        info.contents.joinedGuests.push_back(id);
    }
    return Jovanta::Server::DataType::Encode(info);
}

void Broadcast(benchmark::State& state) {
    auto& v = venue();
    if (!v.ready()) {
        state.SkipWithError("the server or the phones did not start");
        return;
    }
    int progress = 100;
    double worst = 0;
    for (auto _ : state) {
        const QString text = QString::fromStdString(contentsText(progress++));
        const auto sent = Clock::now();
        if (!v.broadcast(text)) {
            state.SkipWithError("a phone never got the broadcast");
            return;
        }
        auto delays = v.delaysSince(sent);
        const auto p99 = delays.begin() + static_cast<std::ptrdiff_t>(delays.size() * 99 / 100);
        std::nth_element(delays.begin(), p99, delays.end());
        worst = std::max(worst, *p99);
        state.SetIterationTime(*p99);
    }
    state.counters["phones"] = kPhones;
    state.counters["worst_p99_ms"] = worst * 1000;
}

void Connect(benchmark::State& state) {
    auto& v = venue();
    if (!v.ready()) {
        state.SkipWithError("the server or the phones did not start");
        return;
    }
    for (auto _ : state) {
        state.SetIterationTime(v.connectSeconds);
    }
    state.counters["phones"] = kPhones;
    state.counters["messages_per_phone"] = v.messagesPerPhone;
}

BENCHMARK(Connect)
    ->Name("rehearsal/connect/3000controllers/ours")
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(1);
BENCHMARK(Broadcast)
    ->Name("rehearsal/broadcast/ContentsInfo3000controllers_p99/ours")
    ->UseManualTime()
    ->Iterations(20)
    ->Repetitions(3);

} // namespace

int main(int argc, char** argv) {
    // The event loop jovanta-rehearsal runs on (see its main).
    qputenv("QT_NO_GLIB", "1");
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("jovanta.model.info=false"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    g_venue.reset();
    benchmark::Shutdown();
    return 0;
}
