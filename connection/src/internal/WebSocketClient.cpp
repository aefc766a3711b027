/*
 * Runs one client WebSocket connection, driven by the signals of a Qt socket. Incoming bytes
 * collect in m_in, pass once through the handshake check and then through a frame parser that can
 * stop at any byte and resume on the next read; finished messages and control frames go out
 * through the callbacks. Everything sent after the handshake request goes through writeFrame.
 * m_state decides what is allowed at each moment, and because callbacks run synchronously and may
 * close the client, it is tested again after they return. Faults go through fail, and every
 * finished attempt arrives in end, which reports it once.
 */
#include "internal/WebSocketClient.h"

#include <algorithm>
#include <QCryptographicHash>
#include <QPointer>
#include <QRandomGenerator>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTimer>
#include <simdjson.h>

namespace Jovanta::Utility::Server::Internal {

namespace {

constexpr int kProtocolError = 1002;
constexpr int kInvalidPayload = 1007;
// Only recorded locally for a close frame without a code; it is never put on the wire.
constexpr int kNoStatus = 1005;
constexpr qsizetype kMaxHandshakeBytes = 16 * 1024;
constexpr int kClosingGraceMs = 2000;
// The WebSocket standard fixes this text; both ends append it to the key before hashing, so it
// must match byte for byte.
constexpr std::string_view kAcceptGuid = "258EAFA5-E914-47DA-95CA-C5AB0DC85B11";

bool IsUtf8(const char* data, std::size_t size) {
    return simdjson::validate_utf8(data, size);
}

// The value of one header of an HTTP response head, or empty when absent.
QByteArray HeaderValue(const QList<QByteArray>& lines, QByteArrayView name) {
    // The first header with the name wins. Lines were split at '\n' alone, so trimming also
    // removes the '\r' left at the end of each value.
    for (const QByteArray& line : lines) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().compare(name, Qt::CaseInsensitive) == 0) {
            return line.mid(colon + 1).trimmed();
        }
    }
    return {};
}

} // namespace

WebSocketClient::WebSocketClient(std::uint64_t maxMessageBytes, QObject* parent)
    : QObject(parent), m_maxMessageBytes(maxMessageBytes) {}

WebSocketClient::~WebSocketClient() = default;

void WebSocketClient::open(const QUrl& url) {
    // An object cannot be reused: after the first call, or after an abort while idle, open does
    // nothing.
    if (m_state != State::Idle) {
        return;
    }
    m_state = State::Connecting;
    const bool secure = url.scheme() == QLatin1String("wss");
    // A plain socket for "ws", so that a missing TLS backend costs nothing there.
    QSslSocket* tls = secure ? new QSslSocket(this) : nullptr;
    m_socket = tls != nullptr ? tls : new QTcpSocket(this);
    m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    const quint16 port = static_cast<quint16>(url.port(secure ? 443 : 80));
    QString host = url.host(QUrl::FullyEncoded);
    QByteArray hostHeader = host.toUtf8();
    // QUrl returns an IPv6 host without brackets, but the Host header needs them: "::1" becomes
    // "[::1]".
    if (hostHeader.contains(':')) {
        hostHeader = '[' + hostHeader + ']';
    }
    if (url.port() != -1) {
        hostHeader += ':' + QByteArray::number(port);
    }
    QByteArray target = url.path(QUrl::FullyEncoded).toUtf8();
    if (target.isEmpty()) {
        target = "/";
    }
    if (url.hasQuery()) {
        target += '?' + url.query(QUrl::FullyEncoded).toUtf8();
    }
    // A fresh random key for each attempt, 24 characters in base64. It is kept in m_key because
    // readHandshake computes the expected answer from it.
    QByteArray nonce(16, Qt::Uninitialized);
    QRandomGenerator::system()->generate(nonce.begin(), nonce.end());
    m_key = nonce.toBase64();

    const QByteArray request = "GET " + target + " HTTP/1.1\r\nHost: " + hostHeader +
                               "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                               "Sec-WebSocket-Key: " +
                               m_key + "\r\nSec-WebSocket-Version: 13\r\n\r\n";

    // The signals are connected before connecting starts, so no early error or data is missed. An
    // error and a disconnect can both arrive for one failure; the guard in end makes the second
    // harmless.
    connect(m_socket, &QTcpSocket::readyRead, this, &WebSocketClient::onReadyRead);
    connect(m_socket, &QAbstractSocket::disconnected, this, [this] { end(); });
    connect(m_socket, &QAbstractSocket::errorOccurred, this, [this](QAbstractSocket::SocketError) {
        if (m_state == State::Ended) {
            return;
        }
        // The server ending the TCP connection after its close frame is the normal end.
        if (m_state != State::Closing && m_callbacks.onError) {
            m_callbacks.onError(m_socket->errorString());
        }
        end();
    });
    const auto sendRequest = [this, request] {
        // The attempt may have been aborted before the connection was ready. Otherwise the state
        // moves on first, so that the answer is read as a handshake.
        if (m_state != State::Connecting) {
            return;
        }
        m_state = State::Handshake;
        m_socket->write(request);
    };
    if (tls != nullptr) {
        // The errors are only passed on, not ignored, so whether the TLS handshake may continue
        // depends on the verify mode in m_tls.
        connect(tls, &QSslSocket::sslErrors, this, [this](const QList<QSslError>& errors) {
            if (m_callbacks.onSslErrors) {
                m_callbacks.onSslErrors(errors);
            }
        });
        tls->setSslConfiguration(m_tls);
        // Waits for encrypted rather than connected, so that the request travels inside TLS.
        connect(tls, &QSslSocket::encrypted, this, sendRequest);
        tls->connectToHostEncrypted(url.host(), port);
    } else {
        connect(m_socket, &QAbstractSocket::connected, this, sendRequest);
        m_socket->connectToHost(url.host(), port);
    }
}

void WebSocketClient::onReadyRead() {
    if (m_state == State::Ended || m_socket == nullptr) {
        return;
    }
    const qint64 available = m_socket->bytesAvailable();
    if (available <= 0) {
        return;
    }
    // Matters when onConnected closed the client: readHandshake then returns false after consuming
    // the head, and the early return below skips the trimming at the end.
    if (m_inPos > 0 && m_inPos == m_in.size()) {
        m_in.clear();
        m_inPos = 0;
    }
    m_in.append(m_socket->readAll());
    if (m_callbacks.onActivity) {
        m_callbacks.onActivity();
    }
    // A server may send its first frame together with the handshake answer, so after success the
    // rest of the same read goes straight on to readFrames.
    if (m_state == State::Handshake && !readHandshake()) {
        return;
    }
    if (m_state == State::Open || m_state == State::Closing) {
        readFrames();
    }
    // Keep the unread rest at the front, so the buffer never grows past one read plus a header.
    if (m_inPos > 0) {
        m_in.remove(0, m_inPos);
        m_inPos = 0;
    }
}

bool WebSocketClient::readHandshake() {
    // Until the blank line arrives nothing is consumed, and the next read searches again from the
    // start of the buffer.
    const qsizetype headEnd = m_in.indexOf("\r\n\r\n");
    if (headEnd < 0) {
        if (m_in.size() > kMaxHandshakeBytes) {
            fail(0, QStringLiteral("the server's handshake answer is too long"));
        }
        return false;
    }
    const QList<QByteArray> lines = m_in.left(headEnd).split('\n');
    m_inPos = headEnd + 4;
    const QByteArray status = lines.value(0).trimmed();
    const QList<QByteArray> statusParts = status.split(' ');
    if (statusParts.size() < 2 || !statusParts[0].startsWith("HTTP/1.") ||
        statusParts[1] != "101") {
        fail(0, QStringLiteral("the server refused the WebSocket handshake: %1")
                    .arg(QString::fromLatin1(status)));
        return false;
    }
    // The matching hash shows that the server understood this very request, and is not a plain
    // HTTP server or a cache answering.
    const QByteArray expected =
        QCryptographicHash::hash(m_key + QByteArray(kAcceptGuid.data(), kAcceptGuid.size()),
                                 QCryptographicHash::Sha1)
            .toBase64();
    // Connection may hold a list such as "keep-alive, Upgrade", hence the search within it. The
    // accept value is base64, so its case counts.
    if (HeaderValue(lines, "Upgrade").compare("websocket", Qt::CaseInsensitive) != 0 ||
        !HeaderValue(lines, "Connection").toLower().contains("upgrade") ||
        HeaderValue(lines, "Sec-WebSocket-Accept") != expected) {
        fail(0, QStringLiteral("the server's WebSocket handshake answer is not valid"));
        return false;
    }
    // The request offered neither. An accepted extension could change the meaning of frame bits
    // and payloads that readFrames takes literally.
    if (!HeaderValue(lines, "Sec-WebSocket-Extensions").isEmpty() ||
        !HeaderValue(lines, "Sec-WebSocket-Protocol").isEmpty()) {
        fail(0, QStringLiteral("the server chose an extension or protocol that was not offered"));
        return false;
    }
    // Set before the callback, so that onConnected can already send. If it closes the client
    // instead, the result is false and the caller stops.
    m_state = State::Open;
    const QPointer<WebSocketClient> self(this);
    if (m_callbacks.onConnected) {
        m_callbacks.onConnected();
    }
    return self && m_state == State::Open;
}

// Each pass parses a header if none is pending, then takes whatever payload is buffered. It
// returns true when more bytes are needed and false when reading should stop.
bool WebSocketClient::readFrames() {
    const QPointer<WebSocketClient> self(this);
    while (self && (m_state == State::Open || m_state == State::Closing)) {
        if (!m_inFrame) {
            const auto* p = reinterpret_cast<const unsigned char*>(m_in.constData() + m_inPos);
            const qsizetype have = m_in.size() - m_inPos;
            // An incomplete header is left unconsumed and parsed again from its first byte on the
            // next read.
            if (have < 2) {
                return true;
            }
            const bool fin = (p[0] & 0x80) != 0;
            const auto opcode = static_cast<Opcode>(p[0] & 0x0F);
            const bool masked = (p[1] & 0x80) != 0;
            std::uint64_t length = p[1] & 0x7F;
            qsizetype header = 2;
            if (length == 126) {
                header = 4;
            } else if (length == 127) {
                header = 10;
            }
            if (have < header) {
                return true;
            }
            // Lengths are big-endian. A second byte of 126 followed by 0x01 0x2C gives (1 << 8) |
            // 44 = 300 bytes.
            if (length == 126) {
                length = (std::uint64_t{p[2]} << 8) | p[3];
            } else if (length == 127) {
                length = 0;
                for (int i = 2; i < 10; ++i) {
                    length = (length << 8) | p[i];
                }
            }
            // No extension was agreed, so the three reserved bits must be zero; servers must not
            // mask, and the top bit of a 64-bit length must be clear.
            if ((p[0] & 0x70) != 0 || masked || (length >> 63) != 0) {
                fail(kProtocolError, QStringLiteral("the server sent a malformed frame"));
                return false;
            }
            const bool control = (p[0] & 0x08) != 0;
            if (control) {
                if (!fin || length > 125 ||
                    (opcode != Opcode::Close && opcode != Opcode::Ping && opcode != Opcode::Pong)) {
                    fail(kProtocolError,
                         QStringLiteral("the server sent a malformed control frame"));
                    return false;
                }
                // Control frames may arrive between the fragments of a message, so they have their
                // own buffer and leave the message state alone.
                m_control.clear();
            } else if (opcode == Opcode::Continuation) {
                if (!m_inMessage) {
                    fail(kProtocolError, QStringLiteral("a continuation frame began no message"));
                    return false;
                }
            } else if (opcode == Opcode::Text || opcode == Opcode::Binary) {
                if (m_inMessage) {
                    fail(kProtocolError,
                         QStringLiteral("a new message began before the last one ended"));
                    return false;
                }
                m_inMessage = true;
                m_messageIsText = opcode == Opcode::Text;
                m_dropping = false;
                m_messageBytes = 0;
                m_message.clear();
            } else {
                fail(kProtocolError, QStringLiteral("the server sent an unknown frame type"));
                return false;
            }
            // The header is consumed only now that it is complete and valid; from here a later
            // read resumes in the payload.
            m_inPos += header;
            m_inFrame = true;
            m_frameOpcode = opcode;
            m_frameFin = fin;
            m_payloadLeft = length;
            if (!control) {
                // The announced length counts before its payload arrives. With a limit of 1000,
                // fragments of 600 and 500 make 1100: the first 600 bytes are freed and the next
                // 500 skipped. Exactly 1000 is kept.
                m_messageBytes += length;
                if (!m_dropping && m_messageBytes > m_maxMessageBytes) {
                    // Read past the rest instead of holding it: the connection stays usable.
                    m_dropping = true;
                    m_message.clear();
                    m_message.shrink_to_fit();
                } else if (!m_dropping) {
                    // Doubling spares a copy for each small fragment: with 1000 bytes of capacity
                    // full, 10 more reserve 2000, not 1010.
                    const auto needed = m_message.size() + static_cast<std::size_t>(length);
                    if (needed > m_message.capacity()) {
                        m_message.reserve(std::max(needed, 2 * m_message.capacity()));
                    }
                }
            }
        }

        // May be zero. For an empty frame that completes it at once; otherwise the loop leaves and
        // waits with m_inFrame still set.
        const auto take = static_cast<qsizetype>(std::min<std::uint64_t>(
            m_payloadLeft, static_cast<std::uint64_t>(m_in.size() - m_inPos)));
        const char* data = m_in.constData() + m_inPos;
        const bool control = (static_cast<std::uint8_t>(m_frameOpcode) & 0x08) != 0;
        if (control) {
            m_control.append(data, take);
        } else if (!m_dropping) {
            m_message.append(data, static_cast<std::size_t>(take));
        }
        m_inPos += take;
        m_payloadLeft -= static_cast<std::uint64_t>(take);
        if (m_payloadLeft != 0) {
            return true;
        }
        m_inFrame = false;
        if (control) {
            if (!onControlFrame(m_frameOpcode, m_control)) {
                return false;
            }
        } else if (m_frameFin && !finishMessage()) {
            return false;
        }
    }
    return false;
}

bool WebSocketClient::finishMessage() {
    m_inMessage = false;
    if (m_dropping) {
        m_dropping = false;
        if (m_callbacks.onDropped) {
            m_callbacks.onDropped(m_messageBytes);
        }
        return true;
    }
    // Binary messages are read to keep the stream in step, then discarded without a callback.
    if (!m_messageIsText) {
        return true;
    }
    if (!IsUtf8(m_message.data(), m_message.size())) {
        fail(kInvalidPayload, QStringLiteral("the server sent a text that is not UTF-8"));
        return false;
    }
    // While closing, texts are still checked but not delivered. The callback gets the buffer
    // itself: it must copy what it keeps, and an abort inside it empties the text through end.
    if (m_state == State::Open && m_callbacks.onText) {
        m_callbacks.onText(m_message);
    }
    return true;
}

bool WebSocketClient::onControlFrame(Opcode opcode, const QByteArray& payload) {
    switch (opcode) {
    case Opcode::Ping:
        // Nothing may follow our close frame, so a ping is answered only while open, with its own
        // payload.
        if (m_state == State::Open) {
            writeFrame(Opcode::Pong, payload.constData(), payload.size());
        }
        return true;
    case Opcode::Pong:
        if (m_callbacks.onPong) {
            m_callbacks.onPong();
        }
        return true;
    case Opcode::Close:
        break;
    default:
        return true;
    }
    // A close code takes two bytes; an empty payload is allowed and means no code.
    if (payload.size() == 1) {
        fail(kProtocolError, QStringLiteral("the server sent a malformed close frame"));
        return false;
    }
    // The code decides; a reason that is not UTF-8 is only a text we do not read.
    const int code = payload.size() >= 2 ? (static_cast<unsigned char>(payload[0]) << 8) |
                                               static_cast<unsigned char>(payload[1])
                                         : kNoStatus;
    // The first code stays: if we began the closing, the server's answer does not replace ours.
    if (!m_closeCode) {
        m_closeCode = code;
    }
    // If we began the closing, this frame is the answer and needs no reply. Otherwise the server's
    // code is echoed, or 0x03 0xE8 (1000) when it gave none.
    if (!m_closeSent) {
        const char echo[2] = {payload.size() >= 2 ? payload[0] : char(0x03),
                              payload.size() >= 2 ? payload[1] : char(0xE8)};
        writeFrame(Opcode::Close, echo, 2);
        m_closeSent = true;
    }
    // The state comes first, because disconnectFromHost may signal the disconnect at once and end
    // must have the last word. Qt still sends pending data, including the close frame, before
    // disconnecting.
    m_state = State::Closing;
    m_socket->disconnectFromHost();
    return false;
}

void WebSocketClient::writeFrame(Opcode opcode, const char* data, qsizetype size) {
    if (m_socket == nullptr) {
        return;
    }
    const auto length = static_cast<std::uint64_t>(size);
    QByteArray frame;
    // The longest header is 2 bytes, 8 of extended length and 4 of mask.
    frame.reserve(size + 14);
    frame.append(static_cast<char>(0x80 | static_cast<std::uint8_t>(opcode)));
    // 0x80 in the second byte marks the frame as masked. A payload of 300 bytes gives 0xFE 0x01
    // 0x2C.
    if (length < 126) {
        frame.append(static_cast<char>(0x80 | length));
    } else if (length <= 0xFFFF) {
        frame.append(static_cast<char>(0x80 | 126));
        frame.append(static_cast<char>(length >> 8));
        frame.append(static_cast<char>(length & 0xFF));
    } else {
        frame.append(static_cast<char>(0x80 | 127));
        for (int shift = 56; shift >= 0; shift -= 8) {
            frame.append(static_cast<char>((length >> shift) & 0xFF));
        }
    }
    // Clients must mask every frame, with a new mask each time. Byte i is combined with mask byte
    // i modulo 4, so byte 5 uses mask[1].
    const quint32 maskWord = QRandomGenerator::global()->generate();
    const char mask[4] = {static_cast<char>(maskWord >> 24), static_cast<char>(maskWord >> 16),
                          static_cast<char>(maskWord >> 8), static_cast<char>(maskWord)};
    frame.append(mask, 4);
    const qsizetype start = frame.size();
    frame.append(data, size);
    char* out = frame.data() + start;
    for (qsizetype i = 0; i < size; ++i) {
        out[i] = static_cast<char>(out[i] ^ mask[i & 3]);
    }
    m_socket->write(frame);
}

void WebSocketClient::sendText(const QByteArray& utf8) {
    // Nothing is queued: text given before the connection opens or once closing has begun is
    // silently discarded.
    if (m_state == State::Open) {
        writeFrame(Opcode::Text, utf8.constData(), utf8.size());
    }
}

void WebSocketClient::ping() {
    if (m_state == State::Open) {
        writeFrame(Opcode::Ping, nullptr, 0);
    }
}

void WebSocketClient::close(int code) {
    // Without an open connection there is nobody to say goodbye to; a second close while closing
    // therefore cuts the grace period short.
    if (m_state != State::Open) {
        abort();
        return;
    }
    const char payload[2] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
    writeFrame(Opcode::Close, payload, 2);
    m_closeSent = true;
    if (!m_closeCode) {
        m_closeCode = code;
    }
    m_state = State::Closing;
    // Reading goes on meanwhile to catch the server's answer. If the attempt has already ended,
    // abort does nothing, and destroying the client cancels the timer.
    QTimer::singleShot(kClosingGraceMs, this, [this] { abort(); });
}

void WebSocketClient::abort() {
    if (m_state == State::Ended) {
        return;
    }
    if (m_socket != nullptr) {
        // This can emit disconnected and so run end at once; the call below covers a socket that
        // was not connected, or none at all.
        m_socket->abort();
    }
    end();
}

void WebSocketClient::fail(int closeCode, const QString& message) {
    if (m_callbacks.onError) {
        m_callbacks.onError(message);
    }
    // The error callback may itself have aborted the client. A close code of 0 marks handshake
    // faults, where no WebSocket exists yet to close politely.
    if (m_state == State::Ended) {
        return;
    }
    if (closeCode != 0 && m_state == State::Open) {
        m_inFrame = false;
        m_inMessage = false;
        m_message.clear();
        close(closeCode);
        return;
    }
    abort();
}

void WebSocketClient::end() {
    if (m_state == State::Ended) {
        return;
    }
    // Set before the callback, so that a close or abort from within it cannot report the end
    // twice.
    m_state = State::Ended;
    m_message.clear();
    m_message.shrink_to_fit();
    if (m_callbacks.onDisconnected) {
        m_callbacks.onDisconnected();
    }
}

} // namespace Jovanta::Utility::Server::Internal
