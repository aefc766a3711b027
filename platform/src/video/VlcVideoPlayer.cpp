#include "jovanta/platform/video/VlcVideoPlayer.h"

#include "internal/PictureChange.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QLoggingCategory>
#include <QSize>
#include <thread>
#include <vector>
#include <vlc/vlc.h>

namespace Jovanta::Platform {

namespace {

Q_LOGGING_CATEGORY(lcVideo, "jovanta.video")

// The source size scaled to fit `view`, keeping its aspect; never enlarged, and left as it is
// when the view's size is not known.
QSize FitInto(const QSize& source, const QSize& view) {
    if (view.width() <= 0 || view.height() <= 0 || source.width() <= 0 || source.height() <= 0 ||
        (source.width() <= view.width() && source.height() <= view.height())) {
        return source;
    }
    const QSize fitted = source.scaled(view, Qt::KeepAspectRatio);
    return {std::max(fitted.width(), 1), std::max(fitted.height(), 1)};
}

// A new picture is ready: an event of a type of its own, which wakes no resting frame loop (the
// screens have nothing to do for a new picture).
const QEvent::Type kPictureReady = static_cast<QEvent::Type>(QEvent::registerEventType());

} // namespace

// libVLC decodes on threads of its own, each picture straight into an image of a small pool:
// an image the user-interface thread no longer holds is written again, so no picture is copied on
// its way to the view. At most one delivery to the user-interface thread is pending at a time, so
// a slow UI frame drops video frames instead of queueing them. A picture larger than the view is
// scaled down by libVLC, in the same pass as its colour conversion, so that the user-interface
// thread neither copies nor scales pixels nobody sees, and pictures that change nothing anyone
// sees are not shown at all (IsWorthShowing).
struct VlcVideoPlayer::Decoder {
    // Enough for the picture being written, the newest one and the one the view still shows.
    static constexpr std::size_t kPoolSize = 4;

    libvlc_instance_t* instance = nullptr;
    libvlc_media_player_t* player = nullptr;
    // Whether Start ran; read on the user-interface thread only once `starter` is joined.
    bool started = false;
    std::thread starter;
    std::mutex mutex;
    QSize size;
    QSize viewSize;
    std::vector<QImage> pool;
    QImage latest;
    QElapsedTimer latestAge;
    std::atomic<bool> deliveryPending{false};
    VlcVideoPlayer* owner = nullptr;

    /// Loads libVLC and its plugins and makes the player: a tenth of a second and more.
    void Start() {
        started = true;
        const char* args[] = {"--no-audio", "--quiet", "--no-video-title-show",
                              "--network-caching=300", "--swscale-mode=0", "--no-spu", "--no-osd",
                              "--no-stats",
                              // Each extra decoding thread holds a frame back and costs wake-ups:
                              // a live monitor decodes on one (or in the hardware, when there is
                              // one).
                              "--avcodec-threads=1"};
        instance = libvlc_new(static_cast<int>(std::size(args)), args);
        if (instance == nullptr) {
            qCWarning(lcVideo) << "libVLC could not be started; the video feed stays dark";
            return;
        }
        player = libvlc_media_player_new(instance);
        libvlc_video_set_callbacks(player, &Decoder::Lock, &Decoder::Unlock, &Decoder::Display,
                                   this);
        libvlc_video_set_format_callbacks(player, &Decoder::Format, &Decoder::Cleanup);
    }

    /// Waits for a start begun in the background, or starts now.
    void EnsureStarted() {
        if (starter.joinable()) {
            starter.join();
        } else if (!started) {
            Start();
        }
    }

    static unsigned Format(void** opaque, char* chroma, unsigned* width, unsigned* height,
                           unsigned* pitches, unsigned* lines) {
        auto* self = static_cast<Decoder*>(*opaque);
        std::lock_guard lock(self->mutex);
        std::memcpy(chroma, "RV32", 4);
        self->size =
            FitInto(QSize(static_cast<int>(*width), static_cast<int>(*height)), self->viewSize);
        *width = static_cast<unsigned>(self->size.width());
        *height = static_cast<unsigned>(self->size.height());
        pitches[0] = *width * 4;
        lines[0] = *height;
        self->pool.assign(kPoolSize, QImage());
        return 1;
    }

    static void Cleanup(void*) {}

    // Returns the pool slot written into; libVLC hands it back to Display.
    static void* Lock(void* opaque, void** planes) {
        auto* self = static_cast<Decoder*>(opaque);
        std::lock_guard lock(self->mutex);
        std::size_t slot = 0;
        while (slot + 1 < self->pool.size() && !self->pool[slot].isNull() &&
               !self->pool[slot].isDetached()) {
            ++slot;
        }
        QImage& image = self->pool[slot];
        // A slot still shown (all of them, when the view is slow) gets a new image; the old
        // one lives on with whoever holds it.
        if (image.isNull() || !image.isDetached()) {
            image = QImage(self->size, QImage::Format_RGB32);
        }
        planes[0] = image.bits();
        return reinterpret_cast<void*>(slot);
    }

    static void Unlock(void*, void*, void* const*) {}

    static void Display(void* opaque, void* picture) {
        auto* self = static_cast<Decoder*>(opaque);
        {
            std::lock_guard lock(self->mutex);
            const auto slot = reinterpret_cast<std::size_t>(picture);
            if (slot >= self->pool.size() || self->pool[slot].isNull()) {
                return;
            }
            const QImage& image = self->pool[slot];
            if (!Internal::IsWorthShowing(self->latest, image, self->latestAge.elapsed())) {
                return;
            }
            self->latest = image;
            self->latestAge.start();
        }
        if (!self->deliveryPending.exchange(true)) {
            QCoreApplication::postEvent(self->owner, new QEvent(kPictureReady));
        }
    }
};

VlcVideoPlayer::VlcVideoPlayer(QObject* parent)
    : VideoPlayer(parent), m_decoder(std::make_unique<Decoder>()) {
    m_decoder->owner = this;
}

VlcVideoPlayer::~VlcVideoPlayer() {
    if (m_decoder->starter.joinable()) {
        m_decoder->starter.join();
    }
    if (m_decoder->player != nullptr) {
        libvlc_media_player_stop(m_decoder->player);
        libvlc_media_player_release(m_decoder->player);
    }
    if (m_decoder->instance != nullptr) {
        libvlc_release(m_decoder->instance);
    }
}

void VlcVideoPlayer::StartInBackground() {
    if (m_decoder->starter.joinable() || m_decoder->started) {
        return;
    }
    m_decoder->starter = std::thread([decoder = m_decoder.get()] { decoder->Start(); });
}

bool VlcVideoPlayer::IsAvailable() const {
    m_decoder->EnsureStarted();
    return m_decoder->player != nullptr;
}

void VlcVideoPlayer::Play() {
    // No source yet (a store without a video address): libVLC's input thread crashes the
    // process on an empty address, and there is nothing to show anyway.
    if (Source().isEmpty() || !IsAvailable()) {
        return;
    }
    {
        std::lock_guard lock(m_decoder->mutex);
        m_decoder->viewSize = TargetPixelSize();
    }
    const QByteArray url = Source().toUtf8();
    libvlc_media_t* media = libvlc_media_new_location(m_decoder->instance, url.constData());
    if (media == nullptr) {
        qCWarning(lcVideo) << "video source cannot be opened:" << Source();
        return;
    }
    libvlc_media_player_set_media(m_decoder->player, media);
    libvlc_media_release(media);
    libvlc_media_player_play(m_decoder->player);
}

void VlcVideoPlayer::Stop() {
    if (IsAvailable()) {
        libvlc_media_player_stop(m_decoder->player);
    }
    {
        std::lock_guard lock(m_decoder->mutex);
        m_decoder->latest = QImage();
    }
    ClearFrame();
}

bool VlcVideoPlayer::IsPlaying() const {
    return IsAvailable() && libvlc_media_player_is_playing(m_decoder->player) != 0;
}

bool VlcVideoPlayer::event(QEvent* event) {
    if (event->type() == kPictureReady) {
        DeliverFrame();
        return true;
    }
    return VideoPlayer::event(event);
}

void VlcVideoPlayer::DeliverFrame() {
    m_decoder->deliveryPending = false;
    QImage frame;
    {
        std::lock_guard lock(m_decoder->mutex);
        frame = m_decoder->latest;
    }
    if (!frame.isNull()) {
        PresentFrame(frame);
    }
}

} // namespace Jovanta::Platform
