#include "internal/GuestPhotoCache.h"

#include <algorithm>
#include <QBuffer>
#include <QByteArray>
#include <QHashFunctions>
#include <QImageReader>
#include <QRect>
#include <QRunnable>
#include <QThreadPool>

namespace Jovanta::Presenter::Internal {

namespace {

// A hash of the whole text: two pictures of one guest with the same length must not share a
// photo.
std::uint64_t Key(std::string_view text) {
    return qHash(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
}

// The rows crop to the middle square anyway; a picture larger than a thumbnail that the decoder
// did not shrink (one side short, or a format that does not tell its size) is cut here, so that
// no strip of a picture is held at full length.
QImage FitThumbnail(QImage image, int side) {
    if (image.width() <= side && image.height() <= side) {
        return image;
    }
    if (std::min(image.width(), image.height()) > side) {
        image = image.scaled(side, side, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    }
    const int square = std::min({image.width(), image.height(), side});
    return image.copy((image.width() - square) / 2, (image.height() - square) / 2, square, square);
}

} // namespace

// Built on the caller's thread, run and deleted on a pool thread. The release store at the end of
// construction, read first on the pool thread, is a hand-off race checkers can see: the pool's own
// queue lock is invisible to them.
class GuestPhotoCache::DecodeJob final : public QRunnable {
public:
    DecodeJob(std::shared_ptr<Photo> photo, std::string_view base64)
        : m_photo(std::move(photo)), m_text(base64.data(), static_cast<qsizetype>(base64.size())) {
        m_published.store(true, std::memory_order_release);
    }

    void run() override {
        if (m_published.load(std::memory_order_acquire)) {
            m_photo->m_thumbnail = DecodeThumbnail(
                std::string_view(m_text.constData(), static_cast<std::size_t>(m_text.size())));
            m_photo->m_ready.store(true, std::memory_order_release);
        }
    }

private:
    std::shared_ptr<Photo> m_photo;
    // A copy: the guest record may be replaced meanwhile.
    QByteArray m_text;
    std::atomic<bool> m_published{false};
};

GuestPhotoCache& GuestPhotoCache::Shared() {
    static GuestPhotoCache cache;
    return cache;
}

GuestPhotoCache::PhotoRef GuestPhotoCache::Get(std::string_view base64) {
    const std::uint64_t key = Key(base64);
    std::lock_guard lock(m_mutex);
    Entry& entry = m_entries[key];
    entry.lastUse = ++m_uses;
    if (entry.photo) {
        return entry.photo;
    }
    entry.photo = std::make_shared<Photo>();
    QThreadPool::globalInstance()->start(new DecodeJob(entry.photo, base64));
    PhotoRef photo = entry.photo;
    // Trimmed in batches, so that naming a picture stays constant time on average.
    if (m_entries.size() > kKept + kKept / 4) {
        Trim();
    }
    return photo;
}

QImage GuestPhotoCache::DecodeThumbnail(std::string_view base64) {
    QByteArray bytes = QByteArray::fromBase64(
        QByteArray::fromRawData(base64.data(), static_cast<qsizetype>(base64.size())));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    if (size.isValid() && size.width() > kThumbnailSide && size.height() > kThumbnailSide) {
        // Decoding straight to the small size lets the JPEG decoder skip most of its work.
        const QSize scaled =
            size.scaled(kThumbnailSide, kThumbnailSide, Qt::KeepAspectRatioByExpanding);
        reader.setScaledSize(scaled);
        reader.setScaledClipRect(QRect((scaled.width() - kThumbnailSide) / 2,
                                       (scaled.height() - kThumbnailSide) / 2, kThumbnailSide,
                                       kThumbnailSide));
    }
    QImage image = FitThumbnail(reader.read(), kThumbnailSide);
    if (image.isNull()) {
        return image;
    }
    return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                         : QImage::Format_RGB32);
}

void GuestPhotoCache::Trim() {
    std::vector<std::pair<std::uint64_t, std::uint64_t>> idle;
    for (const auto& [key, entry] : m_entries) {
        if (entry.photo.use_count() == 1) {
            idle.emplace_back(entry.lastUse, key);
        }
    }
    const std::size_t excess = m_entries.size() - std::min(m_entries.size(), kKept);
    const std::size_t drop = std::min(excess, idle.size());
    std::nth_element(idle.begin(), idle.begin() + static_cast<std::ptrdiff_t>(drop), idle.end());
    for (std::size_t i = 0; i < drop; ++i) {
        m_entries.erase(idle[i].second);
    }
}

std::size_t GuestPhotoCache::MemoryBytes() const {
    std::lock_guard lock(m_mutex);
    std::size_t bytes = 0;
    for (const auto& [key, entry] : m_entries) {
        if (entry.photo->Ready()) {
            bytes += static_cast<std::size_t>(entry.photo->Thumbnail().sizeInBytes());
        }
    }
    return bytes;
}

} // namespace Jovanta::Presenter::Internal
