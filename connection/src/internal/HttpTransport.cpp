#include "internal/HttpTransport.h"

#include <memory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace Jovanta::Utility::Server::Internal {

namespace {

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
                         const QUrl& url, const QByteArray& jsonBody,
                         std::chrono::milliseconds limit, std::function<void(HttpOutcome)> done) {
    QNetworkRequest request(url);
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

    auto timedOut = std::make_shared<bool>(false);
    auto* deadline = new QTimer(reply);
    deadline->setSingleShot(true);
    QObject::connect(deadline, &QTimer::timeout, reply, [reply, timedOut] {
        *timedOut = true;
        reply->abort();
    });
    deadline->start(limit);

    QObject::connect(reply, &QNetworkReply::finished, reply,
                     [reply, timedOut, done = OutcomeOnce(std::move(done))] {
                         reply->deleteLater();
                         HttpOutcome outcome;
                         const auto error = reply->error();
                         if (*timedOut) {
                             outcome.kind = HttpOutcome::Kind::Timeout;
                             outcome.message = reply->errorString();
                         } else if (error == QNetworkReply::NoError || IsHttpStatusError(error)) {
                             outcome.kind = HttpOutcome::Kind::Body;
                             outcome.body = reply->readAll();
                         } else {
                             outcome.kind = HttpOutcome::Kind::Failure;
                             outcome.message = reply->errorString();
                         }
                         done(std::move(outcome));
                     });
}

} // namespace Jovanta::Utility::Server::Internal
