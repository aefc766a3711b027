#pragma once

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

namespace Jovanta::Utility::Server::Internal {

/// The client end of one WebSocket connection (RFC 6455) over a TCP or TLS socket, on the thread
/// that creates it. Our own rather than the toolkit's because the connection must read a text
/// fragmented anywhere (UTF-8 is checked over the whole message), see bytes of a frame still
/// arriving as a sign of life, drop an oversized message without ending the connection, and take
/// the server's close code even when its reason is not UTF-8.
///
/// Each object makes one attempt: `open` once, then `onDisconnected` runs exactly once when the
/// attempt ends, however it ends. Callbacks may close or abort the client, but not destroy it
/// (use deleteLater).
class WebSocketClient : public QObject {
public:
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

    WebSocketClient(std::uint64_t maxMessageBytes, QObject* parent);
    ~WebSocketClient() override;

    void setCallbacks(Callbacks callbacks) { m_callbacks = std::move(callbacks); }
    void clearCallbacks() { m_callbacks = {}; }
    void setSslConfiguration(const QSslConfiguration& tls) { m_tls = tls; }

    /// Connects to a "ws" or "wss" address and performs the opening handshake.
    void open(const QUrl& url);
    void sendText(const QByteArray& utf8);
    void ping();
    /// Starts the closing handshake with `code`; the socket ends when the server answers or
    /// after a short grace period.
    void close(int code);
    /// Ends the TCP connection at once, without a closing handshake.
    void abort();

    bool isOpen() const { return m_state == State::Open; }
    /// The code of the closing handshake: the server's (1005 when it gave none) or the one we sent
    /// on a protocol fault; empty when the connection ended without one.
    std::optional<int> closeCode() const { return m_closeCode; }

private:
    enum class State { Idle, Connecting, Handshake, Open, Closing, Ended };
    enum class Opcode : std::uint8_t {
        Continuation = 0x0,
        Text = 0x1,
        Binary = 0x2,
        Close = 0x8,
        Ping = 0x9,
        Pong = 0xA,
    };

    void onReadyRead();
    bool readHandshake();
    bool readFrames();
    bool finishMessage();
    bool onControlFrame(Opcode opcode, const QByteArray& payload);
    void writeFrame(Opcode opcode, const char* data, qsizetype size);
    void fail(int closeCode, const QString& message);
    void end();

    const std::uint64_t m_maxMessageBytes;
    Callbacks m_callbacks;
    QSslConfiguration m_tls;
    QTcpSocket* m_socket = nullptr;
    State m_state = State::Idle;
    QByteArray m_key;
    QByteArray m_in;
    qsizetype m_inPos = 0;

    // The frame being read: its header is parsed, `m_payloadLeft` bytes of its payload remain.
    bool m_inFrame = false;
    Opcode m_frameOpcode = Opcode::Continuation;
    bool m_frameFin = false;
    std::uint64_t m_payloadLeft = 0;
    QByteArray m_control;

    // The data message being assembled across frames.
    bool m_inMessage = false;
    bool m_messageIsText = false;
    bool m_dropping = false;
    std::uint64_t m_messageBytes = 0;
    std::string m_message;

    std::optional<int> m_closeCode;
    bool m_closeSent = false;
};

} // namespace Jovanta::Utility::Server::Internal
