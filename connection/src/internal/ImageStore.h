#pragma once

#include "internal/HttpTransport.h"
#include "internal/PicturePreparation.h"
#include "jovanta/connection/AsyncResult.h"
#include "jovanta/connection/GuestCache.h"
#include "jovanta/wire/data/RecievePartyInfo.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class QObject;

namespace Jovanta::Utility::Server::Internal {

class ByteBudget;
class DownloadPool;

/// The guest picture cache of one client and the downloads that fill it. Cache reads are safe
/// from any thread; `Fetch` and `Resolve` run on the network thread and complete there, with a
/// failure when the store is destroyed before they finish (its downloads are then aborted).
class ImageStore : public std::enable_shared_from_this<ImageStore> {
public:
    struct Config {
        std::function<std::string()> imgServer;
        /// Time limit, body cap and trust of one download.
        HttpTransport::Options download;
        /// Downloads that run at once; more wait for a free place.
        int maxParallel = 96;
        /// Parent of the download clients; its destruction aborts the downloads still running.
        QObject* scope = nullptr;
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
    void RunPass(std::vector<std::string> paths, int count, std::function<void()> done);
    /// Keeps a downloaded body under `path`; false when it is refused or does not fit the budget.
    bool Keep(const std::string& path, QByteArray body);
    void Store(const std::string& path, std::string base64);

    std::shared_ptr<ByteBudget> m_budget;
    Config m_config;
    std::shared_ptr<DownloadPool> m_pool;
    mutable std::mutex m_mutex;
    std::map<std::string, GuestCache, std::less<>> m_cache;
};

} // namespace Jovanta::Utility::Server::Internal
