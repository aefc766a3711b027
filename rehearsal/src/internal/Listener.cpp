/*
 * Accepts TCP connections and indexes the open ones by peer, so that a WebSocket can be matched to
 * the raw socket beneath it.
 */
#include "internal/Listener.h"

namespace Jovanta::Rehearsal {

QTcpSocket* Listener::connectionFrom(const QHostAddress& address, quint16 port) const {
    return m_connections.value(Peer(address.toString(), port), nullptr);
}

void Listener::incomingConnection(qintptr handle) {
    auto* socket = new QTcpSocket(this);
    if (!socket->setSocketDescriptor(handle)) {
        delete socket;
        return;
    }
    const Peer peer(socket->peerAddress().toString(), socket->peerPort());
    m_connections.insert(peer, socket);
    connect(socket, &QObject::destroyed, this, [this, peer, socket] {
        // The same peer may have connected again since; its newer socket must keep the entry.
        if (m_connections.value(peer) == socket) {
            m_connections.remove(peer);
        }
    });
    addPendingConnection(socket);
}

} // namespace Jovanta::Rehearsal
