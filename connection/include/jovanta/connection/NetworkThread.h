#pragma once

#include <functional>
#include <memory>
#include <string>

class QNetworkAccessManager;
class QObject;

namespace Jovanta::Utility::Server {

/// The one thread that owns every WebSocket of the role clients and the shared HTTP client.
/// Notification handlers, HTTP completions and the connection timers all run here, one at a time.
///
/// The application uses `Instance()`; tests construct their own. A QCoreApplication must exist
/// while a network thread runs. Destroying it stops the thread after the work already posted.
class NetworkThread {
public:
    NetworkThread();
    ~NetworkThread();
    NetworkThread(const NetworkThread&) = delete;
    NetworkThread& operator=(const NetworkThread&) = delete;

    /// The process-wide network thread, started on first use.
    static NetworkThread& Instance();

    /// Whether the caller runs on this thread.
    bool isCurrent() const;

    /// Queues `work` to run on this thread, in the order posted, and returns at once.
    void post(std::function<void()> work) const;

    /// Runs `work` on this thread and waits for it; runs it at once when already on it.
    void invokeBlocking(const std::function<void()>& work) const;

    /// Calls `handler` on this thread each time it has done the work at hand and is about to wait
    /// for more, so that what that work changed (a notification handled, a connection dropped) is
    /// complete when another thread is told. A new handler replaces the old one; an empty one
    /// removes it.
    void setIdleHandler(std::function<void()> handler) const;

    /// An object that lives on this thread: the parent and context of its timers and sockets.
    QObject* context() const;

    /// The shared HTTP client. Only to be used on this thread.
    QNetworkAccessManager& networkAccessManager() const;

    /// Whether the TLS backend (a plugin of the toolkit) is loaded and usable.
    static bool IsTlsAvailable();

    /// A short description of the TLS backend in use, or of why there is none.
    static std::string TlsBackendDescription();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace Jovanta::Utility::Server
