#include "jovanta/connection/NetworkThread.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QNetworkAccessManager>
#include <QObject>
#include <QSslSocket>
#include <QThread>

namespace Jovanta::Utility::Server {

namespace {

// One such event is posted per work item, while the item goes into our own queue under a
// standard mutex: the hand-off between threads is then one that race checkers can see (the
// toolkit's event queue locks are invisible to them). Pushing and posting under one lock keeps
// the events in the order of the items, so each event runs its own item.
const QEvent::Type kRunQueued = static_cast<QEvent::Type>(QEvent::registerEventType());

class WorkQueue {
public:
    void post(QObject* context, std::function<void()> work) {
        std::lock_guard lock(m_mutex);
        m_items.push_back(std::move(work));
        QCoreApplication::postEvent(context, new QEvent(kRunQueued));
    }

    std::function<void()> take(const QEvent& event) {
        std::lock_guard lock(m_mutex);
        if (event.type() != kRunQueued || m_items.empty()) {
            return {};
        }
        std::function<void()> work = std::move(m_items.front());
        m_items.pop_front();
        return work;
    }

    void clear() {
        std::deque<std::function<void()>> items;
        std::lock_guard lock(m_mutex);
        items.swap(m_items);
    }

private:
    std::mutex m_mutex;
    std::deque<std::function<void()>> m_items;
};

class Context final : public QObject {
public:
    explicit Context(WorkQueue& queue) : m_queue(queue) {}

protected:
    void customEvent(QEvent* event) override {
        if (const std::function<void()> work = m_queue.take(*event)) {
            work();
        }
    }

private:
    WorkQueue& m_queue;
};

} // namespace

struct NetworkThread::Impl {
    QThread thread;
    WorkQueue queue;
    QObject* context = nullptr;
    QNetworkAccessManager* network = nullptr;
    QMetaObject::Connection idle;
};

NetworkThread::NetworkThread() : m_impl(std::make_unique<Impl>()) {
    m_impl->thread.setObjectName(QStringLiteral("jovanta-network"));
    m_impl->context = new Context(m_impl->queue);
    m_impl->context->moveToThread(&m_impl->thread);
    m_impl->thread.start();
}

NetworkThread::~NetworkThread() {
    invokeBlocking([this] {
        delete m_impl->context;
        m_impl->context = nullptr;
        m_impl->network = nullptr;
        // Work posted after this point never runs; it is released here, on its own thread.
        m_impl->queue.clear();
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
    m_impl->queue.post(m_impl->context, std::move(work));
}

void NetworkThread::invokeBlocking(const std::function<void()>& work) const {
    if (isCurrent()) {
        work();
        return;
    }
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    post([&] {
        work();
        // Notified under the lock: the waiter cannot return and destroy these before.
        std::lock_guard lock(mutex);
        finished = true;
        done.notify_one();
    });
    std::unique_lock lock(mutex);
    done.wait(lock, [&] { return finished; });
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
