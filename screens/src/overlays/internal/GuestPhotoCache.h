#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <QImage>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Jovanta::Presenter::Internal {

/// Guest photos decoded once per picture into small thumbnails, on pool threads, for every guest
/// list opened in the process: reopening the list or sorting it decodes nothing again.
class GuestPhotoCache {
public:
    /// The side of a square thumbnail in pixels: the row's photo (80 reference pixels) on a tablet
    /// that scales the canvas up by a fifth. Larger pictures are cut to the middle square.
    static constexpr int kThumbnailSide = 96;

    /// One picture: the thumbnail appears once `Ready()`; a null thumbnail when the bytes are not
    /// an image.
    class Photo {
    public:
        [[nodiscard]] bool Ready() const { return m_ready.load(std::memory_order_acquire); }
        [[nodiscard]] const QImage& Thumbnail() const { return m_thumbnail; }

    private:
        friend class GuestPhotoCache;
        std::atomic<bool> m_ready{false};
        QImage m_thumbnail;
    };
    using PhotoRef = std::shared_ptr<const Photo>;

    /// The cache the guest lists of the application share.
    static GuestPhotoCache& Shared();

    /// The photo of a picture's Base64 text, its decoding started when it is new.
    PhotoRef Get(std::string_view base64);
    /// Forgets every picture not named since the last call, so the cache holds one roster.
    void KeepOnlyRecent();
    /// Bytes of the decoded thumbnails held.
    [[nodiscard]] std::size_t MemoryBytes() const;

    /// The thumbnail of a picture's Base64 text, at most `kThumbnailSide` on either side; null
    /// when the bytes are not an image.
    static QImage DecodeThumbnail(std::string_view base64);

private:
    class DecodeJob;
    struct Entry {
        std::shared_ptr<Photo> photo;
        bool recent = false;
    };

    mutable std::mutex m_mutex;
    std::unordered_map<std::uint64_t, Entry> m_entries;
};

} // namespace Jovanta::Presenter::Internal
