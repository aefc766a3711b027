#include "internal/HttpTransport.h"

#include <memory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace Jovanta::Utility::Server::Internal {

namespace {

// How much longer than its limit a request may wait for a free connection before it is given up.
constexpr int kQueueWaitFactor = 5;

// Content (2xx of the enumeration) and server (4xx of the enumeration) errors mean an HTTP
// status arrived with a body, which is handed on unexamined.
bool IsHttpStatusError(QNetworkReply::NetworkError error) {
    const int code = static_cast<int>(error);
    return (code >= 201 && code <= 299) || (code >= 401 && code <= 499);
}

/// Calls `done` once: with the outcome, or with a failure when the last copy goes away first,
/// as when the reply is destroyed with its network stack before it finished.
class OutcomeOnce {
public:
    explicit OutcomeOnce(std::function<void(HttpOutcome)> done)
        : m_done(std::make_shared<Holder>(std::move(done))) {}
    void operator()(HttpOutcome outcome) const { m_done->call(std::move(outcome)); }

private:
    struct Holder {
        explicit Holder(std::function<void(HttpOutcome)> f) : done(std::move(f)) {}
        Holder(const Holder&) = delete;
        Holder& operator=(const Holder&) = delete;
        ~Holder() {
            call({HttpOutcome::Kind::Failure,
                  {},
                  QStringLiteral("the request ended with the network thread")});
        }
        void call(HttpOutcome outcome) {
            if (done) {
                const auto once = std::move(done);
                done = nullptr;
                once(std::move(outcome));
            }
        }
        std::function<void(HttpOutcome)> done;
    };
    std::shared_ptr<Holder> m_done;
};

} // namespace

void HttpTransport::Send(QNetworkAccessManager& network, const QObject* scope, Method method,
                         const QUrl& url, const QByteArray& jsonBody, const Options& options,
                         std::function<void(HttpOutcome)> done) {
    QNetworkRequest request(url);
    if (url.scheme() == QLatin1String("https")) {
        request.setSslConfiguration(options.tls);
    }
    QNetworkReply* reply = nullptr;
    if (method == Method::Post) {
        request.setHeader(QNetworkRequest::ContentTypeHeader,
                          QByteArrayLiteral("application/json"));
        reply = network.post(request, jsonBody);
    } else {
        reply = network.get(request);
    }

    if (scope != nullptr) {
        QObject::connect(scope, &QObject::destroyed, reply, &QNetworkReply::abort);
    }

    struct State {
        bool timedOut = false;
        bool tooLarge = false;
        QByteArray body;
    };
    auto state = std::make_shared<State>();
    const std::int64_t cap = options.maxBodyBytes;
    auto* deadline = new QTimer(reply);
    deadline->setSingleShot(true);
    QObject::connect(deadline, &QTimer::timeout, reply, [reply, state] {
        state->timedOut = true;
        reply->abort();
    });
    // The limit starts when a connection takes the request; a request that never gets one is
    // still given up, after the longest wait a full queue can cause.
    const auto startDeadline = [deadline, limit = options.limit] {
        if (!deadline->isActive() || deadline->remainingTime() > limit.count()) {
            deadline->start(limit);
        }
    };
    deadline->start(options.limit * kQueueWaitFactor);
    QObject::connect(reply, &QNetworkReply::socketStartedConnecting, deadline, startDeadline);
    QObject::connect(reply, &QNetworkReply::requestSent, deadline, startDeadline);

    const auto tooLarge = [reply, state, cap] {
        state->tooLarge = true;
        state->body.clear();
        reply->abort();
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, cap, tooLarge] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > cap) {
            tooLarge();
        }
    });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, state, cap, tooLarge] {
        if (state->tooLarge) {
            return;
        }
        state->body += reply->readAll();
        if (state->body.size() > cap) {
            tooLarge();
        }
    });

    QObject::connect(reply, &QNetworkReply::finished, reply,
                     [reply, state, cap, done = OutcomeOnce(std::move(done))] {
                         reply->deleteLater();
                         HttpOutcome outcome;
                         const auto error = reply->error();
                         if (state->tooLarge) {
                             outcome.kind = HttpOutcome::Kind::Failure;
                             outcome.message =
                                 QStringLiteral("the body is longer than %1 bytes").arg(cap);
                         } else if (state->timedOut) {
                             outcome.kind = HttpOutcome::Kind::Timeout;
                             outcome.message = reply->errorString();
                         } else if (error == QNetworkReply::NoError || IsHttpStatusError(error)) {
                             outcome.kind = HttpOutcome::Kind::Body;
                             outcome.body = std::move(state->body) + reply->readAll();
                         } else {
                             outcome.kind = HttpOutcome::Kind::Failure;
                             outcome.message = reply->errorString();
                         }
                         done(std::move(outcome));
                     });
}

} // namespace Jovanta::Utility::Server::Internal
