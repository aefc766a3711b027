/*
 * Keeps guest pictures as Base64 text by path and puts that text into party lists. Resolve
 * collects the accepted paths that are not cached and hands them to Fetch, whose passes queue
 * them; StartWaiting moves them on to Download as places come free, Keep checks each body, and
 * Store puts the text into the cache. Every picture reports back through its `finish`, which frees
 * its place and counts down its pass. The queue and the count of pictures in progress belong to
 * the network thread, the cache is guarded by m_mutex, and one byte budget covers bodies and
 * cached text together.
 */
#include "internal/ImageStore.h"

#include "internal/ByteBudget.h"
#include "internal/ConnectionAddress.h"
#include "internal/DownloadPool.h"
#include "internal/HttpTransport.h"
#include "internal/Log.h"
#include "jovanta/connection/JovantaServer.h"

#include <algorithm>
#include <optional>
#include <QElapsedTimer>
#include <QThread>
#include <QThreadPool>
#include <QUrl>
#include <utility>

namespace Jovanta::Utility::Server::Internal {

namespace {

using ::Jovanta::Server::DataType::RecievePartyInfo;

constexpr const char* kStoreGone = "the client has been destroyed";

// Standard Base64 (padded, no line breaks) written straight into the text the cache keeps, so a
// large picture is not held a third time on its way there.
std::string Base64Text(const QByteArray& bytes) {
    static constexpr char kAlphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.constData());
    const auto size = static_cast<std::size_t>(bytes.size());
    std::string out;
    // Four characters for each started group of three bytes: 4 bytes give (4 + 2) / 3 * 4 = 8.
    out.reserve((size + 2) / 3 * 4);
    std::size_t i = 0;
    // `v` holds 24 bits, so its top six need no mask.
    for (; i + 3 <= size; i += 3) {
        const std::uint32_t v = (in[i] << 16) | (in[i + 1] << 8) | in[i + 2];
        out += kAlphabet[v >> 18];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    // One or two bytes are left over; the missing ones count as zero bits and are shown by '='.
    // The single byte 0x4D gives the indexes 19 and 16, thus "TQ==".
    if (i < size) {
        const std::uint32_t v = (in[i] << 16) | (i + 1 < size ? in[i + 1] << 8 : 0);
        out += kAlphabet[v >> 18];
        out += kAlphabet[(v >> 12) & 63];
        out += i + 1 < size ? kAlphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

// Cuts off rather than rounds: 3,725,678 ms becomes "01:02:05.67".
QString FormatRunTime(qint64 elapsedMs) {
    const qint64 hours = elapsedMs / 3'600'000;
    const qint64 minutes = elapsedMs / 60'000 % 60;
    const qint64 seconds = elapsedMs / 1000 % 60;
    const qint64 hundredths = elapsedMs % 1000 / 10;
    return QStringLiteral("%1:%2:%3.%4")
        .arg(hours, 2, 10, QLatin1Char('0'))
        .arg(minutes, 2, 10, QLatin1Char('0'))
        .arg(seconds, 2, 10, QLatin1Char('0'))
        .arg(hundredths, 2, 10, QLatin1Char('0'));
}

// A picture kept as it came and no longer than this is made text on the network thread: that
// costs less than the trip to a preparing thread and back.
constexpr qsizetype kTextOnNetworkThreadBytes = 32 * 1024;

/// The Base64 text of the bytes to keep of a picture that holds `reserved` bytes of `budget`;
/// after it the budget holds exactly the text's length. Nothing, with the reserved bytes given
/// back, when the text does not fit. Any thread.
std::optional<std::string> TextWithin(const QByteArray& bytes, ByteBudget& budget,
                                      std::int64_t reserved) {
    std::string base64 = Base64Text(bytes);
    const auto size = static_cast<std::int64_t>(base64.size());
    // The text takes over the reservation. What is left of it goes back, which is much when the
    // picture was shrunk after its body had been reserved.
    if (size <= reserved) {
        budget.give(reserved - size);
        return base64;
    }
    // Only the part beyond the reservation is asked for; a caller that reserved nothing pays for
    // the whole text here, 4000 bytes for a picture of 3000.
    if (!budget.take(size - reserved)) {
        budget.give(reserved);
        qCWarning(lcConnection).noquote()
            << QStringLiteral("GetImages Exception:the memory for pictures is spent (%1 bytes)")
                   .arg(budget.limit());
        return std::nullopt;
    }
    return base64;
}

// Leaves one core to the network thread: 8 cores give 7 threads, and a single core still gives 1.
int PreparingThreads(int configured) {
    return configured > 0 ? configured : std::max(1, QThread::idealThreadCount() - 1);
}

} // namespace

ImageStore::ImageStore(Config config)
    : m_budget(std::make_shared<ByteBudget>(config.budgetBytes)), m_config(std::move(config)),
      m_pool(std::make_shared<DownloadPool>(m_config.scope, m_config.maxParallel)),
      m_preparing(std::make_unique<QThreadPool>()),
      m_closing(std::make_shared<std::atomic<bool>>(false)) {
    // Downloads draw on the same budget as the cached text, so a full cache makes new downloads
    // fail until entries are deleted.
    m_config.download.budget = m_budget;
    // With no place at all StartWaiting would never start a picture, and no fetch would end.
    m_config.maxParallel = std::max(1, m_config.maxParallel);
    m_preparing->setMaxThreadCount(PreparingThreads(m_config.preparingThreads));
}

// The flag goes up before the wait, so that queued pictures skip shrinking and encoding and only
// those being worked on hold up the destructor. By now weak pointers to the store no longer lock,
// so the `finish` calls below start no retry.
ImageStore::~ImageStore() {
    m_closing->store(true);
    m_preparing->waitForDone();
    // Their passes end now, failing the fetches they belong to.
    for (Waiting& picture : std::exchange(m_waiting, {})) {
        picture.finish(false);
    }
}

// Completes with true once the passes are over, even when some pictures still failed; those are
// simply absent from the cache. The only failure is that the store has gone.
AsyncResult<bool> ImageStore::Fetch(std::vector<std::string> paths) {
    AsyncResult<bool> result;
    auto stopwatch = std::make_shared<QElapsedTimer>();
    stopwatch->start();
    RunPass(std::move(paths), 0, [result, stopwatch, weak = weak_from_this()] {
        if (weak.expired()) {
            result.fail(kStoreGone);
            return;
        }
        qCInfo(lcConnection).noquote()
            << QStringLiteral("RunTime [%1]").arg(FormatRunTime(stopwatch->elapsed()));
        result.complete(true);
    });
    return result;
}

struct ImageStore::Pass {
    std::size_t remaining = 0;
    std::vector<std::string> failed;
};

void ImageStore::RunPass(std::vector<std::string> paths, int count, std::function<void()> done) {
    // Without pictures nobody would count the pass down, so `done` has to be called here.
    if (paths.empty()) {
        done();
        return;
    }
    auto pass = std::make_shared<Pass>();
    pass->remaining = paths.size();
    std::weak_ptr<ImageStore> weak = weak_from_this();
    auto finishOne = [weak, pass, count, done](const std::string& path, bool ok) {
        if (!ok) {
            pass->failed.push_back(path);
        }
        qCDebug(lcConnection).noquote() << "async done." << QString::fromStdString(path);
        // Only the last picture of the pass goes on from here, so a retry starts after all the
        // others have ended.
        if (--pass->remaining != 0) {
            return;
        }
        qCInfo(lcConnection) << "Wait Done.";
        auto self = weak.lock();
        // `count` is 0 for the first pass. Were the constant 2, passes with the counts 0, 1, 2 and
        // 3 could run: the first and three retries.
        if (self && !pass->failed.empty() && count <= JovantaServer::GET_IMAGES_RETRY_COUNT) {
            qCInfo(lcConnection) << "Retry GetImages.";
            self->RunPass(std::move(pass->failed), count + 1, done);
            return;
        }
        done();
    };
    for (std::string& path : paths) {
        // The lambda takes its own copy of the path, so it must be made before the path is moved
        // into the queue.
        auto finish = [finishOne, path](bool ok) {
            finishOne(path, ok);
        };
        m_waiting.push_back({std::move(path), std::move(finish)});
    }
    StartWaiting();
    qCInfo(lcConnection) << "Wait Start.";
}

void ImageStore::StartWaiting() {
    while (m_inProgress < m_config.maxParallel && !m_waiting.empty()) {
        Waiting picture = std::move(m_waiting.front());
        m_waiting.pop_front();
        // The place is taken before the download starts, so that a picture ending early gives back
        // a place already counted.
        ++m_inProgress;
        // The place is free again once the picture is kept or given up.
        picture.finish = [weak = weak_from_this(), finish = std::move(picture.finish)](bool ok) {
            // `finish` is called even when the store has gone, since the pass still waits for it.
            // While the store lives, the place is freed first, so the next waiting picture starts
            // before the pass hears of this one.
            if (auto self = weak.lock()) {
                --self->m_inProgress;
                self->StartWaiting();
            }
            finish(ok);
        };
        Download(std::move(picture));
    }
}

void ImageStore::Download(Waiting picture) {
    // The server is asked for at each download, so a changed address also holds for waiting
    // pictures and retries.
    const std::string address = JoinImageAddress(m_config.imgServer(), picture.path);
    qCDebug(lcConnection).noquote() << "async start." << QString::fromStdString(picture.path);
    qCDebug(lcConnection).noquote() << "Request Image:" << QString::fromStdString(address);
    m_pool->get(QUrl(QString::fromStdString(address)), m_config.download,
                [weak = weak_from_this(), picture = std::move(picture)](HttpOutcome outcome) {
                    switch (outcome.kind) {
                    case HttpOutcome::Kind::Body:
                        if (auto self = weak.lock()) {
                            self->Keep(picture.path, std::move(outcome.body), picture.finish);
                            return;
                        }
                        break;
                    case HttpOutcome::Kind::Timeout:
                        qCWarning(lcConnection).noquote()
                            << QStringLiteral("GetImages タイムアウト:") + outcome.message;
                        break;
                    case HttpOutcome::Kind::Failure:
                        qCWarning(lcConnection).noquote()
                            << QStringLiteral("GetImages Exception:") + outcome.message;
                        break;
                    }
                    // Time-outs, failures and bodies that arrive after the store has gone end
                    // here. Leaving out this call would keep the pass from ever reaching zero.
                    picture.finish(false);
                });
}

// Works in two rounds over the list: the first gathers what must be fetched, the second,
// `exchange`, swaps paths for text. A path used by two guests is gathered twice, as only the cache
// is looked at.
AsyncResult<RecievePartyInfo> ImageStore::Resolve(RecievePartyInfo rpi,
                                                  const std::string& storeCode) {
    std::vector<std::string> missing;
    if (rpi.parties) {
        for (const auto& party : *rpi.parties) {
            qCInfo(lcConnection).noquote() << QStringLiteral("PartyId = %1").arg(party.partyId);
            if (party.guests.empty()) {
                continue;
            }
            qCInfo(lcConnection) << "Guest Loop";
            for (const auto& guest : party.guests) {
                if (!guest.picture.empty() &&
                    JovantaServer::IsAcceptedPicturePath(guest.picture, storeCode, party.partyId) &&
                    IsNeedGetImage(guest.picture)) {
                    qCDebug(lcConnection).noquote()
                        << "Add Path :" << QString::fromStdString(guest.picture);
                    missing.push_back(guest.picture);
                }
            }
        }
    }
    qCInfo(lcConnection).noquote() << QStringLiteral("Get Path Count : %1").arg(missing.size());

    AsyncResult<RecievePartyInfo> result;
    auto exchange = [weak = weak_from_this(), result, storeCode](RecievePartyInfo info) {
        auto self = weak.lock();
        if (!self) {
            result.fail(kStoreGone);
            return;
        }
        qCInfo(lcConnection) << "Exchange Base64 Start --->";
        if (info.parties) {
            for (auto& party : *info.parties) {
                for (auto& guest : party.guests) {
                    // The same test as in the first round, so a path that is not accepted stays in
                    // the list unchanged.
                    if (!guest.picture.empty() && JovantaServer::IsAcceptedPicturePath(
                                                      guest.picture, storeCode, party.partyId)) {
                        // A picture that could not be fetched, or was deleted meanwhile, becomes
                        // an empty string; its path does not stay.
                        guest.picture = self->Base64(guest.picture);
                    }
                }
            }
        }
        qCInfo(lcConnection) << "Exchange Base64 End   <---";
        result.complete(std::move(info));
    };
    // With everything cached the result is already complete when it is returned.
    if (missing.empty()) {
        exchange(std::move(rpi));
    } else {
        Fetch(std::move(missing)).onReady([exchange, rpi = std::move(rpi)]() mutable {
            exchange(std::move(rpi));
        });
    }
    return result;
}

// An entry with empty text, from an empty body, counts as cached and is not fetched again.
bool ImageStore::IsNeedGetImage(const std::string& path) const {
    std::lock_guard lock(m_mutex);
    return m_cache.find(path) == m_cache.end();
}

// Hands out a copy, which stays valid when the entry is replaced or deleted after the lock is
// released.
std::optional<GuestCache> ImageStore::Get(const std::string& path) const {
    std::lock_guard lock(m_mutex);
    const auto found = m_cache.find(path);
    if (found == m_cache.end()) {
        return std::nullopt;
    }
    return found->second;
}

std::string ImageStore::Base64(const std::string& path) const {
    std::lock_guard lock(m_mutex);
    const auto found = m_cache.find(path);
    return found == m_cache.end() ? std::string() : found->second.base64data;
}

void ImageStore::DeleteByPrefix(const std::string& prefix) {
    std::lock_guard lock(m_mutex);
    // The map is sorted, so the keys with the prefix lie side by side: for "a/1" among "a/0",
    // "a/12", "a/1x" and "a/2" the loop starts at "a/12" and stops at "a/2". An empty prefix
    // clears the cache.
    for (auto it = m_cache.lower_bound(prefix);
         it != m_cache.end() && it->first.compare(0, prefix.size(), prefix) == 0;) {
        m_budget->give(static_cast<std::int64_t>(it->second.base64data.size()));
        it = m_cache.erase(it);
    }
}

void ImageStore::Keep(const std::string& path, QByteArray body, std::function<void(bool)> finish) {
    PreparedPicture picture = CheckPicture(std::move(body), m_config.pictures);
    if (!picture.ok) {
        qCWarning(lcConnection).noquote()
            << QStringLiteral("GetImages Exception:") + picture.refusal;
        finish(false);
        return;
    }
    if (!picture.toShrink && picture.bytes.size() <= kTextOnNetworkThreadBytes) {
        // Nothing is reserved at this point, so the whole text is taken from the budget; 32 KiB
        // make 43,692 characters.
        std::optional<std::string> text = TextWithin(picture.bytes, *m_budget, 0);
        if (text) {
            Store(path, std::move(*text));
        }
        finish(text.has_value());
        return;
    }
    // The body stays counted until its text is made, however long it waits for a thread.
    const std::int64_t reserved = ByteBudget::WithTextRoom(picture.bytes.size());
    if (!m_budget->take(reserved)) {
        qCWarning(lcConnection).noquote()
            << QStringLiteral("GetImages Exception:the memory for pictures is spent (%1 bytes)")
                   .arg(m_budget->limit());
        finish(false);
        return;
    }
    // The work holds copies and shared pointers, not `this`, and locks `weak` only back on the
    // network thread. So a preparing thread never touches the store's members or becomes its last
    // owner.
    m_preparing->start([picture = std::move(picture), rules = m_config.pictures, budget = m_budget,
                        reserved, closing = m_closing, post = m_config.post,
                        weak = weak_from_this(), path, finish = std::move(finish)]() mutable {
        std::optional<std::string> text;
        // The text stays empty here, so the posted part reports the picture as failed.
        if (closing->load()) {
            budget->give(reserved);
        } else {
            if (picture.toShrink) {
                picture = ShrinkPicture(std::move(picture.bytes), rules);
            }
            text = TextWithin(picture.bytes, *budget, reserved);
        }
        // Frees the picture's bytes now, not when the network thread gets round to the posted
        // work.
        picture = {};
        // `finish` changes the pass and the count of places without a lock, so it must run on the
        // network thread.
        post([weak, path, text = std::move(text), budget, finish = std::move(finish)]() mutable {
            auto self = weak.lock();
            if (!text || !self) {
                // The text is already counted in the budget; with no cache to take it, its bytes
                // go back.
                if (text) {
                    budget->give(static_cast<std::int64_t>(text->size()));
                }
                finish(false);
                return;
            }
            self->Store(path, std::move(*text));
            finish(true);
        });
    });
}

void ImageStore::Store(const std::string& path, std::string base64) {
    std::lock_guard lock(m_mutex);
    std::string& entry = m_cache[path].base64data;
    // The new text was counted by TextWithin, so only the replaced one is given back; a new entry
    // is empty and gives 0. Replacing 4000 bytes by 1000 thus leaves 3000 more free.
    m_budget->give(static_cast<std::int64_t>(entry.size()));
    entry = std::move(base64);
}

} // namespace Jovanta::Utility::Server::Internal
