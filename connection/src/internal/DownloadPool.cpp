/*
 * Queues downloads and spreads them over several network clients, starting as many as their
 * connections allow. Both a new request and a finished one lead to startQueued, which hands out
 * jobs in order until the queue is empty or each client is full. m_clients and m_running run in
 * parallel, one count per client.
 */
#include "internal/DownloadPool.h"

#include <algorithm>
#include <QNetworkAccessManager>

namespace Jovanta::Utility::Server::Internal {

DownloadPool::DownloadPool(QObject* scope, int maxParallel)
    : m_scope(scope), m_maxParallel(std::max(1, maxParallel)) {}

DownloadPool::~DownloadPool() = default;

void DownloadPool::get(const QUrl& url, const HttpTransport::Options& options,
                       std::function<void(HttpOutcome)> done) {
    m_queue.push_back({url, options, std::move(done)});
    startQueued();
}

void DownloadPool::startQueued() {
    // Rounded up to whole clients: 20 gives 25 / 6 = 4.
    const int clientCount = (m_maxParallel + kConnectionsPerClient - 1) / kConnectionsPerClient;
    while (!m_queue.empty()) {
        // The least busy client object with a free connection, made when first needed.
        std::size_t best = m_running.size();
        for (std::size_t i = 0; i < m_running.size(); ++i) {
            if (m_running[i] < kConnectionsPerClient &&
                (best == m_running.size() || m_running[i] < m_running[best])) {
                best = i;
            }
        }
        // A new client is preferred to sharing a busy one. Once all are made, the least busy is
        // used, and if each is full the job waits for a completion.
        if (best == m_running.size() || m_running[best] > 0) {
            if (static_cast<int>(m_clients.size()) < clientCount) {
                m_clients.push_back(new QNetworkAccessManager(m_scope));
                m_running.push_back(0);
                best = m_clients.size() - 1;
            } else if (best == m_running.size()) {
                return;
            }
        }
        Job job = std::move(m_queue.front());
        m_queue.pop_front();
        ++m_running[best];
        HttpTransport::Send(
            *m_clients[best], m_scope, HttpTransport::Method::Get, job.url, {}, job.options,
            [weak = weak_from_this(), best, done = std::move(job.done)](HttpOutcome outcome) {
                if (auto self = weak.lock()) {
                    // Lowered before done runs, so a get() made from inside it can use the free
                    // connection.
                    --self->m_running[best];
                }
                done(std::move(outcome));
                // Locked again because done may have released the last owner of the pool.
                if (auto self = weak.lock()) {
                    self->startQueued();
                }
            });
    }
}

} // namespace Jovanta::Utility::Server::Internal
