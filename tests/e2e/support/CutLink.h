#pragma once

// A TCP link between the application and a server that the test can cut: every connection to
// `Port()` is passed on to the target port, byte for byte, until `Cut()`. From then on nothing
// passes either way and nothing is closed, as when a venue's network drops: neither end learns
// of it but by its own time-outs.

#include <memory>
#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <vector>

namespace JovantaE2e {

class CutLink {
public:
    explicit CutLink(quint16 target) : m_target(target) {
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* near = m_server.nextPendingConnection()) {
                Join(near);
            }
        });
    }

    [[nodiscard]] quint16 Port() const { return m_server.serverPort(); }
    /// From now on nothing passes; what arrives is dropped, and nothing is closed.
    void Cut() { m_cut = true; }
    [[nodiscard]] bool IsCut() const { return m_cut; }

private:
    void Join(QTcpSocket* near) {
        auto* far = new QTcpSocket(near);
        const QPointer<QTcpSocket> nearEnd(near);
        const QPointer<QTcpSocket> farEnd(far);
        const auto pass = [this](const QPointer<QTcpSocket>& from, const QPointer<QTcpSocket>& to) {
            if (!from) {
                return;
            }
            const QByteArray bytes = from->readAll();
            if (!m_cut && to) {
                to->write(bytes);
            }
        };
        QObject::connect(near, &QTcpSocket::readyRead, near,
                         [pass, nearEnd, farEnd] { pass(nearEnd, farEnd); });
        QObject::connect(far, &QTcpSocket::readyRead, near,
                         [pass, nearEnd, farEnd] { pass(farEnd, nearEnd); });
        // An end that closes before the cut closes the other; after it, nothing is passed on.
        QObject::connect(near, &QTcpSocket::disconnected, near, [this, farEnd] {
            if (!m_cut && farEnd) {
                farEnd->disconnectFromHost();
            }
        });
        QObject::connect(far, &QTcpSocket::disconnected, near, [this, nearEnd] {
            if (!m_cut && nearEnd) {
                nearEnd->disconnectFromHost();
            }
        });
        QObject::connect(near, &QTcpSocket::disconnected, near, &QObject::deleteLater);
        near->setParent(&m_server);
        if (m_cut) {
            return;
        }
        far->connectToHost(QHostAddress::LocalHost, m_target);
    }

    quint16 m_target;
    bool m_cut = false;
    QTcpServer m_server;
};

} // namespace JovantaE2e
