#pragma once

#include <functional>
#include <memory>
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QSslConfiguration>
#include <QString>
#include <QTcpServer>
#include <utility>

class QTcpSocket;

namespace Jovanta::Testing {

/// A small HTTP/1.1 server on loopback for the tests (API calls and the image host), run on the
/// test thread. Each request is answered by `respond`: a status and body after a delay, a reset
/// of the connection, silence, or a body trickled so slowly that it never ends in time.
class HttpTestServer : public QObject {
    Q_OBJECT
public:
    struct Request {
        QByteArray method;
        QByteArray target; ///< path and query as sent
        QByteArray contentType;
        QByteArray body;
    };
    struct Reply {
        /// `Stream`: `streamBytes` bytes of `body` repeated, in chunked transfer coding without a
        /// length, written only as fast as the client reads them.
        enum class Kind { Answer, Reset, Silent, Trickle, Stream };
        Reply() = default;
        // Written out so that the cases giving only the first four stay quiet under -Wextra.
        Reply(Kind kind, int status, QByteArray body, int delayMs, QByteArray headers = {},
              qint64 streamBytes = 0)
            : kind(kind), status(status), body(std::move(body)), delayMs(delayMs),
              headers(std::move(headers)), streamBytes(streamBytes) {}
        Kind kind = Kind::Answer;
        int status = 200;
        QByteArray body;
        int delayMs = 0;
        /// Extra header lines, each ending in "\r\n" (a Location, a Content-Encoding).
        QByteArray headers;
        qint64 streamBytes = 0;
    };

    HttpTestServer();
    /// The same over TLS ("https").
    explicit HttpTestServer(const QSslConfiguration& tls);

    /// "http://127.0.0.1:port" (or "https://"), without a trailing "/".
    QString base() const;
    /// "127.0.0.1:port".
    QString hostPort() const;

    std::function<Reply(const Request&)> respond = [](const Request&) {
        return Reply{};
    };

    const QList<Request>& requests() const { return m_requests; }
    int countFor(const QByteArray& target) const;
    int maxInFlight() const { return m_maxInFlight; }

private:
    void onConnection();
    void answer(QTcpSocket* socket, const Request& request);

    std::unique_ptr<QTcpServer> m_server;
    bool m_secure = false;
    QList<Request> m_requests;
    int m_inFlight = 0;
    int m_maxInFlight = 0;
};

} // namespace Jovanta::Testing
