#pragma once

#include <chrono>
#include <functional>
#include <QByteArray>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;
class QObject;

namespace Jovanta::Utility::Server::Internal {

/// How one HTTP exchange ended.
struct HttpOutcome {
    enum class Kind {
        Body,    ///< a response arrived; its body whatever the status
        Timeout, ///< the time limit passed before the whole body was read
        Failure, ///< transport failure (no connection, name, TLS, reset while reading)
    };
    Kind kind = Kind::Body;
    QByteArray body;
    QString message;
};

/// One HTTP request with a hard overall time limit of our own: the network stack's transfer
/// time-out only fires on silence, so a host that trickles bytes would otherwise hold the
/// request for ever. Call on the thread of `network`; `done` runs there exactly once: also when
/// `scope` is destroyed first (the request is aborted, a Failure) or when the reply is destroyed
/// unfinished with the network stack (a Failure).
class HttpTransport {
public:
    enum class Method { Get, Post };

    static void Send(QNetworkAccessManager& network, const QObject* scope, Method method,
                     const QUrl& url, const QByteArray& jsonBody, std::chrono::milliseconds limit,
                     std::function<void(HttpOutcome)> done);
};

} // namespace Jovanta::Utility::Server::Internal
