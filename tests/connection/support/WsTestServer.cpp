/*
 * Stages good and bad WebSocket servers and records what the client did. In the plain form m_tcp
 * listens and onTcp treats each connection according to m_mode; only Accept passes it to m_ws,
 * which performs the handshake. In the TLS form m_ws listens itself, so the mode has no effect.
 * Both forms meet in onWebSocket, which enters the socket in m_open and the counters until its
 * disconnect handler takes it out again.
 */
#include "WsTestServer.h"

#include "PlainTestPort.h"

#include <QCryptographicHash>
#include <QTcpSocket>
#include <QWebSocket>

namespace Jovanta::Testing {

// Here m_ws never listens; it serves the sockets that onTcp hands it.
WsTestServer::WsTestServer() : m_ws(QStringLiteral("test"), QWebSocketServer::NonSecureMode) {
    connect(&m_tcp, &QTcpServer::newConnection, this, &WsTestServer::onTcp);
    connect(&m_ws, &QWebSocketServer::newConnection, this, &WsTestServer::onWebSocket);
    ListenOnPlainPort(m_tcp);
}

WsTestServer::WsTestServer(const QSslConfiguration& tls)
    : m_ws(QStringLiteral("test"), QWebSocketServer::SecureMode) {
    m_ws.setSslConfiguration(tls);
    connect(&m_ws, &QWebSocketServer::newConnection, this, &WsTestServer::onWebSocket);
    // Connections that succeed are counted in onWebSocket, so accept errors are added here.
    connect(&m_ws, &QWebSocketServer::acceptError, this, [this] { ++m_tcpConnections; });
    m_ws.listen(QHostAddress::LocalHost, 0);
}

WsTestServer::~WsTestServer() {
    for (QWebSocket* socket : m_open) {
        // abort() can emit disconnected, and that handler would remove entries from m_open during
        // this loop. The sockets themselves are children of this object and are freed with it.
        socket->disconnect(this);
        socket->abort();
    }
}

quint16 WsTestServer::port() const {
    return m_tcp.isListening() ? m_tcp.serverPort() : m_ws.serverPort();
}

QString WsTestServer::hostPort() const {
    return QStringLiteral("127.0.0.1:%1").arg(port());
}

QWebSocket* WsTestServer::current() const {
    // Sockets are appended as they are accepted, so the last is the newest; when it closes, the
    // one before it becomes current.
    return m_open.isEmpty() ? nullptr : m_open.back();
}

void WsTestServer::sendText(const QString& text) {
    if (QWebSocket* socket = current()) {
        socket->sendTextMessage(text);
        socket->flush();
    }
}

void WsTestServer::closeCurrent(int code) {
    if (QWebSocket* socket = current()) {
        // The socket stays in m_open until it reports disconnected, so openNow() does not drop at
        // once.
        socket->close(static_cast<QWebSocketProtocol::CloseCode>(code));
    }
}

void WsTestServer::vanish() {
    if (QWebSocket* socket = current()) {
        socket->abort();
    }
}

void WsTestServer::onTcp() {
    while (QTcpSocket* socket = m_tcp.nextPendingConnection()) {
        // Counted before the mode is looked at, so dropped and stalled attempts count as well. The
        // mode is read per connection: setMode does not change those already taken.
        ++m_tcpConnections;
        switch (m_mode) {
        case Mode::Accept:
            m_ws.handleConnection(socket);
            break;
        case Mode::DropTcp:
            socket->abort();
            socket->deleteLater();
            break;
        case Mode::HttpError:
            connect(socket, &QTcpSocket::readyRead, socket, [socket] {
                socket->readAll();
                // The empty body with its explicit length completes the response although the
                // connection stays open.
                socket->write("HTTP/1.1 403 Forbidden\r\nContent-Length: 0\r\n\r\n");
            });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            break;
        // Nothing is read or answered, so the client has to give up by itself.
        case Mode::Stall:
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            break;
        case Mode::Deaf: {
            // Lives as long as the lambda that holds it. Its ending also serves as the state: once
            // it ends in a blank line, the handshake is over.
            auto handshake = std::make_shared<QByteArray>();
            connect(socket, &QTcpSocket::readyRead, socket, [socket, handshake] {
                // Read even when deaf, so the client's bytes do not pile up unread in the socket.
                const QByteArray data = socket->readAll();
                if (handshake->endsWith("\r\n\r\n")) {
                    return; // after the handshake everything, pings included, is ignored
                }
                handshake->append(data);
                if (!handshake->endsWith("\r\n\r\n")) {
                    return;
                }
                QByteArray key;
                for (const QByteArray& line : handshake->split('\n')) {
                    if (line.toLower().startsWith("sec-websocket-key:")) {
                        key = line.mid(line.indexOf(':') + 1).trimmed();
                    }
                }
                const QByteArray accept =
                    QCryptographicHash::hash(key + "258EAFA5-E914-47DA-95CA-C5AB0DC85B11",
                                             QCryptographicHash::Sha1)
                        .toBase64();
                socket->write("HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\n"
                              "Connection: Upgrade\r\nSec-WebSocket-Accept: " +
                              accept + "\r\n\r\n");
            });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            break;
        }
        }
    }
}

void WsTestServer::onWebSocket() {
    while (QWebSocket* socket = m_ws.nextPendingConnection()) {
        // In the plain form onTcp has already counted this connection.
        if (!m_tcp.isListening()) {
            ++m_tcpConnections;
        }
        // The server hands the socket over without a parent; owning it here frees the ones
        // still open when the test ends.
        socket->setParent(this);
        m_urls.append(socket->requestUrl());
        m_open.append(socket);
        // Keeps the peak: two sockets open together leave it at 2 even after one closes.
        m_maxOpen = std::max(m_maxOpen, ++m_openNow);
        connect(socket, &QWebSocket::textMessageReceived, this,
                [this](const QString& text) { m_received.append(text); });
        connect(socket, &QWebSocket::disconnected, this, [this, socket] {
            m_closeCodes.append(static_cast<int>(socket->closeCode()));
            m_open.removeAll(socket);
            --m_openNow;
            // Deletion is deferred because the socket is still emitting this signal.
            socket->deleteLater();
        });
        // Called last, so the counters and current() already include the socket, and the callback
        // may close it at once.
        if (onAccepted) {
            onAccepted(socket);
        }
    }
}

} // namespace Jovanta::Testing
