/*
 * Starts a rehearsal server in the test process, connects clients to it and follows the contents
 * states that come back. Everything shares one event loop: a client's handlers append incoming
 * text to its list while waitUntil pumps events, and the waiting methods and Walk search that list
 * between rounds. The usual order is startServer, a moderator client, waitLoggedIn, then send or a
 * Walk. A wait that times out gives false or an empty optional, which the caller has to check.
 */
#pragma once

// A stand-in server started inside the test and plain WebSocket clients that talk to it with the
// wire codec. Every wait has a hard limit and polls the event loop; nothing sleeps.

#include "jovanta/rehearsal/RehearsalServer.h"
#include "jovanta/wire/JsonCodec.h"
#include "jovanta/wire/Uuid.h"
#include "jovanta/wire/WireRecords.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrlQuery>
#include <QWebSocket>
#include <string>
#include <vector>

namespace Jovanta::Rehearsal::Testing {

namespace DataType = Server::DataType;
namespace Enum = Server::Enum;

constexpr int kLimitMs = 10000;
constexpr double kPlayTime = 0.03;
inline const char* const kStore = "DEMO01";
inline const char* const kPassword = "rehearse-2026";

/// The one application object every test of this folder needs for its event loop.
inline void ensureApplication() {
    // Static because QCoreApplication keeps references to argc and argv, which must outlive it.
    static int argc = 1;
    static char name[] = "rehearsal-test";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app =
        QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
    (void)app;
}

/// Runs the event loop until `done` holds or the hard limit passes.
inline bool waitUntil(const std::function<bool()>& done, int limitMs = kLimitMs) {
    // The condition is tested before the deadline, so one that already holds succeeds even with a
    // limit of 0, and one met in the last round still counts. `done` runs again on every round.
    QDeadlineTimer deadline(limitMs);
    while (!done()) {
        if (deadline.hasExpired()) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// The caller owns the server and must test the pointer: a failed start is recorded as a test
// failure and gives null. The play time is in seconds, so the default means 30 ms.
inline std::unique_ptr<RehearsalServer>
startServer(double playTime = kPlayTime,
            const QString& fixture = RehearsalOptions::demoFixturePath()) {
    ensureApplication();
    RehearsalOptions options;
    options.port = 0;
    options.controlPort = 0;
    options.fixturePath = fixture;
    options.playTimeSeconds = playTime;
    options.seed = 7;
    auto server = std::make_unique<RehearsalServer>(options);
    if (auto error = server->start()) {
        ADD_FAILURE() << error->toStdString();
        return nullptr;
    }
    return server;
}

/// One received notification: its kind and its text.
struct Received {
    Enum::MessageType type = Enum::MessageType::BLANK;
    std::string text;
};

/// A client of one role that records everything the server sends.
class Client {
public:
    // Starts the connection without waiting for it. The handlers capture `this`, so the object
    // must stay at one address, as it does behind the pointer moderator() returns.
    Client(quint16 port, const QString& path, QUrlQuery query) {
        ensureApplication();
        m_requestId = QString::fromStdString(Server::NewUuid());
        query.addQueryItem(QStringLiteral("r"), m_requestId);
        QUrl url(QStringLiteral("ws://127.0.0.1:%1/%2").arg(port).arg(path));
        url.setQuery(query);
        // Connected before open() so that no message or close can slip past. A text that does not
        // decode is kept as BLANK, so indexes into the list still count everything received.
        QObject::connect(&m_socket, &QWebSocket::textMessageReceived, [this](const QString& text) {
            const auto envelope =
                DataType::Decode<DataType::WebsocketReceiveBase>(text.toStdString());
            m_received.push_back(
                {envelope.ok() ? envelope.value().messageType : Enum::MessageType::BLANK,
                 text.toStdString()});
        });
        QObject::connect(&m_socket, &QWebSocket::disconnected,
                         [this] { m_closeCode = static_cast<int>(m_socket.closeCode()); });
        m_socket.open(url);
    }

    static std::unique_ptr<Client> moderator(quint16 port, const QString& device = "tablet-1",
                                             bool force = false,
                                             const QString& password = kPassword,
                                             const QString& store = kStore) {
        QUrlQuery query;
        query.addQueryItem("t", "1");
        query.addQueryItem("v", "v0.1.0");
        query.addQueryItem("ip", "");
        query.addQueryItem("s", store);
        query.addQueryItem("w", password);
        query.addQueryItem("d", device);
        query.addQueryItem("f", force ? "true" : "false");
        return std::make_unique<Client>(port, QStringLiteral("moderator"), query);
    }

    const QString& requestId() const { return m_requestId; }
    const std::vector<Received>& received() const { return m_received; }
    std::optional<int> closeCode() const { return m_closeCode; }
    bool open() const { return m_socket.state() == QAbstractSocket::ConnectedState; }

    // Needs an open connection, as QWebSocket writes nothing while it is not connected and the
    // result is not looked at here.
    template <class T> void send(const T& request) {
        m_socket.sendTextMessage(QString::fromStdString(DataType::Encode(request)));
    }

    /// Waits for the answer to a request id and returns it.
    std::optional<DataType::RecieveActiveApiResponse> answerTo(const std::string& rid) {
        std::optional<DataType::RecieveActiveApiResponse> found;
        waitUntil([&] {
            // Scans from the start on each poll, so an answer that came before this call is found
            // too. Nothing is removed from the list.
            for (const auto& message : m_received) {
                if (message.type != Enum::MessageType::ACTIVE_API_RESPONSE) {
                    continue;
                }
                auto response = DataType::Decode<DataType::RecieveActiveApiResponse>(message.text);
                if (response.ok() && response.value().requestId == rid) {
                    found = response.value();
                    return true;
                }
            }
            return false;
        });
        return found;
    }

    /// The latest notification of a kind received at or after `from`, waiting for one.
    template <class T>
    std::optional<T> latest(Enum::MessageType type, std::size_t from = 0,
                            const std::function<bool(const T&)>& accept = {}) {
        std::optional<T> found;
        waitUntil([&] {
            // `i` stays one above the index, so the unsigned value cannot wrap below zero. With 5
            // messages and from = 3 it looks at indexes 4 and 3; with `from` at the end it waits
            // for more.
            for (std::size_t i = m_received.size(); i > from; --i) {
                const auto& message = m_received[i - 1];
                if (message.type != type) {
                    continue;
                }
                auto decoded = DataType::Decode<T>(message.text);
                // An empty `accept` takes every message that decodes. A refused one does not end
                // the search, so the result is the newest accepted message, perhaps with newer
                // refused ones after it.
                if (decoded.ok() && (!accept || accept(decoded.value()))) {
                    found = decoded.value();
                    return true;
                }
            }
            return false;
        });
        return found;
    }

    bool waitClosed() {
        return waitUntil([this] { return m_closeCode.has_value(); });
    }
    // True for an answer of whatever content; a test that cares whether the login was granted has
    // to read answerTo itself.
    bool waitLoggedIn() { return answerTo(m_requestId.toStdString()).has_value(); }

private:
    QWebSocket m_socket;
    QString m_requestId;
    std::vector<Received> m_received;
    std::optional<int> m_closeCode;
};

/// A GET or POST on a loopback server, waiting for the whole answer.
struct HttpAnswer {
    int status = 0;
    QByteArray body;
    bool failed = false;
};

inline HttpAnswer httpCall(const QString& url, const std::optional<QByteArray>& body = std::nullopt,
                           int timeoutMs = kLimitMs) {
    ensureApplication();
    static QNetworkAccessManager* network = new QNetworkAccessManager();
    QNetworkRequest request{QUrl(url)};
    request.setTransferTimeout(timeoutMs);
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    QNetworkReply* reply = body ? network->post(request, *body) : network->get(request);
    // Waits longer than the request's own timeout, 20000 ms against 10000 ms by default, so the
    // transfer timeout ends the reply first and shows up as an error.
    waitUntil([reply] { return reply->isFinished(); }, timeoutMs + kLimitMs);
    HttpAnswer answer;
    answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    answer.body = reply->readAll();
    // Counts transport and proxy errors, whose codes lie below ContentAccessDenied. Qt reports a
    // 404 as ContentNotFound, above that bound, so `failed` stays false and `status` holds 404.
    answer.failed = reply->error() != QNetworkReply::NoError &&
                    reply->error() < QNetworkReply::ContentAccessDenied;
    reply->deleteLater();
    return answer;
}

using MT = Enum::MessageType;
using Op = Enum::ContentsOperationType;
using Type = Enum::ContentsType;
using Status = Enum::ContentsStatus;

constexpr int kPartyId = 1;

inline DataType::MngContentsRequest command(Type type, Op operation, int progress = -1) {
    DataType::MngContentsRequest request;
    request.partyId = kPartyId;
    request.type = type;
    request.operation = operation;
    request.progress = progress;
    request.guestId = -1;
    request.rewardNo = -1;
    return request;
}

/// Follows the contents state of the party as the moderator sees it.
class Walk {
public:
    // Starts behind what the client has received so far, so earlier states are not taken for this
    // walk. Create it before sending the start command; the client must outlive it.
    explicit Walk(Client& client) : m_client(client), m_cursor(client.received().size()) {}

    /// What to do when the screen waits at a code: true when the hook moved the content on.
    using Hook = std::function<bool(int code)>;

    /// Starts a content and presses next at every wait until the content is done.
    std::string run(Type type, const Hook& hook = {}, int startProgress = 0) {
        m_client.send(command(type, Op::START, startProgress));
        while (true) {
            const auto state = nextState();
            if (!state) {
                ADD_FAILURE() << "no contents state within the limit; seen: " << text();
                return text();
            }
            if (state->status == Status::DONE) {
                return text();
            }
            // A hook that returns true has moved the content on itself; pressing next as well
            // could skip a step.
            if (state->status == Status::WAIT_MODERATOR && !(hook && hook(state->progress))) {
                m_client.send(command(Type::NOT_CHANGE, Op::NEXT));
            }
        }
    }

    /// The next change of status or code, recorded as a step.
    std::optional<DataType::Contents> nextState() {
        std::optional<DataType::Contents> found;
        waitUntil([this, &found] {
            const auto& received = m_client.received();
            while (m_cursor < received.size()) {
                // The cursor moves on before the message is judged, so nothing is read twice, and
                // messages after a returned state are left for the next call.
                const auto& message = received[m_cursor++];
                if (message.type != MT::CONTENTS_INFO) {
                    continue;
                }
                auto decoded = DataType::Decode<DataType::RecieveContentsInfo>(message.text);
                if (!decoded.ok() || decoded.value().contents.partyId != kPartyId) {
                    continue;
                }
                const auto& contents = decoded.value().contents;
                // Repeats of the same code and status are dropped, but a loop back to the same
                // code counts: 20 STARTED, 20 WAIT_MODERATOR, 20 STARTED are three changes.
                if (contents.progress == m_progress && contents.status == m_status) {
                    continue;
                }
                record(contents);
                found = contents;
                return true;
            }
            return false;
        });
        return found;
    }

    /// Codes in order; "*" marks a step the screen went on from without waiting.
    std::string text() const {
        std::string out;
        // Steps (5, true), (10, false), (20, true) give "5 10* 20".
        for (const auto& [code, waited] : m_steps) {
            out += (out.empty() ? "" : " ") + std::to_string(code) + (waited ? "" : "*");
        }
        return out;
    }

private:
    // STARTED opens a step, and a later wait marks that last step as waited without comparing
    // codes. A DONE marks it only if it comes from NEXT at the same code: 505 STARTED then 505
    // DONE by NEXT reads "505", while DONE by KILL leaves "505*".
    void record(const DataType::Contents& contents) {
        if (contents.status == Status::STARTED) {
            m_steps.emplace_back(contents.progress, false);
        } else if (!m_steps.empty() &&
                   (contents.status == Status::WAIT_MODERATOR ||
                    // A quiz's ending is done once played: the server stops there, too.
                    (contents.status == Status::DONE && contents.operationType == Op::NEXT &&
                     contents.progress == m_steps.back().first))) {
            m_steps.back().second = true;
        }
        m_progress = contents.progress;
        m_status = contents.status;
    }

    Client& m_client;
    std::size_t m_cursor;
    int m_progress = -1;
    Status m_status = Status::INIT;
    std::vector<std::pair<int, bool>> m_steps;
};

} // namespace Jovanta::Rehearsal::Testing
