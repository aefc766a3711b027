#pragma once

#include "internal/FrameHeader.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QSslConfiguration>
#include <QSslError>
#include <QString>
#include <QUrl>
#include <string>

class QTcpSocket;
class QTimer;

namespace Jovanta::Utility::Server::Internal {

/// The client end of one WebSocket connection (RFC 6455) over a TCP or TLS socket, on the thread
/// that creates it. Our own rather than the toolkit's because the connection must read a text
/// fragmented anywhere (UTF-8 is checked over the whole message), bound the time a message may
/// take and what waits to be sent, drop an oversized message without ending the connection, and
/// take the server's close code even when its reason is not UTF-8.
///
/// Each object makes one attempt: `open` once, then `onDisconnected` runs exactly once when the
/// attempt ends, however it ends. Callbacks may close or abort the client, but not destroy it
/// (use deleteLater).
class WebSocketClient : public QObject {
public:
    struct Limits {
        /// Longest message kept; a longer one is read past and reported with `onDropped`.
        std::uint64_t maxMessageBytes = 32 * 1024 * 1024;
        /// A data message not complete this long after its first frame began fails the
        /// connection (code 1008): bytes trickling in are no sign that a server still works.
        std::chrono::milliseconds maxMessageTime{30000};
        /// Bytes that may wait to be sent; a frame written while more wait fails the connection.
        /// A pong is never queued behind another: a newer ping replaces the one not yet answered.
        qint64 maxSendBacklog = 64 * 1024 * 1024;
    };

    struct Callbacks {
        std::function<void()> onConnected;
        std::function<void()> onDisconnected;
        std::function<void(const QString&)> onError;
        std::function<void(const QList<QSslError>&)> onSslErrors;
        /// A whole text message, checked to be UTF-8.
        std::function<void(const std::string&)> onText;
        std::function<void()> onPong;
        /// Bytes arrived from the server (also in the middle of a frame).
        std::function<void()> onActivity;
        /// A message over the size limit was read past and dropped.
        std::function<void(std::uint64_t bytes)> onDropped;
    };

    WebSocketClient(Limits limits, QObject* parent);
    ~WebSocketClient() override;

    void setCallbacks(Callbacks callbacks) { m_callbacks = std::move(callbacks); }
    void clearCallbacks() { m_callbacks = {}; }
    void setSslConfiguration(const QSslConfiguration& tls) { m_tls = tls; }

    /// Connects to a "ws" or "wss" address and performs the opening handshake.
    void open(const QUrl& url);
    void sendText(const QByteArray& utf8);
    void ping();
    /// Starts the closing handshake with `code` (1000 when `code` may not go on the wire); the
    /// socket ends when the server answers or after a short grace period.
    void close(int code);
    /// Ends the TCP connection at once, without a closing handshake.
    void abort();

    bool isOpen() const { return m_state == State::Open; }
    /// True while a data message has begun and not yet ended.
    bool receivingMessage() const { return m_inMessage; }
    /// The code of the closing handshake: the server's (1005 when it gave none) or the one we sent
    /// on a protocol fault; empty when the connection ended without one.
    std::optional<int> closeCode() const { return m_closeCode; }
    /// Bytes written and not yet taken by the operating system.
    qint64 sendBacklog() const;

private:
    enum class State { Idle, Connecting, Handshake, Open, Closing, Ended };

    void onReadyRead();
    bool readHandshake();
    bool readFrames();
    bool beginFrame(const FrameHeader& header);
    bool finishMessage();
    bool onControlFrame(Opcode opcode, const QByteArray& payload);
    bool writeFrame(Opcode opcode, const char* data, qsizetype size);
    void flushPong();
    void fail(int closeCode, const QString& message);
    void fail(FrameError error);
    void end();

    const Limits m_limits;
    Callbacks m_callbacks;
    QSslConfiguration m_tls;
    QTcpSocket* m_socket = nullptr;
    QTimer* m_messageTimer = nullptr;
    State m_state = State::Idle;
    // Set once the connection failed: nothing more is read, nothing more is reported.
    bool m_failed = false;
    QByteArray m_key;
    QByteArray m_in;
    qsizetype m_inPos = 0;

    // The frame being read: its header is parsed, `m_payloadLeft` bytes of its payload remain.
    bool m_inFrame = false;
    FrameHeader m_frame;
    std::uint64_t m_payloadLeft = 0;
    QByteArray m_control;

    // The data message being assembled across frames.
    bool m_inMessage = false;
    bool m_messageIsText = false;
    bool m_dropping = false;
    std::uint64_t m_messageBytes = 0;
    std::string m_message;

    // The payload of the newest ping not yet answered, held while earlier bytes wait to be sent.
    std::optional<QByteArray> m_pendingPong;

    std::optional<int> m_closeCode;
    bool m_closeSent = false;
};

} // namespace Jovanta::Utility::Server::Internal
