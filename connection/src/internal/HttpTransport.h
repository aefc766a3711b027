#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <QByteArray>
#include <QSslConfiguration>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;
class QObject;

namespace Jovanta::Utility::Server::Internal {

class ByteBudget;

/// How one HTTP exchange ended.
struct HttpOutcome {
    enum class Kind {
        Body,    ///< a response arrived; its body whatever the status
        Timeout, ///< the time limit passed before the whole body was read
        Failure, ///< transport failure (no connection, name, TLS, reset, a body over the cap or
                 ///< the budget, a body that could not be decoded, a redirect)
    };
    Kind kind = Kind::Body;
    QByteArray body;
    QString message;
};

/// One HTTP request with a hard overall time limit of our own: the network stack's transfer
/// time-out only fires on silence, so a host that trickles bytes would otherwise hold the
/// request for ever. The limit counts from the moment the request goes to the wire (a request
/// waiting for a free connection is not yet late). Call on the thread of `network`; `done` runs
/// there exactly once: also when `scope` is destroyed first (the request is aborted, a Failure)
/// or when the reply is destroyed unfinished with the network stack (a Failure).
class HttpTransport {
public:
    enum class Method { Get, Post };

    struct Options {
        std::chrono::milliseconds limit{3000};
        /// A body longer than this is not read: the request fails.
        std::int64_t maxBodyBytes = 16 * 1024 * 1024;
        /// The trust for "https" (system authorities and any extra ones of the deployment).
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        /// When set, the body's bytes (with room for their Base64 text) are taken from it as
        /// they arrive and given back when the request ends; a body that does not fit fails.
        std::shared_ptr<ByteBudget> budget;
    };

    static void Send(QNetworkAccessManager& network, const QObject* scope, Method method,
                     const QUrl& url, const QByteArray& jsonBody, const Options& options,
                     std::function<void(HttpOutcome)> done);
};

} // namespace Jovanta::Utility::Server::Internal
