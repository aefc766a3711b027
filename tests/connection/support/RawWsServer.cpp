/*
 * Speaks the WebSocket protocol byte by byte over plain TCP, so that tests control exactly how
 * frames are built, split and timed. One client is served at a time: a new connection replaces the
 * old one and resets the input buffer and handshake state. Incoming bytes collect in m_in, where
 * onData() first answers the HTTP upgrade and then cuts out complete frames and records them. The
 * sending methods do nothing while no client is connected.
 */
#include "RawWsServer.h"

#include "PlainTestPort.h"

#include <memory>
#include <QCryptographicHash>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

namespace Jovanta::Testing {

RawWsServer::RawWsServer() {
    connect(&m_server, &QTcpServer::newConnection, this, &RawWsServer::onConnection);
    ListenOnPlainPort(m_server);
}

QString RawWsServer::hostPort() const {
    return QStringLiteral("127.0.0.1:%1").arg(m_server.serverPort());
}

// Builds an unmasked frame, as servers send them. The length takes one byte below 126, two after
// the marker 126, or eight after 127, high byte first: 300 bytes give 126, 0x01, 0x2C.
QByteArray RawWsServer::Frame(int opcode, bool fin, const QByteArray& payload) {
    QByteArray frame;
    frame.append(static_cast<char>((fin ? 0x80 : 0) | opcode));
    const auto size = static_cast<quint64>(payload.size());
    if (size < 126) {
        frame.append(static_cast<char>(size));
    } else if (size <= 0xFFFF) {
        frame.append(static_cast<char>(126));
        frame.append(static_cast<char>(size >> 8));
        frame.append(static_cast<char>(size & 0xFF));
    } else {
        frame.append(static_cast<char>(127));
        for (int shift = 56; shift >= 0; shift -= 8) {
            frame.append(static_cast<char>((size >> shift) & 0xFF));
        }
    }
    return frame + payload;
}

// Cuts are ascending byte offsets, so one may fall inside a UTF-8 character. "abcdef" with cuts 2
// and 4 becomes a text frame "ab" and continuations "cd" and "ef", with FIN only on the last; no
// cuts give one whole frame.
QByteArray RawWsServer::Fragmented(const QByteArray& text, const QList<qsizetype>& cuts) {
    QByteArray out;
    qsizetype from = 0;
    for (qsizetype i = 0; i <= cuts.size(); ++i) {
        const qsizetype to = i < cuts.size() ? cuts[i] : text.size();
        out += Frame(i == 0 ? 0x1 : 0x0, i == cuts.size(), text.mid(from, to - from));
        from = to;
    }
    return out;
}

void RawWsServer::sendRaw(const QByteArray& bytes) {
    if (m_client != nullptr) {
        m_client->write(bytes);
        m_client->flush();
    }
}

// Blocks the calling thread: each piece is handed to the system and followed by a short pause, so
// that pieces tend to arrive apart. The client is checked every round because a disconnect during
// the wait can clear it. `piece` must be positive.
void RawWsServer::sendInPieces(const QByteArray& bytes, qsizetype piece) {
    for (qsizetype at = 0; at < bytes.size() && m_client != nullptr; at += piece) {
        m_client->write(bytes.mid(at, piece));
        m_client->waitForBytesWritten(1000);
        QThread::usleep(300);
    }
}

// Returns at once and sends from the event loop, the first chunk after one interval. Ten bytes in
// chunks of 4 leave as 4, 4 and 2; the fourth tick removes the timer.
void RawWsServer::trickle(const QByteArray& bytes, qsizetype chunk, int intervalMs) {
    auto* timer = new QTimer(this);
    auto offset = std::make_shared<qsizetype>(0);
    connect(timer, &QTimer::timeout, this, [this, timer, bytes, chunk, offset] {
        if (*offset >= bytes.size() || m_client == nullptr) {
            timer->deleteLater();
            return;
        }
        sendRaw(bytes.mid(*offset, chunk));
        *offset += chunk;
    });
    timer->start(intervalMs);
}

void RawWsServer::closeWith(int code, const QByteArray& reason) {
    QByteArray payload;
    // The status code goes high byte first: 1000 becomes 0x03, 0xE8.
    payload.append(static_cast<char>(code >> 8));
    payload.append(static_cast<char>(code & 0xFF));
    sendRaw(Frame(0x8, true, payload + reason));
    if (m_client != nullptr) {
        // Ends the TCP connection once the close frame is written, without waiting for the
        // client's own close frame.
        m_client->disconnectFromHost();
    }
}

void RawWsServer::onConnection() {
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        if (m_client != nullptr) {
            // abort() runs the old socket's disconnected handler right here, which clears
            // m_client; the new socket must therefore be stored afterwards.
            m_client->abort();
        }
        m_client = socket;
        // Small writes leave at once, so a trickle arrives in the pieces it was written in.
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        m_in.clear();
        m_open = false;
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onData(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            // A late signal from a replaced socket must not clear its successor.
            if (m_client == socket) {
                m_client = nullptr;
            }
            socket->deleteLater();
        });
    }
}

qint64 RawWsServer::bytesToWrite() const {
    return m_client != nullptr ? m_client->bytesToWrite() : 0;
}

void RawWsServer::stopReading() {
    m_reading = false;
    if (m_client != nullptr) {
        // The socket itself stops taking bytes from the system once this little is unread.
        m_client->setReadBufferSize(4096);
    }
}

void RawWsServer::resumeReading() {
    m_reading = true;
    if (m_client != nullptr) {
        m_client->setReadBufferSize(0);
        // Bytes that arrived during the pause may not raise readyRead again, so they are processed
        // directly.
        onData(m_client);
    }
}

void RawWsServer::onData(QTcpSocket* socket) {
    // A pause holds back frames only; a handshake is still answered while reading is stopped.
    if (socket != m_client || (!m_reading && m_open)) {
        return;
    }
    m_in += socket->readAll();
    if (!m_open) {
        const qsizetype end = m_in.indexOf("\r\n\r\n");
        if (end < 0) {
            return;
        }
        QByteArray key;
        for (const QByteArray& line : m_in.left(end).split('\n')) {
            if (line.toLower().startsWith("sec-websocket-key:")) {
                key = line.mid(line.indexOf(':') + 1).trimmed();
            }
        }
        m_request = m_in.left(end);
        // Whatever follows the header stays in m_in and is parsed below as the first frames.
        m_in.remove(0, end + 4);
        // The client checks this value: the SHA-1 of its key joined with the protocol's fixed
        // string, the raw digest in Base64 rather than hex.
        const QByteArray accept =
            QCryptographicHash::hash(key + "258EAFA5-E914-47DA-95CA-C5AB0DC85B11",
                                     QCryptographicHash::Sha1)
                .toBase64();
        socket->write(handshakeAnswer ? handshakeAnswer(accept)
                                      : "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\n"
                                        "Connection: Upgrade\r\nSec-WebSocket-Accept: " +
                                            accept + "\r\n\r\n");
        socket->flush();
        // Set before the callback, and after the reply is written, so onAccepted may send frames
        // or stop the reading. A custom handshakeAnswer also counts as accepted, whatever it says.
        m_open = true;
        ++m_accepted;
        if (onAccepted) {
            onAccepted();
        }
    }
    // Client frames are always masked (a frame that is not is recorded as such); the tests'
    // clients send unfragmented ones.
    while (m_reading && m_in.size() >= 2) {
        const auto* p = reinterpret_cast<const unsigned char*>(m_in.constData());
        const int opcode = p[0] & 0x0F;
        const bool fin = (p[0] & 0x80) != 0;
        const bool masked = (p[1] & 0x80) != 0;
        quint64 length = p[1] & 0x7F;
        qsizetype header = 2;
        if (length == 126) {
            header = 4;
        } else if (length == 127) {
            header = 10;
        }
        const qsizetype maskBytes = masked ? 4 : 0;
        // The extended length may be read only once the full header is there: a masked frame with
        // marker 126 needs 4 + 4 bytes.
        if (m_in.size() < header + maskBytes) {
            return;
        }
        if (length == 126) {
            length = (quint64{p[2]} << 8) | p[3];
        } else if (length == 127) {
            length = 0;
            for (int i = 2; i < 10; ++i) {
                length = (length << 8) | p[i];
            }
        }
        // An incomplete frame stays in m_in untouched and is parsed afresh when more bytes come.
        if (static_cast<quint64>(m_in.size()) < header + maskBytes + length) {
            return;
        }
        const QByteArray mask = m_in.mid(header, maskBytes);
        QByteArray payload = m_in.mid(header + maskBytes, static_cast<qsizetype>(length));
        for (qsizetype i = 0; masked && i < payload.size(); ++i) {
            payload[i] = static_cast<char>(payload[i] ^ mask[i % 4]);
        }
        // `p` points into m_in and is invalid from here on; mask and payload were copied out
        // before.
        m_in.remove(0, header + maskBytes + static_cast<qsizetype>(length));
        m_frames.append({opcode, fin, masked, mask, payload});
        if (opcode == 0x1) {
            m_texts.append(payload);
        } else if (opcode == 0x8) {
            // A close frame without a status code is recorded as 1005, the protocol's value for
            // none received. The unsigned casts keep bytes such as 0xE8 from turning negative.
            m_closeCodes.append(payload.size() >= 2
                                    ? (static_cast<unsigned char>(payload[0]) << 8) |
                                          static_cast<unsigned char>(payload[1])
                                    : 1005);
        } else if (opcode == 0xA) {
            ++m_pongs;
        } else if (opcode == 0x9 && answerPings) {
            // The pong must carry the ping's payload back. With answerPings off the ping is still
            // recorded in m_frames.
            sendRaw(Frame(0xA, true, payload));
        }
    }
}

} // namespace Jovanta::Testing
