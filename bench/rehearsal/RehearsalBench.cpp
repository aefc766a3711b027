// The stand-in server with 10,000 simulated phones on loopback: how long a contents broadcast
// takes to reach them all, after a raw broadcast and after the moderator's START and NEXT (the
// 99th percentile of the phones' delays), and how connecting them goes (the time for all, the
// longest pause between two phones getting in, the messages per phone, which must not grow
// with their number). The phones run in child processes of this program, so that neither side
// runs out of file descriptors; the clock they stamp arrivals with is the system's monotonic
// clock, the same in every process.
#include "jovanta/rehearsal/RehearsalServer.h"
#include "jovanta/wire/data/MngContentsRequest.h"
#include "jovanta/wire/JsonCodec.h"
#include "jovanta/wire/WireRecords.h"

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <memory>
#include <netinet/in.h>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QProcess>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QUrlQuery>
#include <QUuid>
#include <QWebSocket>
#include <string>
#include <string_view>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using Jovanta::Rehearsal::RehearsalOptions;
using Jovanta::Rehearsal::RehearsalServer;
namespace DataType = Jovanta::Server::DataType;
namespace Enum = Jovanta::Server::Enum;

constexpr int kPhones = 10000;
constexpr int kChildren = 2;
constexpr int kLimitMs = 180000;
/// How long one measured broadcast may take before its figure is given up.
constexpr int kMessageLimitMs = 30000;
constexpr const char* kChildOption = "--phones-child=";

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

/// Runs the event loop until `done` holds; false at the time limit.
bool serveUntil(const std::function<bool()>& done, int limitMs = kLimitMs) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > limitMs) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    }
    return true;
}

// ---- The child: phones --------------------------------------------------------------------

/// Phones on a thread of their own: plain sockets on one epoll set, speaking just as much of
/// the WebSocket protocol as a phone needs to log in, tell whole messages apart and answer the
/// server's pings. (A Qt socket per phone has each turn of the thread's event loop poll every
/// one of them, which at thousands of phones makes the phones, not the server, what a
/// broadcast waits for.) Each phone notes when its first message after the latest mark
/// arrived, and when it first heard from the server at all.
class Fleet {
public:
    Fleet(int first, int count)
        : m_first(first), m_phones(static_cast<std::size_t>(count)),
          m_arrivals(static_cast<std::size_t>(count)), m_joined(static_cast<std::size_t>(count)) {}
    ~Fleet() {
        for (const auto& phone : m_phones) {
            if (phone.fd >= 0) {
                ::close(phone.fd);
            }
        }
        if (m_epoll >= 0) {
            ::close(m_epoll);
        }
    }

    int phones() const { return static_cast<int>(m_arrivals.size()); }

    /// Opens every phone's connection and serves them until `stop`.
    void run(quint16 port, const std::atomic<bool>& stop) {
        m_epoll = ::epoll_create1(EPOLL_CLOEXEC);
        m_port = port;
        openMore();
        std::vector<epoll_event> events(512);
        while (!stop.load()) {
            const int n = ::epoll_wait(m_epoll, events.data(), static_cast<int>(events.size()), 20);
            for (int i = 0; i < n; ++i) {
                const auto index = static_cast<std::size_t>(events[i].data.u64);
                if (events[i].events & EPOLLOUT) {
                    writePending(index);
                }
                if (events[i].events & (EPOLLIN | EPOLLHUP | EPOLLERR)) {
                    readFrom(index);
                }
            }
        }
    }

    /// From now on each phone's next message counts.
    void mark() {
        m_marked.store(false);
        for (auto& arrival : m_arrivals) {
            arrival.store(0);
        }
        m_firsts.store(0);
        m_marked.store(true);
    }
    bool allArrived() const { return m_firsts.load() == phones(); }
    bool allJoined() const { return m_joinedCount.load() == phones(); }
    long messages() const { return m_messages.load(); }
    void arrivals(std::vector<Clock::rep>& out) const {
        for (const auto& arrival : m_arrivals) {
            out.push_back(arrival.load());
        }
    }
    void joins(std::vector<Clock::rep>& out) const {
        for (const auto& join : m_joined) {
            out.push_back(join.load());
        }
    }

private:
    struct Phone {
        int fd = -1;
        bool connecting = false;
        bool upgraded = false;
        /// Bytes to send once the connection takes them: the upgrade request, pongs.
        std::string pending;
        /// The start of a frame whose rest has not come yet.
        std::string partial;
    };

    /// Opens further phones while few wait for their login: a burst of thousands of connections
    /// at the same instant overflows the system's queue of connections not yet accepted, and
    /// the phones over it wait for a retransmission instead of the server.
    void openMore() {
        sockaddr_in server{};
        server.sin_family = AF_INET;
        server.sin_port = htons(m_port);
        server.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        for (; m_opened < m_phones.size() && m_connecting < kConnecting; ++m_opened) {
            const std::size_t index = m_opened;
            auto& phone = m_phones[index];
            phone.fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
            const int id = m_first + static_cast<int>(index);
            phone.pending = "GET /controller?t=" + std::to_string(id) +
                            "&v=v0.1.0&s=DEMO01&p=1&w=ctrl-2026&d=phone-" + std::to_string(id) +
                            " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(m_port) +
                            "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                            "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n"
                            "Sec-WebSocket-Version: 13\r\n\r\n";
            ::connect(phone.fd, reinterpret_cast<const sockaddr*>(&server), sizeof server);
            epoll_event event{};
            event.events = EPOLLIN | EPOLLOUT;
            event.data.u64 = index;
            ::epoll_ctl(m_epoll, EPOLL_CTL_ADD, phone.fd, &event);
            phone.connecting = true;
            ++m_connecting;
        }
    }

    /// The phone's login is over, one way or the other: another may begin.
    void settled(std::size_t index) {
        auto& phone = m_phones[index];
        if (phone.connecting) {
            phone.connecting = false;
            --m_connecting;
            openMore();
        }
    }

    void writePending(std::size_t index) {
        auto& phone = m_phones[index];
        while (!phone.pending.empty()) {
            const ssize_t n =
                ::send(phone.fd, phone.pending.data(), phone.pending.size(), MSG_NOSIGNAL);
            if (n <= 0) {
                break;
            }
            phone.pending.erase(0, static_cast<std::size_t>(n));
        }
        epoll_event event{};
        event.events = phone.pending.empty() ? EPOLLIN : EPOLLIN | EPOLLOUT;
        event.data.u64 = index;
        ::epoll_ctl(m_epoll, EPOLL_CTL_MOD, phone.fd, &event);
    }

    void readFrom(std::size_t index) {
        auto& phone = m_phones[index];
        m_scratch.assign(phone.partial.begin(), phone.partial.end());
        phone.partial = std::string();
        char chunk[65536];
        ssize_t n = 0;
        bool closed = false;
        while ((n = ::recv(phone.fd, chunk, sizeof chunk, 0)) > 0) {
            m_scratch.insert(m_scratch.end(), chunk, chunk + n);
        }
        if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)) {
            closed = true;
        }
        std::size_t at = 0;
        if (!phone.upgraded) {
            const std::string_view seen(m_scratch.data(), m_scratch.size());
            const auto end = seen.find("\r\n\r\n");
            if (end == std::string_view::npos) {
                phone.partial.assign(seen);
                if (closed) {
                    drop(index);
                }
                return;
            }
            phone.upgraded = seen.starts_with("HTTP/1.1 101");
            at = end + 4;
            settled(index);
        }
        at = frames(index, at);
        phone.partial.assign(m_scratch.data() + at, m_scratch.size() - at);
        if (closed || !phone.upgraded) {
            drop(index);
        }
    }

    void drop(std::size_t index) {
        auto& phone = m_phones[index];
        ::epoll_ctl(m_epoll, EPOLL_CTL_DEL, phone.fd, nullptr);
        ::close(phone.fd);
        phone.fd = -1;
        settled(index);
    }

    /// Takes the whole frames in the scratch from `at` on and returns where the rest begins.
    std::size_t frames(std::size_t index, std::size_t at) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(m_scratch.data());
        const std::size_t size = m_scratch.size();
        while (size - at >= 2) {
            const unsigned head = bytes[at];
            std::uint64_t length = bytes[at + 1] & 0x7F;
            std::size_t header = 2;
            if (length == 126) {
                header = 4;
            } else if (length == 127) {
                header = 10;
            }
            if (size - at < header) {
                break;
            }
            if (header > 2) {
                length = 0;
                for (std::size_t b = 2; b < header; ++b) {
                    length = length << 8 | bytes[at + b];
                }
            }
            if (size - at - header < length) {
                break;
            }
            const unsigned opcode = head & 0x0F;
            const bool last = (head & 0x80) != 0;
            if ((opcode == 0x1 || opcode == 0x0) && last) {
                arrived(index);
            } else if (opcode == 0x9) {
                pong(index, std::string_view(m_scratch.data() + at + header, length));
            }
            at += header + length;
        }
        return at;
    }

    /// Clients mask what they send; a zero mask leaves the payload as it is.
    void pong(std::size_t index, std::string_view payload) {
        auto& phone = m_phones[index];
        phone.pending += static_cast<char>(0x8A);
        phone.pending += static_cast<char>(0x80 | payload.size());
        phone.pending.append(4, '\0');
        phone.pending.append(payload);
        writePending(index);
    }

    void arrived(std::size_t index) {
        const Clock::rep now = Clock::now().time_since_epoch().count();
        m_messages.fetch_add(1);
        Clock::rep none = 0;
        if (m_joined[index].compare_exchange_strong(none, now)) {
            m_joinedCount.fetch_add(1);
        }
        none = 0;
        if (m_marked.load() && m_arrivals[index].compare_exchange_strong(none, now)) {
            m_firsts.fetch_add(1);
        }
    }

    static constexpr std::size_t kConnecting = 128;

    int m_first;
    int m_epoll = -1;
    quint16 m_port = 0;
    std::size_t m_opened = 0;
    std::size_t m_connecting = 0;
    std::vector<Phone> m_phones;
    std::vector<char> m_scratch;
    std::vector<std::atomic<Clock::rep>> m_arrivals;
    std::vector<std::atomic<Clock::rep>> m_joined;
    std::atomic<bool> m_marked{false};
    std::atomic<int> m_firsts{0};
    std::atomic<int> m_joinedCount{0};
    std::atomic<long> m_messages{0};
};

void say(const std::string& line) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

/// The child's main: "<port>:<first>:<count>". Answers "mark" with "marked", and then, once
/// every phone has a message since, "arrived T..."; says "joined T..." once all are in.
int runPhones(const std::string& spec, int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const auto parts = QString::fromStdString(spec).split(QLatin1Char(':'));
    const auto port = static_cast<quint16>(parts.value(0).toUInt());
    const int first = parts.value(1).toInt();
    const int count = parts.value(2).toInt();
    constexpr int kFleets = 3;
    std::atomic<bool> stop{false};
    std::vector<std::unique_ptr<Fleet>> owned;
    std::vector<Fleet*> fleets;
    std::vector<std::thread> threads;
    for (int f = 0; f < kFleets; ++f) {
        const int from = first + f * count / kFleets;
        const int to = first + (f + 1) * count / kFleets;
        owned.push_back(std::make_unique<Fleet>(from, to - from));
        fleets.push_back(owned.back().get());
        threads.emplace_back([fleet = fleets.back(), port, &stop] { fleet->run(port, stop); });
    }
    const auto all = [&](bool (Fleet::*check)() const) {
        return std::all_of(fleets.begin(), fleets.end(), [&](Fleet* f) { return (f->*check)(); });
    };
    bool waiting = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        static bool joined = false;
        if (!joined && all(&Fleet::allJoined)) {
            joined = true;
            // Everything connecting brings has come by now.
            QTimer::singleShot(300, [&] {
                std::string line = "joined";
                long messages = 0;
                std::vector<Clock::rep> times;
                for (auto* fleet : fleets) {
                    fleet->joins(times);
                    messages += fleet->messages();
                }
                line += " " + std::to_string(messages);
                for (const auto t : times) {
                    line += " " + std::to_string(t);
                }
                say(line);
            });
        }
        if (waiting && all(&Fleet::allArrived)) {
            waiting = false;
            std::string line = "arrived";
            std::vector<Clock::rep> times;
            for (auto* fleet : fleets) {
                fleet->arrivals(times);
            }
            for (const auto t : times) {
                line += " " + std::to_string(t);
            }
            say(line);
        }
    });
    poll.start(1);
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    std::string buffer;
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char chunk[256];
        const ssize_t n = ::read(STDIN_FILENO, chunk, sizeof chunk);
        if (n <= 0) {
            app.quit();
            return;
        }
        buffer.append(chunk, static_cast<std::size_t>(n));
        std::size_t end = 0;
        while ((end = buffer.find('\n')) != std::string::npos) {
            const std::string command = buffer.substr(0, end);
            buffer.erase(0, end + 1);
            if (command == "mark") {
                for (auto* fleet : fleets) {
                    fleet->mark();
                }
                waiting = true;
                say("marked");
            }
        }
    });
    const int status = app.exec();
    stop.store(true);
    for (auto& thread : threads) {
        thread.join();
    }
    return status;
}

// ---- The parent: the server, the moderator's tablet and the children ----------------------

/// A child process of phones, read line by line in the server's event loop.
class PhoneProcess {
public:
    PhoneProcess(quint16 port, int first, int count) {
        QObject::connect(&m_process, &QProcess::readyReadStandardOutput, [this] { read(); });
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("%1%2:%3:%4")
                             .arg(QLatin1String(kChildOption))
                             .arg(port)
                             .arg(first)
                             .arg(count)});
    }
    ~PhoneProcess() {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(10000)) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }

    void mark() {
        m_marked = false;
        m_arrivals.clear();
        m_process.write("mark\n");
        m_process.waitForBytesWritten(1000);
    }
    bool marked() const { return m_marked; }
    const std::vector<Clock::rep>& arrivals() const { return m_arrivals; }
    const std::vector<Clock::rep>& joins() const { return m_joins; }
    long messages() const { return m_messages; }

private:
    void read() {
        while (m_process.canReadLine()) {
            const QByteArray line = m_process.readLine().trimmed();
            const auto words = line.split(' ');
            if (words.value(0) == "marked") {
                m_marked = true;
            } else if (words.value(0) == "arrived") {
                for (qsizetype i = 1; i < words.size(); ++i) {
                    m_arrivals.push_back(words[i].toLongLong());
                }
            } else if (words.value(0) == "joined") {
                m_messages = words.value(1).toLong();
                for (qsizetype i = 2; i < words.size(); ++i) {
                    m_joins.push_back(words[i].toLongLong());
                }
            }
        }
    }

    QProcess m_process;
    bool m_marked = false;
    std::vector<Clock::rep> m_arrivals;
    std::vector<Clock::rep> m_joins;
    long m_messages = 0;
};

/// The moderator's tablet, on a thread of its own: sends commands and follows the contents.
class Tablet : public QObject {
public:
    void open(quint16 port) {
        QUrlQuery query;
        for (const auto& [key, value] : std::vector<std::pair<QString, QString>>{
                 {"t", "1"},
                 {"v", "v0.1.0"},
                 {"ip", ""},
                 {"s", "DEMO01"},
                 {"w", "rehearse-2026"},
                 {"d", "tablet-1"},
                 {"f", "false"},
                 {"r", QUuid::createUuid().toString(QUuid::WithoutBraces)}}) {
            query.addQueryItem(key, value);
        }
        QUrl url(QStringLiteral("ws://127.0.0.1:%1/moderator").arg(port));
        url.setQuery(query);
        m_socket = std::make_unique<QWebSocket>();
        QObject::connect(m_socket.get(), &QWebSocket::textMessageReceived, this,
                         [this](const QString& text) { received(text.toStdString()); });
        m_socket->open(url);
    }
    void send(const std::string& text) {
        QMetaObject::invokeMethod(
            this, [this, text] { m_socket->sendTextMessage(QString::fromStdString(text)); });
    }
    int progress() const { return m_progress.load(); }
    Enum::ContentsStatus status() const {
        return static_cast<Enum::ContentsStatus>(m_status.load());
    }
    bool heard() const { return m_heard.load(); }

private:
    void received(const std::string& text) {
        m_heard.store(true);
        const auto info = DataType::Decode<DataType::RecieveContentsInfo>(text);
        if (info.ok() && info.value().messageType == Enum::MessageType::CONTENTS_INFO &&
            info.value().contents.partyId == 1) {
            m_progress.store(info.value().contents.progress);
            m_status.store(static_cast<int>(info.value().contents.status));
        }
    }

    std::unique_ptr<QWebSocket> m_socket;
    std::atomic<int> m_progress{-1};
    std::atomic<int> m_status{-1};
    std::atomic<bool> m_heard{false};
};

DataType::MngContentsRequest command(Enum::ContentsType type, Enum::ContentsOperationType op,
                                     int progress = -1) {
    DataType::MngContentsRequest request;
    request.storeCode = "DEMO01";
    request.rid = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
    request.partyId = 1;
    request.type = type;
    request.operation = op;
    request.progress = progress;
    request.guestId = -1;
    request.rewardNo = -1;
    return request;
}

/// A server, its phones and the moderator's tablet, connected.
struct Venue {
    QTemporaryDir dir;
    std::unique_ptr<RehearsalServer> server;
    std::vector<std::unique_ptr<PhoneProcess>> children;
    Tablet* tablet = nullptr;
    QThread tabletThread;
    bool connected = false;
    double connectSeconds = 0;
    double longestGapMs = 0;
    double messagesPerPhone = 0;

    explicit Venue(int phones) {
        RehearsalOptions options;
        options.port = 0;
        options.fixturePath = writeFixture(dir, phones);
        // Short steps, so that the moderator's NEXT is soon wanted.
        options.playTimeSeconds = 0.05;
        server = std::make_unique<RehearsalServer>(options);
        if (qEnvironmentVariableIsSet("JOVANTA_BENCH_REQUESTS")) {
            // What the server made of each request, to see why a figure is missing.
            QObject::connect(server.get(), &RehearsalServer::requestLogged,
                             [](const QString& line) {
                                 if (!line.startsWith(QLatin1String("controller login"))) {
                                     std::cerr << line.toStdString() << "\n";
                                 }
                             });
        }
        if (server->start()) {
            return;
        }
        const quint16 port = server->port();
        tablet = new Tablet;
        tablet->moveToThread(&tabletThread);
        QObject::connect(&tabletThread, &QThread::finished, tablet, &QObject::deleteLater);
        tabletThread.start();
        QMetaObject::invokeMethod(tablet, [this, port] { tablet->open(port); });
        if (!serveUntil([this] { return tablet->heard(); })) {
            return;
        }
        const auto begin = Clock::now();
        for (int c = 0; c < kChildren; ++c) {
            const int first = 1 + c * phones / kChildren;
            const int last = (c + 1) * phones / kChildren;
            children.push_back(std::make_unique<PhoneProcess>(port, first, last - first + 1));
        }
        connected = serveUntil([this] {
            return std::all_of(children.begin(), children.end(),
                               [](const auto& c) { return !c->joins().empty(); });
        });
        if (!connected) {
            return;
        }
        std::vector<Clock::rep> joins;
        long messages = 0;
        for (const auto& child : children) {
            joins.insert(joins.end(), child->joins().begin(), child->joins().end());
            messages += child->messages();
        }
        std::sort(joins.begin(), joins.end());
        const Clock::rep start = begin.time_since_epoch().count();
        // From the first phone in (the processes' start-up before it is no stall of the server).
        for (std::size_t i = 1; i < joins.size(); ++i) {
            longestGapMs = std::max(longestGapMs, std::chrono::duration<double, std::milli>(
                                                      Clock::duration(joins[i] - joins[i - 1]))
                                                      .count());
        }
        connectSeconds =
            std::chrono::duration<double>(Clock::duration(joins.back() - start)).count();
        messagesPerPhone = static_cast<double>(messages) / phones;
    }

    ~Venue() {
        children.clear();
        tabletThread.quit();
        tabletThread.wait();
    }

    bool ready() const { return connected; }

    /// Marks every phone, runs `act`, waits until every phone has a message since, and returns
    /// the 99th percentile of their delays after `act` began, in seconds; negative at the limit.
    double timed(const std::function<void()>& act) {
        for (auto& child : children) {
            child->mark();
        }
        if (!serveUntil(
                [this] {
                    return std::all_of(children.begin(), children.end(),
                                       [](const auto& c) { return c->marked(); });
                },
                kMessageLimitMs)) {
            return -1;
        }
        const auto sent = Clock::now();
        act();
        if (!serveUntil(
                [this] {
                    return std::all_of(children.begin(), children.end(),
                                       [](const auto& c) { return !c->arrivals().empty(); });
                },
                kMessageLimitMs)) {
            return -1;
        }
        std::vector<double> delays;
        for (const auto& child : children) {
            for (const auto at : child->arrivals()) {
                delays.push_back(
                    std::chrono::duration<double>(Clock::time_point(Clock::duration(at)) - sent)
                        .count());
            }
        }
        const auto p99 = delays.begin() + static_cast<std::ptrdiff_t>(delays.size() * 99 / 100);
        std::nth_element(delays.begin(), p99, delays.end());
        return *p99;
    }

    bool waitFor(Enum::ContentsStatus status) {
        return serveUntil([this, status] { return tablet->status() == status; }, kMessageLimitMs);
    }
};

/// Shared by the benchmarks, gone before the application object.
std::unique_ptr<Venue> g_venue;

Venue& venue() {
    if (!g_venue) {
        // JOVANTA_BENCH_PHONES gives a smaller venue, to try the program out.
        const int phones = qEnvironmentVariableIntValue("JOVANTA_BENCH_PHONES");
        g_venue = std::make_unique<Venue>(phones > 0 ? phones : kPhones);
    }
    return *g_venue;
}

std::string contentsText(int progress) {
    DataType::RecieveContentsInfo info;
    info.contents.partyId = 1;
    info.contents.currentType = Enum::ContentsType::QUIZ;
    info.contents.status = Enum::ContentsStatus::STARTED;
    info.contents.progress = progress;
    for (int id = 1; id <= kPhones; id += 10) {
        info.contents.joinedGuests.push_back(id);
    }
    return DataType::Encode(info);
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
        const double p99 = v.timed([&] { v.server->sendRaw(text); });
        if (p99 < 0) {
            state.SkipWithError("a phone never got the broadcast");
            return;
        }
        worst = std::max(worst, p99);
        state.SetIterationTime(p99);
    }
    state.counters["phones"] = kPhones;
    state.counters["worst_p99_ms"] = worst * 1000;
}

/// The quiz started by the moderator, then NEXT at each of its first waits, then ended.
void Commands(benchmark::State& state, bool next) {
    auto& v = venue();
    if (!v.ready()) {
        state.SkipWithError("the server or the phones did not start");
        return;
    }
    double worst = 0;
    for (auto _ : state) {
        const auto send = [&v](const DataType::MngContentsRequest& request) {
            v.tablet->send(DataType::Encode(request));
        };
        double p99 = v.timed([&] {
            send(command(Enum::ContentsType::QUIZ, Enum::ContentsOperationType::START, 0));
        });
        if (next && p99 >= 0) {
            if (!v.waitFor(Enum::ContentsStatus::WAIT_MODERATOR)) {
                state.SkipWithError("the quiz never waited for the moderator");
                return;
            }
            p99 = v.timed([&] {
                send(command(Enum::ContentsType::NOT_CHANGE, Enum::ContentsOperationType::NEXT));
            });
        }
        if (p99 < 0) {
            state.SkipWithError("a phone never heard of the command");
            return;
        }
        worst = std::max(worst, p99);
        state.SetIterationTime(p99);
        state.PauseTiming();
        send(command(Enum::ContentsType::QUIZ, Enum::ContentsOperationType::KILL));
        v.waitFor(Enum::ContentsStatus::DONE);
        state.ResumeTiming();
    }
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
    state.counters["longest_gap_ms"] = v.longestGapMs;
}

BENCHMARK(Connect)
    ->Name("rehearsal/connect/10000controllers/ours")
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(1);
BENCHMARK(Broadcast)
    ->Name("rehearsal/broadcast/ContentsInfo10000controllers_p99/ours")
    ->UseManualTime()
    ->Iterations(20)
    ->Repetitions(3);
BENCHMARK_CAPTURE(Commands, start, false)
    ->Name("rehearsal/contents/after_start_10000controllers_p99/ours")
    ->UseManualTime()
    ->Iterations(5)
    ->Repetitions(3);
BENCHMARK_CAPTURE(Commands, next, true)
    ->Name("rehearsal/contents/after_next_10000controllers_p99/ours")
    ->UseManualTime()
    ->Iterations(5)
    ->Repetitions(3);

} // namespace

int main(int argc, char** argv) {
    // The event loop jovanta-rehearsal runs on (see its main).
    qputenv("QT_NO_GLIB", "1");
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument.starts_with(kChildOption)) {
            return runPhones(argument.substr(std::string(kChildOption).size()), argc, argv);
        }
    }
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("jovanta.model.info=false"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    g_venue.reset();
    benchmark::Shutdown();
    return 0;
}
