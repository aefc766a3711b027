#pragma once

#include <QHash>
#include <QHostAddress>
#include <QPair>
#include <QTcpServer>
#include <QTcpSocket>

namespace Jovanta::Rehearsal {

/// The stand-in's listening socket. It keeps each connection it accepts by the peer's address and
/// port, so that a broadcast can write one framed text straight to every connection instead of
/// having each socket frame it again.
class Listener : public QTcpServer {
public:
    using QTcpServer::QTcpServer;

    /// The accepted connection from `address`:`port`, or null.
    [[nodiscard]] QTcpSocket* connectionFrom(const QHostAddress& address, quint16 port) const;

protected:
    void incomingConnection(qintptr handle) override;

private:
    using Peer = QPair<QString, quint16>;
    QHash<Peer, QTcpSocket*> m_connections;
};

} // namespace Jovanta::Rehearsal
