/*
 * Serves scripted HTTP replies on loopback from the thread whose event loop runs it. A
 * connection's bytes gather in a buffer until one complete request is there; it is recorded in
 * m_requests and handed to answer(), which asks `respond` for the reply and sends it now or after
 * a delay. One request is taken per connection. The TLS variant differs only in the server object
 * and the URL scheme, since both work through the QTcpServer interface.
 */
#include "HttpTestServer.h"

#include <memory>
#include <QPointer>
#include <QSslServer>
#include <QTcpSocket>
#include <QTimer>

namespace Jovanta::Testing {

HttpTestServer::HttpTestServer() : m_server(std::make_unique<QTcpServer>()) {
    // This signal comes once a connection is in the pending queue, so nextPendingConnection()
    // finds it there; with QSslServer that is after the TLS handshake.
    connect(m_server.get(), &QTcpServer::pendingConnectionAvailable, this,
            &HttpTestServer::onConnection);
    // Room for a whole party's pictures arriving at once, as a real host has.
    m_server->setListenBacklogSize(512);
    m_server->setMaxPendingConnections(512);
    // Port 0 lets the system pick a free port, which hostPort() reads back. The backlog size
    // counts only if set before listen().
    m_server->listen(QHostAddress::LocalHost, 0);
}

HttpTestServer::HttpTestServer(const QSslConfiguration& tls) : m_secure(true) {
    auto server = std::make_unique<QSslServer>();
    server->setSslConfiguration(tls);
    m_server = std::move(server);
    connect(m_server.get(), &QTcpServer::pendingConnectionAvailable, this,
            &HttpTestServer::onConnection);
    // Room for a whole party's pictures arriving at once, as a real host has.
    m_server->setListenBacklogSize(512);
    m_server->setMaxPendingConnections(512);
    m_server->listen(QHostAddress::LocalHost, 0);
}

QString HttpTestServer::base() const {
    return (m_secure ? QStringLiteral("https://") : QStringLiteral("http://")) + hostPort();
}

QString HttpTestServer::hostPort() const {
    return QStringLiteral("127.0.0.1:%1").arg(m_server->serverPort());
}

int HttpTestServer::countFor(const QByteArray& target) const {
    int count = 0;
    for (const auto& request : m_requests) {
        count += request.target == target ? 1 : 0;
    }
    return count;
}

void HttpTestServer::onConnection() {
    while (QTcpSocket* socket = m_server->nextPendingConnection()) {
        // Both are shared with the readyRead handler because a request may arrive over several
        // signals; they live as long as that connection's handler.
        auto buffer = std::make_shared<QByteArray>();
        auto done = std::make_shared<bool>(false);
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer, done] {
            buffer->append(socket->readAll());
            const qsizetype headerEnd = buffer->indexOf("\r\n\r\n");
            // Once a request was answered, later bytes on the same socket are ignored.
            if (*done || headerEnd < 0) {
                return;
            }
            Request request;
            qsizetype contentLength = 0;
            const QList<QByteArray> lines = buffer->left(headerEnd).split('\n');
            const QList<QByteArray> first = lines.front().trimmed().split(' ');
            request.method = first.value(0);
            request.target = first.value(1);
            for (const QByteArray& line : lines.mid(1)) {
                const qsizetype colon = line.indexOf(':');
                const QByteArray name = line.left(colon).trimmed().toLower();
                const QByteArray value = line.mid(colon + 1).trimmed();
                if (name == "content-length") {
                    contentLength = value.toLongLong();
                } else if (name == "content-type") {
                    request.contentType = value;
                }
            }
            // The 4 is the blank line's "\r\n\r\n". With headerEnd 60 and a Content-Length of 10,
            // parsing starts over on the next signal until 74 bytes are there. Without a
            // Content-Length the body counts as empty.
            if (buffer->size() < headerEnd + 4 + contentLength) {
                return;
            }
            request.body = buffer->mid(headerEnd + 4, contentLength);
            *done = true;
            // Recorded before answering, so `respond` already finds the current request in
            // requests() and countFor().
            m_requests.append(request);
            answer(socket, request);
        });
    }
}

void HttpTestServer::answer(QTcpSocket* socket, const Request& request) {
    const Reply reply = respond(request);
    // In flight means from here until send() starts, so overlap shows up only among delayed
    // replies; a stream or trickle still running no longer counts.
    m_maxInFlight = std::max(m_maxInFlight, ++m_inFlight);
    // The client may hang up during the delay and the socket be deleted; the guard then turns
    // null, while finish() still lowers the count.
    QPointer<QTcpSocket> guard(socket);
    auto finish = [this] {
        --m_inFlight;
    };
    auto send = [guard, reply, finish] {
        finish();
        if (!guard) {
            return;
        }
        switch (reply.kind) {
        case Reply::Kind::Reset:
            guard->abort();
            return;
        case Reply::Kind::Silent:
            return;
        case Reply::Kind::Trickle: {
            guard->write("HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n");
            // At one byte per 200 ms the announced 100000 bytes would take over five hours. The
            // socket owns the timer, so the drip ends with it.
            auto* drip = new QTimer(guard);
            QObject::connect(drip, &QTimer::timeout, guard, [guard] { guard->write("x"); });
            drip->start(200);
            return;
        }
        case Reply::Kind::Answer:
            guard->write("HTTP/1.1 " + QByteArray::number(reply.status) +
                         " X\r\nContent-Type: application/json\r\nContent-Length: " +
                         QByteArray::number(reply.body.size()) + "\r\n" + reply.headers +
                         "Connection: close\r\n\r\n" + reply.body);
            // Closes only after the pending bytes are written, unlike abort() above, which drops
            // them.
            guard->disconnectFromHost();
            return;
        case Reply::Kind::Stream: {
            guard->write("HTTP/1.1 " + QByteArray::number(reply.status) +
                         " X\r\nTransfer-Encoding: chunked\r\n" + reply.headers +
                         "Connection: close\r\n\r\n");
            auto left = std::make_shared<qint64>(reply.streamBytes);
            const QByteArray piece = reply.body;
            auto more = [guard, left, piece] {
                // Little is held here: the next chunk only once the last one has left.
                while (guard && *left > 0 && guard->bytesToWrite() < 256 * 1024) {
                    // The last chunk is cut to what remains: a 65536-byte body with streamBytes
                    // 100000 gives chunks of 65536 and 34464 bytes, their sizes written in hex as
                    // 10000 and 86a0.
                    const QByteArray chunk =
                        piece.left(static_cast<qsizetype>(std::min<qint64>(*left, piece.size())));
                    *left -= chunk.size();
                    guard->write(QByteArray::number(chunk.size(), 16) + "\r\n" + chunk + "\r\n");
                }
                // The zero-length chunk ends the body. Setting the counter to -1 keeps later
                // bytesWritten signals from sending it twice.
                if (guard && *left == 0) {
                    *left = -1;
                    guard->write("0\r\n\r\n");
                    guard->disconnectFromHost();
                }
            };
            QObject::connect(guard, &QIODevice::bytesWritten, guard, more);
            // Fills the buffer at once; bytesWritten then keeps it topped up. With streamBytes 0
            // this call already ends the body.
            more();
            return;
        }
        }
    };
    if (reply.delayMs > 0) {
        // With `this` as context a pending reply is dropped if the server is destroyed first, as
        // send() touches its counter.
        QTimer::singleShot(reply.delayMs, this, send);
    } else {
        send();
    }
}

} // namespace Jovanta::Testing
