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
/// list opened in the process: reopening the list, sorting it or scrolling back decodes nothing
/// again. The cache holds the pictures named last, up to a bound, besides those still in use.
class GuestPhotoCache {
public:
    /// The side of a square thumbnail in pixels: the row's photo (80 reference pixels) on a tablet
    /// that scales the canvas up by a fifth. Larger pictures are cut to the middle square.
    static constexpr int kThumbnailSide = 96;
    /// Thumbnails kept beyond those in use: about 36 MiB, a few rosters' screens.
    static constexpr std::size_t kKept = 1024;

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
    /// Bytes of the decoded thumbnails held.
    [[nodiscard]] std::size_t MemoryBytes() const;

    /// The thumbnail of a picture's Base64 text, at most `kThumbnailSide` on either side; null
    /// when the bytes are not an image.
    static QImage DecodeThumbnail(std::string_view base64);

private:
    class DecodeJob;
    struct Entry {
        std::shared_ptr<Photo> photo;
        std::uint64_t lastUse = 0;
    };
    /// Forgets the pictures named longest ago that no one holds, down to `kKept`.
    void Trim();

    mutable std::mutex m_mutex;
    std::unordered_map<std::uint64_t, Entry> m_entries;
    std::uint64_t m_uses = 0;
};

} // namespace Jovanta::Presenter::Internal
