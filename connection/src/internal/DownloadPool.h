#pragma once

#include "internal/HttpTransport.h"

#include <deque>
#include <functional>
#include <memory>
#include <QUrl>
#include <vector>

class QNetworkAccessManager;
class QObject;

namespace Jovanta::Utility::Server::Internal {

/// Runs picture downloads many at a time. The toolkit's HTTP client opens at most six
/// connections per host and client object, and a party list names hundreds of pictures on one
/// host: the pool spreads them over several client objects of its own (so API calls, on the
/// shared client, never wait behind them) and queues only beyond its whole width, so that a
/// request's time limit starts when it is sent. Network thread only.
class DownloadPool : public std::enable_shared_from_this<DownloadPool> {
public:
    /// Six connections per host and client object, the toolkit's fixed number.
    static constexpr int kConnectionsPerClient = 6;

    /// `scope` parents the client objects and aborts what still runs when it goes.
    DownloadPool(QObject* scope, int maxParallel);
    ~DownloadPool();
    DownloadPool(const DownloadPool&) = delete;
    DownloadPool& operator=(const DownloadPool&) = delete;

    void get(const QUrl& url, const HttpTransport::Options& options,
             std::function<void(HttpOutcome)> done);

private:
    struct Job {
        QUrl url;
        HttpTransport::Options options;
        std::function<void(HttpOutcome)> done;
    };
    void startQueued();

    QObject* m_scope;
    const int m_maxParallel;
    std::vector<QNetworkAccessManager*> m_clients;
    std::vector<int> m_running;
    std::deque<Job> m_queue;
};

} // namespace Jovanta::Utility::Server::Internal
