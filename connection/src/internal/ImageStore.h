#pragma once

#include "internal/HttpTransport.h"
#include "internal/PicturePreparation.h"
#include "jovanta/connection/AsyncResult.h"
#include "jovanta/connection/GuestCache.h"
#include "jovanta/wire/data/RecievePartyInfo.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class QObject;
class QThreadPool;

namespace Jovanta::Utility::Server::Internal {

class ByteBudget;
class DownloadPool;

/// The guest picture cache of one client and the downloads that fill it. Cache reads are safe
/// from any thread; `Fetch` and `Resolve` run on the network thread and complete there, with a
/// failure when the store is destroyed before they finish (its downloads are then aborted).
/// A downloaded picture is checked from its header on the network thread; one to shrink, or a
/// large one, is shrunk and made text on a thread of its own, so that the network thread goes on
/// with the downloads and the connection meanwhile.
class ImageStore : public std::enable_shared_from_this<ImageStore> {
public:
    struct Config {
        std::function<std::string()> imgServer;
        /// Time limit, body cap and trust of one download.
        HttpTransport::Options download;
        /// Pictures in progress at once, from the download's start until the picture is kept:
        /// more wait for a free place.
        int maxParallel = 96;
        /// Parent of the download clients; its destruction aborts the downloads still running.
        QObject* scope = nullptr;
        /// Queues work to run on the network thread (the thread of `scope`).
        std::function<void(std::function<void()>)> post;
        /// Threads that prepare downloaded pictures; 0: one fewer than the processor's cores, at
        /// least one.
        int preparingThreads = 0;
        /// Bytes that downloads in progress and the cached pictures may hold together; a
        /// download that does not fit fails (and is retried with the failed ones).
        std::int64_t budgetBytes = 256 * 1024 * 1024;
        /// The pixel bound and what is kept of each picture.
        PictureRules pictures;
    };

    explicit ImageStore(Config config);
    ~ImageStore();
    ImageStore(const ImageStore&) = delete;
    ImageStore& operator=(const ImageStore&) = delete;

    /// Downloads `paths` into the cache: all at once, then retry passes for the failed ones.
    AsyncResult<bool> Fetch(std::vector<std::string> paths);

    /// Replaces each accepted picture path of the list by its Base64 text, fetching the
    /// accepted paths that are not cached yet.
    AsyncResult<::Jovanta::Server::DataType::RecievePartyInfo>
    Resolve(::Jovanta::Server::DataType::RecievePartyInfo rpi, const std::string& storeCode);

    bool IsNeedGetImage(const std::string& path) const;
    std::optional<GuestCache> Get(const std::string& path) const;
    std::string Base64(const std::string& path) const;
    void DeleteByPrefix(const std::string& prefix);

private:
    struct Pass;
    /// A picture waiting for a free place; `finish` tells its pass whether it was kept.
    struct Waiting {
        std::string path;
        std::function<void(bool)> finish;
    };
    void RunPass(std::vector<std::string> paths, int count, std::function<void()> done);
    /// Starts waiting pictures while places are free.
    void StartWaiting();
    void Download(Waiting picture);
    /// Keeps the picture of a downloaded body under `path`, prepared here or on a preparing
    /// thread; `finish` is told, on the network thread, false when it is refused or does not fit
    /// the budget.
    void Keep(const std::string& path, QByteArray body, std::function<void(bool)> finish);
    void Store(const std::string& path, std::string base64);

    std::shared_ptr<ByteBudget> m_budget;
    Config m_config;
    std::shared_ptr<DownloadPool> m_pool;
    std::unique_ptr<QThreadPool> m_preparing;
    /// Set when the store goes: pictures not yet prepared are then dropped at once.
    std::shared_ptr<std::atomic<bool>> m_closing;
    // Network thread only.
    std::deque<Waiting> m_waiting;
    int m_inProgress = 0;
    mutable std::mutex m_mutex;
    std::map<std::string, GuestCache, std::less<>> m_cache;
};

} // namespace Jovanta::Utility::Server::Internal
