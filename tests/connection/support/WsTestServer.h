#pragma once

#include <functional>
#include <memory>
#include <QList>
#include <QObject>
#include <QSslConfiguration>
#include <QStringList>
#include <QTcpServer>
#include <QUrl>
#include <QWebSocketServer>

class QWebSocket;
class QTcpSocket;

namespace Jovanta::Testing {

/// A WebSocket server on loopback for the tests, run on the test thread. A plain TCP front
/// decides per connection what happens: accept the WebSocket, drop the TCP connection, answer the
/// handshake with an HTTP error, stall, or complete the handshake and then go deaf (no pongs).
/// With TLS it listens directly in secure mode and always accepts.
class WsTestServer : public QObject {
    Q_OBJECT
public:
    enum class Mode { Accept, DropTcp, HttpError, Stall, Deaf };

    WsTestServer();
    explicit WsTestServer(const QSslConfiguration& tls);
    ~WsTestServer() override;

    quint16 port() const;
    /// "127.0.0.1:port", the form `changeServer` takes.
    QString hostPort() const;
    void setMode(Mode mode) { m_mode = mode; }

    /// Runs on every accepted WebSocket (for example to close it with a code at once).
    std::function<void(QWebSocket*)> onAccepted;

    int tcpConnections() const { return m_tcpConnections; }
    int accepted() const { return static_cast<int>(m_urls.size()); }
    int openNow() const { return m_openNow; }
    int maxOpenAtOnce() const { return m_maxOpen; }
    const QList<QUrl>& requestUrls() const { return m_urls; }
    const QStringList& received() const { return m_received; }
    QList<int> closeCodesSeen() const { return m_closeCodes; }

    /// The newest accepted WebSocket that is still open, or null.
    QWebSocket* current() const;
    void sendText(const QString& text);
    void closeCurrent(int code);
    /// Ends the current connection's TCP without a close frame.
    void vanish();

private:
    void onTcp();
    void onWebSocket();

    Mode m_mode = Mode::Accept;
    QTcpServer m_tcp;
    QWebSocketServer m_ws;
    int m_tcpConnections = 0;
    int m_openNow = 0;
    int m_maxOpen = 0;
    QList<QUrl> m_urls;
    QStringList m_received;
    QList<int> m_closeCodes;
    QList<QWebSocket*> m_open;
};

} // namespace Jovanta::Testing
