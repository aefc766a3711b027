#pragma once

#include <functional>
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QTcpServer>

class QTcpSocket;

namespace Jovanta::Testing {

/// A WebSocket server on loopback written from RFC 6455 alone, sharing no code with the
/// toolkit's WebSocket module or ours, so a test controls every byte: frames split anywhere,
/// fragments cut inside a character, close frames with any reason, a frame trickled slowly.
/// It reads the client's frames (texts and close codes) and answers pings only when asked to.
class RawWsServer : public QObject {
    Q_OBJECT
public:
    RawWsServer();

    QString hostPort() const;
    int accepted() const { return m_accepted; }
    bool hasClient() const { return m_client != nullptr; }
    bool answerPings = false;
    /// Runs when a client's handshake has been answered.
    std::function<void()> onAccepted;
    /// The handshake answer for a request whose key gave `accept`; the default is a valid one.
    std::function<QByteArray(const QByteArray& accept)> handshakeAnswer;

    /// One frame as the client wrote it, unmasked.
    struct ClientFrame {
        int opcode = 0;
        bool fin = false;
        bool masked = false;
        QByteArray mask;
        QByteArray payload;
    };
    const QList<ClientFrame>& clientFrames() const { return m_frames; }
    /// The head of the client's opening request.
    const QByteArray& request() const { return m_request; }
    /// Reads nothing more of what the client sends, so its bytes pile up on its side once the
    /// operating system's buffers are full.
    void stopReading();
    /// Reads the client again, beginning with what piled up.
    void resumeReading();
    /// Bytes written to the current client that the operating system has not taken yet.
    qint64 bytesToWrite() const;

    const QList<QByteArray>& receivedTexts() const { return m_texts; }
    const QList<int>& closeCodesReceived() const { return m_closeCodes; }
    int pongsReceived() const { return m_pongs; }

    /// One frame as the server writes it (never masked).
    static QByteArray Frame(int opcode, bool fin, const QByteArray& payload);
    /// `text` as a text message in fragments that begin at each of `cuts` (byte offsets).
    static QByteArray Fragmented(const QByteArray& text, const QList<qsizetype>& cuts);
    /// Writes raw bytes to the current client.
    void sendRaw(const QByteArray& bytes);
    /// Writes `bytes` in pieces of `piece` bytes at once, each sent on its own (the client reads
    /// them apart, as over a slow link); blocks the test thread for a moment.
    void sendInPieces(const QByteArray& bytes, qsizetype piece);
    /// Writes `bytes` in pieces of `chunk` bytes, one every `intervalMs`.
    void trickle(const QByteArray& bytes, qsizetype chunk, int intervalMs);
    /// Sends a close frame with `code` and `reason` (bytes as given) and ends the TCP connection.
    void closeWith(int code, const QByteArray& reason);

private:
    void onConnection();
    void onData(QTcpSocket* socket);

    QTcpServer m_server;
    QTcpSocket* m_client = nullptr;
    QByteArray m_in;
    bool m_open = false;
    bool m_reading = true;
    int m_accepted = 0;
    QList<QByteArray> m_texts;
    QList<ClientFrame> m_frames;
    QByteArray m_request;
    QList<int> m_closeCodes;
    int m_pongs = 0;
};

} // namespace Jovanta::Testing
