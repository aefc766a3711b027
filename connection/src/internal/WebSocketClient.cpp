/*
 * Runs the client end of one WebSocket connection over a TCP or TLS socket, from the HTTP upgrade
 * to a single report of its end. Incoming bytes pass from onReadyRead through the handshake check
 * into the frame loop, which hands finished messages and pongs to callbacks, while outgoing frames
 * share writeFrame. m_state gates nearly every step, and an object that has been opened does not
 * become Idle again. A callback may close or delete the object, so code that goes on after one
 * checks a QPointer or the state first.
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

constexpr int kNormalClosure = 1000;
constexpr int kProtocolError = 1002;
constexpr int kInvalidPayload = 1007;
constexpr int kPolicyViolation = 1008;
constexpr int kNoStatus = 1005;
// Bounds an answer whose head has not ended yet, so a server that sends endless header bytes
// cannot grow m_in.
constexpr qsizetype kMaxHandshakeBytes = 16 * 1024;
constexpr int kClosingGraceMs = 2000;
// What is read from the socket at once, and what the socket may hold unread: a message streams
// through these into its own buffer, so a large one is held about once, not once per layer.
constexpr qint64 kReadChunk = 256 * 1024;
// Once this much is unread, Qt stops taking bytes from the system and TCP flow control slows the
// server down.
constexpr qint64 kSocketReadBuffer = 1024 * 1024;
// With 256 KiB chunks, one call of onReadyRead takes at most 2 MiB before it yields.
constexpr int kReadRounds = 8;
// The fixed value from RFC 6455 that both ends append to the key; any change makes every handshake
// fail.
constexpr std::string_view kAcceptGuid = "258EAFA5-E914-47DA-95CA-C5AB0DC85B11";

bool IsUtf8(const char* data, std::size_t size) {
    return simdjson::validate_utf8(data, size);
}

// The value of one header of an HTTP response head, or empty when absent.
QByteArray HeaderValue(const QList<QByteArray>& lines, QByteArrayView name) {
    // The first match wins. The status line has no matching name, and trimming also removes the
    // carriage return left by splitting at line feeds.
    for (const QByteArray& line : lines) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().compare(name, Qt::CaseInsensitive) == 0) {
            return line.mid(colon + 1).trimmed();
        }
    }
    return {};
}

int CloseCodeFor(FrameError error) {
    return error == FrameError::TextNotUtf8 ? kInvalidPayload : kProtocolError;
}

} // namespace

WebSocketClient::WebSocketClient(Limits limits, QObject* parent)
    : QObject(parent), m_limits(limits), m_messageTimer(new QTimer(this)) {
    m_messageTimer->setSingleShot(true);
    // The time runs from a message's first frame and is not restarted by later fragments, so a
    // message that trickles in is ended too.
    connect(m_messageTimer, &QTimer::timeout, this, [this] {
        fail(kPolicyViolation, QStringLiteral("a message did not complete within %1 ms")
                                   .arg(m_limits.maxMessageTime.count()));
    });
}

WebSocketClient::~WebSocketClient() = default;

qint64 WebSocketClient::sendBacklog() const {
    if (m_socket == nullptr) {
        return 0;
    }
    // With TLS, bytes move from the plain buffer to the encrypted one before they leave, so both
    // are counted.
    qint64 backlog = m_socket->bytesToWrite();
    if (const auto* tls = qobject_cast<const QSslSocket*>(m_socket)) {
        backlog += tls->encryptedBytesToWrite();
    }
    return backlog;
}

void WebSocketClient::open(const QUrl& url) {
    // One object serves one attempt; a second call does nothing, even after the connection has
    // ended.
    if (m_state != State::Idle) {
        return;
    }
    m_state = State::Connecting;
    const bool secure = url.scheme() == QLatin1String("wss");
    // A plain socket for "ws", so that a missing TLS backend costs nothing there.
    QSslSocket* tls = secure ? new QSslSocket(this) : nullptr;
    m_socket = tls != nullptr ? tls : new QTcpSocket(this);
    m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    m_socket->setReadBufferSize(kSocketReadBuffer);
    const quint16 port = static_cast<quint16>(url.port(secure ? 443 : 80));
    QString host = url.host(QUrl::FullyEncoded);
    QByteArray hostHeader = host.toUtf8();
    // Only an IPv6 literal has a colon here, and QUrl returns it without brackets: "::1" with port
    // 8080 becomes "[::1]:8080".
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
    QByteArray nonce(16, Qt::Uninitialized);
    // The key must be new for each connection. It stays in m_key because readHandshake derives the
    // expected answer from it.
    QRandomGenerator::system()->generate(nonce.begin(), nonce.end());
    m_key = nonce.toBase64();

    const QByteArray request = "GET " + target + " HTTP/1.1\r\nHost: " + hostHeader +
                               "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                               "Sec-WebSocket-Key: " +
                               m_key + "\r\nSec-WebSocket-Version: 13\r\n\r\n";

    connect(m_socket, &QTcpSocket::readyRead, this, &WebSocketClient::onReadyRead);
    // Each write that leaves may empty the backlog, which is what a waiting pong needs.
    connect(m_socket, &QIODevice::bytesWritten, this, &WebSocketClient::flushPong);
    connect(m_socket, &QAbstractSocket::disconnected, this, [this] { end(); });
    // The error text is reported before end() reports the disconnection. A disconnected signal
    // that follows finds the state Ended and changes nothing.
    connect(m_socket, &QAbstractSocket::errorOccurred, this, [this](QAbstractSocket::SocketError) {
        if (m_state == State::Ended) {
            return;
        }
        // The server ending the TCP connection after its close frame is the normal end, and a
        // failed connection has reported its fault already.
        if (m_state != State::Closing && !m_failed && m_callbacks.onError) {
            m_callbacks.onError(m_socket->errorString());
        }
        end();
    });
    // The request is captured by value because this runs from a signal, after open() has returned.
    const auto sendRequest = [this, request] {
        if (m_state != State::Connecting) {
            return;
        }
        m_state = State::Handshake;
        m_socket->write(request);
    };
    if (tls != nullptr) {
        // The errors are only passed on, not ignored, so under a verifying configuration Qt still
        // ends the TLS handshake.
        connect(tls, &QSslSocket::sslErrors, this, [this](const QList<QSslError>& errors) {
            if (m_callbacks.onSslErrors) {
                m_callbacks.onSslErrors(errors);
            }
        });
        connect(tls, &QSslSocket::encryptedBytesWritten, this, &WebSocketClient::flushPong);
        tls->setSslConfiguration(m_tls);
        // Waiting for encrypted instead of connected keeps the path and query inside the TLS
        // channel.
        connect(tls, &QSslSocket::encrypted, this, sendRequest);
        tls->connectToHostEncrypted(url.host(), port);
    } else {
        connect(m_socket, &QAbstractSocket::connected, this, sendRequest);
        m_socket->connectToHost(url.host(), port);
    }
}

void WebSocketClient::onReadyRead() {
    const QPointer<WebSocketClient> self(this);
    // A few chunks at a time, then the rest after the thread's other events: a server that
    // writes without pause must not keep the timers of this thread (pings, bounds) from running.
    for (int round = 0; self && m_socket != nullptr && m_socket->bytesAvailable() > 0; ++round) {
        // The queued call is needed because readyRead need not fire again for bytes that are
        // already buffered.
        if (round == kReadRounds) {
            QMetaObject::invokeMethod(this, &WebSocketClient::onReadyRead, Qt::QueuedConnection);
            return;
        }
        if (m_state == State::Ended || m_failed) {
            // Nothing of a failed connection is read any more; the bytes only leave the socket.
            m_socket->skip(m_socket->bytesAvailable());
            return;
        }
        m_in.append(m_socket->read(kReadChunk));
        if (m_callbacks.onActivity) {
            m_callbacks.onActivity();
        }
        if (!self) {
            return;
        }
        // False covers both an incomplete head, which stays in m_in for the next read, and a
        // failed or closed connection. Frames that came right behind the head are read in this
        // same round.
        if (m_state == State::Handshake && !readHandshake()) {
            return;
        }
        if (m_state == State::Open || m_state == State::Closing) {
            readFrames();
        }
        if (!self) {
            return;
        }
        // Keep the unread rest at the front, so the buffer never grows past one read plus a
        // header.
        if (m_inPos > 0) {
            m_in.remove(0, m_inPos);
            m_inPos = 0;
        }
    }
}

bool WebSocketClient::readHandshake() {
    const qsizetype headEnd = m_in.indexOf("\r\n\r\n");
    if (headEnd < 0) {
        if (m_in.size() > kMaxHandshakeBytes) {
            fail(0, QStringLiteral("the server's handshake answer is too long"));
        }
        return false;
    }
    const QList<QByteArray> lines = m_in.left(headEnd).split('\n');
    // Whatever follows the blank line already belongs to the first frame.
    m_inPos = headEnd + 4;
    const QByteArray status = lines.value(0).trimmed();
    const QList<QByteArray> statusParts = status.split(' ');
    if (statusParts.size() < 2 || !statusParts[0].startsWith("HTTP/1.") ||
        statusParts[1] != "101") {
        fail(0, QStringLiteral("the server refused the WebSocket handshake: %1")
                    .arg(QString::fromLatin1(status)));
        return false;
    }
    // The server proves that it understood the upgrade by returning the Base64 form of the SHA-1
    // over key and GUID.
    const QByteArray expected =
        QCryptographicHash::hash(m_key + QByteArray(kAcceptGuid.data(), kAcceptGuid.size()),
                                 QCryptographicHash::Sha1)
            .toBase64();
    if (HeaderValue(lines, "Upgrade").compare("websocket", Qt::CaseInsensitive) != 0 ||
        !HeaderValue(lines, "Connection").toLower().contains("upgrade") ||
        HeaderValue(lines, "Sec-WebSocket-Accept") != expected) {
        fail(0, QStringLiteral("the server's WebSocket handshake answer is not valid"));
        return false;
    }
    // The request offers neither, and an extension could change the meaning of frames that the
    // parser reads.
    if (!HeaderValue(lines, "Sec-WebSocket-Extensions").isEmpty() ||
        !HeaderValue(lines, "Sec-WebSocket-Protocol").isEmpty()) {
        fail(0, QStringLiteral("the server chose an extension or protocol that was not offered"));
        return false;
    }
    // Set before the callback, so that onConnected can already send.
    m_state = State::Open;
    const QPointer<WebSocketClient> self(this);
    if (m_callbacks.onConnected) {
        m_callbacks.onConnected();
    }
    return self && m_state == State::Open;
}

// Returns true when the buffered bytes run out and false when reading must stop. A frame may span
// many calls: m_inFrame, m_frame and m_payloadLeft hold the place between them.
bool WebSocketClient::readFrames() {
    const QPointer<WebSocketClient> self(this);
    while (self && !m_failed && (m_state == State::Open || m_state == State::Closing)) {
        if (!m_inFrame) {
            const auto read =
                ParseFrameHeader(reinterpret_cast<const unsigned char*>(m_in.constData() + m_inPos),
                                 static_cast<std::size_t>(m_in.size() - m_inPos));
            if (read.error) {
                fail(*read.error);
                return false;
            }
            // Nothing is consumed until the header is whole, so the next call parses it again from
            // its first byte.
            if (read.needMore()) {
                return true;
            }
            if (!beginFrame(*read.header)) {
                return false;
            }
            m_inPos += static_cast<qsizetype>(read.header->size);
        }

        // With 1000 payload bytes due and 300 buffered, 300 are taken and 700 stay due for the
        // next read. An empty frame takes 0 and completes at once.
        const auto take = static_cast<qsizetype>(std::min<std::uint64_t>(
            m_payloadLeft, static_cast<std::uint64_t>(m_in.size() - m_inPos)));
        const char* data = m_in.constData() + m_inPos;
        // Control frames may arrive between the fragments of a message, so they have a buffer of
        // their own and leave m_message alone.
        if (m_frame.isControl()) {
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
        if (m_frame.isControl()) {
            if (!onControlFrame(m_frame.opcode, m_control)) {
                return false;
            }
        } else if (m_frame.fin && !finishMessage()) {
            return false;
        }
    }
    return false;
}

// Checks that the frame fits the message in progress and prepares its buffers. A new data opcode
// must not come before the last message's final fragment, and a continuation needs a message to
// continue.
bool WebSocketClient::beginFrame(const FrameHeader& header) {
    if (header.isControl()) {
        m_control.clear();
    } else if (header.opcode == Opcode::Continuation) {
        if (!m_inMessage) {
            fail(FrameError::OrphanContinuation);
            return false;
        }
    } else {
        if (m_inMessage) {
            fail(FrameError::MessageInterrupted);
            return false;
        }
        m_inMessage = true;
        m_messageIsText = header.opcode == Opcode::Text;
        m_dropping = false;
        m_messageBytes = 0;
        m_message.clear();
        m_messageTimer->start(m_limits.maxMessageTime);
    }
    m_inFrame = true;
    m_frame = header;
    m_payloadLeft = header.length;
    if (header.isControl()) {
        return true;
    }
    // Counts the announced length before the payload arrives, so an oversized frame is never
    // stored. Counting goes on while dropping, so onDropped gets the full size.
    m_messageBytes += header.length;
    if (!m_dropping && m_messageBytes > m_limits.maxMessageBytes) {
        // Read past the rest instead of holding it: the connection stays usable.
        m_dropping = true;
        m_message = std::string();
    } else if (!m_dropping) {
        // Room for this frame, growing by doubling across fragments but never past the limit,
        // so a message of the limit's size is held in at most twice its bytes.
        const auto needed = static_cast<std::size_t>(m_messageBytes);
        // With a capacity of 1000 and 1200 bytes needed, 2000 are reserved, or the limit if that
        // is lower.
        if (needed > m_message.capacity()) {
            m_message.reserve(
                std::min<std::size_t>(std::max(needed, 2 * m_message.capacity()),
                                      static_cast<std::size_t>(m_limits.maxMessageBytes)));
        }
    }
    return true;
}

bool WebSocketClient::finishMessage() {
    m_inMessage = false;
    m_messageTimer->stop();
    if (m_dropping) {
        m_dropping = false;
        if (m_callbacks.onDropped) {
            m_callbacks.onDropped(m_messageBytes);
        }
        return true;
    }
    // Handed on and let go: a large message is not kept until the next one arrives.
    const std::string message = std::exchange(m_message, std::string());
    // Binary messages are read to keep the stream in step, then discarded without a report.
    if (!m_messageIsText) {
        return true;
    }
    // Checked on the whole message, because a character may be split between two fragments.
    if (!IsUtf8(message.data(), message.size())) {
        fail(FrameError::TextNotUtf8);
        return false;
    }
    // A message that completes after closing began is not delivered. The callback may delete this
    // object, so no member is touched after it.
    if (m_state == State::Open && m_callbacks.onText) {
        m_callbacks.onText(message);
    }
    return true;
}

bool WebSocketClient::onControlFrame(Opcode opcode, const QByteArray& payload) {
    switch (opcode) {
    case Opcode::Ping:
        if (m_state == State::Open) {
            // A newer ping replaces one still waiting, so only the latest payload is answered.
            m_pendingPong = payload;
            flushPong();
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
    if (payload.size() == 1) {
        fail(FrameError::BadCloseSize);
        return false;
    }
    // The code is big-endian: bytes 0x03 and 0xE8 give 1000. Without the unsigned casts, a byte
    // such as 0xE8 could turn negative and spoil the result.
    const int code = payload.size() >= 2 ? (static_cast<unsigned char>(payload[0]) << 8) |
                                               static_cast<unsigned char>(payload[1])
                                         : kNoStatus;
    if (payload.size() >= 2 && !IsValidCloseCode(code)) {
        fail(FrameError::BadCloseCode);
        return false;
    }
    // The code decides; a reason that is not UTF-8 is only a text we do not read.
    if (!m_closeCode) {
        m_closeCode = code;
    }
    // The close is answered once, with the same code; a frame without a code is answered with
    // 1000.
    if (!m_closeSent) {
        const int answer = code == kNoStatus ? kNormalClosure : code;
        const char echo[2] = {static_cast<char>(answer >> 8), static_cast<char>(answer & 0xFF)};
        writeFrame(Opcode::Close, echo, 2);
        m_closeSent = true;
    }
    m_state = State::Closing;
    m_messageTimer->stop();
    // Qt sends the pending bytes, the answer included, before it disconnects. The false return
    // stops the frame loop, as nothing may follow a close frame.
    m_socket->disconnectFromHost();
    return false;
}

void WebSocketClient::flushPong() {
    // One pong at a time in the send backlog: a server that pings without reading gets its
    // newest ping answered once the earlier bytes have left, and nothing piles up meanwhile.
    if (!m_pendingPong || m_state != State::Open || sendBacklog() > 0) {
        return;
    }
    const QByteArray payload = *std::exchange(m_pendingPong, std::nullopt);
    writeFrame(Opcode::Pong, payload.constData(), payload.size());
}

// Builds one complete, masked frame and queues it on the socket. False means that nothing was
// queued.
bool WebSocketClient::writeFrame(Opcode opcode, const char* data, qsizetype size) {
    if (m_socket == nullptr) {
        return false;
    }
    // A Close frame is exempt, since it is the last one to go out. For others, the zero code makes
    // fail() abort, which discards the backlog.
    if (opcode != Opcode::Close && sendBacklog() > m_limits.maxSendBacklog) {
        fail(0, QStringLiteral("the server does not read: %1 bytes wait to be sent")
                    .arg(sendBacklog()));
        return false;
    }
    const auto length = static_cast<std::uint64_t>(size);
    QByteArray frame;
    // The longest header is 14 bytes: 2 fixed, 8 of extended length and 4 of mask.
    frame.reserve(size + 14);
    frame.append(static_cast<char>(0x80 | static_cast<std::uint8_t>(opcode)));
    // Lengths below 126 fit the second byte. 300 is written as 126 followed by the bytes 1 and 44,
    // and anything above 65535 takes eight bytes. The 0x80 bit marks the frame as masked.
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
    // The protocol requires clients to mask each frame with a fresh key. The XOR runs on the copy
    // inside the frame, so the caller's data stays unchanged.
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
    return true;
}

void WebSocketClient::sendText(const QByteArray& utf8) {
    // Text given in any other state is dropped without a report.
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
    // Before the connection is open there is nobody to send a close frame to, and a second close()
    // while closing ends the wait at once.
    if (m_state != State::Open) {
        abort();
        return;
    }
    // 1005, 1006 and 1015 only describe an ending; they never go on the wire.
    const int sent = IsValidCloseCode(code) ? code : kNormalClosure;
    const char payload[2] = {static_cast<char>(sent >> 8), static_cast<char>(sent & 0xFF)};
    writeFrame(Opcode::Close, payload, 2);
    m_closeSent = true;
    if (!m_closeCode) {
        m_closeCode = sent;
    }
    m_state = State::Closing;
    m_messageTimer->stop();
    // Gives the server time to answer. The timer is bound to this object, and abort() does nothing
    // if the end came first.
    QTimer::singleShot(kClosingGraceMs, this, [this] { abort(); });
}

void WebSocketClient::abort() {
    if (m_state == State::Ended) {
        return;
    }
    if (m_socket != nullptr) {
        m_socket->abort();
    }
    // Needed because a socket that never connected emits no disconnected signal; if one was
    // emitted, this call returns at once.
    end();
}

void WebSocketClient::fail(FrameError error) {
    const std::string_view text = Describe(error);
    fail(CloseCodeFor(error), QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

// Reports the first fault only, then ends the connection. A closeCode of 0 means ending without a
// close frame, as for a failed handshake or a server that does not read.
void WebSocketClient::fail(int closeCode, const QString& message) {
    if (m_failed || m_state == State::Ended) {
        return;
    }
    // Set before onError runs, so a fault raised from inside the callback is ignored.
    m_failed = true;
    m_inFrame = false;
    m_inMessage = false;
    m_messageTimer->stop();
    m_message = std::string();
    m_pendingPong.reset();
    const QPointer<WebSocketClient> self(this);
    if (m_callbacks.onError) {
        m_callbacks.onError(message);
    }
    if (!self || m_state == State::Ended) {
        return;
    }
    if (closeCode == 0 || (m_state != State::Open && m_state != State::Closing)) {
        abort();
        return;
    }
    if (!m_closeSent) {
        const char payload[2] = {static_cast<char>(closeCode >> 8),
                                 static_cast<char>(closeCode & 0xFF)};
        writeFrame(Opcode::Close, payload, 2);
        m_closeSent = true;
        if (!m_closeCode) {
            m_closeCode = closeCode;
        }
    }
    // The close frame leaves before the TCP connection ends; a server that reads nothing more
    // is cut off after the grace period.
    m_state = State::Closing;
    m_socket->disconnectFromHost();
    // With nothing left to send, disconnectFromHost() may have ended the connection already, and
    // then no timer is needed.
    if (m_state != State::Ended) {
        QTimer::singleShot(kClosingGraceMs, this, [this] { abort(); });
    }
}

void WebSocketClient::end() {
    if (m_state == State::Ended) {
        return;
    }
    // Set before the callback, so onDisconnected runs at most once however many paths lead here.
    m_state = State::Ended;
    m_messageTimer->stop();
    m_message = std::string();
    m_pendingPong.reset();
    if (m_callbacks.onDisconnected) {
        m_callbacks.onDisconnected();
    }
}

} // namespace Jovanta::Utility::Server::Internal
