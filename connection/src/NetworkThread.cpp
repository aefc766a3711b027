#include "jovanta/connection/NetworkThread.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QObject>
#include <QSslSocket>
#include <QThread>

namespace Jovanta::Utility::Server {

struct NetworkThread::Impl {
    QThread thread;
    QObject* context = nullptr;
    QNetworkAccessManager* network = nullptr;
    QMetaObject::Connection idle;
};

NetworkThread::NetworkThread() : m_impl(std::make_unique<Impl>()) {
    m_impl->thread.setObjectName(QStringLiteral("jovanta-network"));
    m_impl->context = new QObject;
    m_impl->context->moveToThread(&m_impl->thread);
    m_impl->thread.start();
}

NetworkThread::~NetworkThread() {
    invokeBlocking([this] {
        delete m_impl->context;
        m_impl->context = nullptr;
        m_impl->network = nullptr;
    });
    m_impl->thread.quit();
    m_impl->thread.wait();
}

NetworkThread& NetworkThread::Instance() {
    // Never destroyed: it must outlive every role client, which live until the process ends.
    static auto* instance = new NetworkThread;
    return *instance;
}

bool NetworkThread::isCurrent() const {
    return QThread::currentThread() == &m_impl->thread;
}

void NetworkThread::post(std::function<void()> work) const {
    QMetaObject::invokeMethod(m_impl->context, std::move(work), Qt::QueuedConnection);
}

void NetworkThread::invokeBlocking(const std::function<void()>& work) const {
    if (isCurrent()) {
        work();
        return;
    }
    QMetaObject::invokeMethod(m_impl->context, work, Qt::BlockingQueuedConnection);
}

void NetworkThread::setIdleHandler(std::function<void()> handler) const {
    invokeBlocking([this, &handler] {
        QObject::disconnect(m_impl->idle);
        if (handler) {
            m_impl->idle = QObject::connect(
                QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                m_impl->context, std::move(handler), Qt::DirectConnection);
        }
    });
}

QObject* NetworkThread::context() const {
    return m_impl->context;
}

QNetworkAccessManager& NetworkThread::networkAccessManager() const {
    if (m_impl->network == nullptr) {
        m_impl->network = new QNetworkAccessManager(m_impl->context);
    }
    return *m_impl->network;
}

bool NetworkThread::IsTlsAvailable() {
    return QSslSocket::supportsSsl();
}

std::string NetworkThread::TlsBackendDescription() {
    if (!QSslSocket::supportsSsl()) {
        const QStringList backends = QSslSocket::availableBackends();
        return "no usable TLS backend (plugins found: " +
               (backends.isEmpty() ? std::string("none") : backends.join(", ").toStdString()) + ")";
    }
    return QSslSocket::activeBackend().toStdString() + " (" +
           QSslSocket::sslLibraryVersionString().toStdString() + ")";
}

} // namespace Jovanta::Utility::Server
