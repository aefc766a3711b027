#include "jovanta/platform/video/VlcVideoPlayer.h"

#include <cstring>
#include <mutex>
#include <QLoggingCategory>
#include <QMetaObject>
#include <vector>
#include <vlc/vlc.h>

namespace Jovanta::Platform {

namespace {
Q_LOGGING_CATEGORY(lcVideo, "jovanta.video")
}

// libVLC decodes on threads of its own into `pixels`; the newest complete picture is copied out
// under the lock, and at most one delivery to the user-interface thread is pending at a time, so
// a slow UI frame drops video frames instead of queueing them.
struct VlcVideoPlayer::Decoder {
    libvlc_instance_t* instance = nullptr;
    libvlc_media_player_t* player = nullptr;
    std::mutex mutex;
    std::vector<uchar> pixels;
    unsigned width = 0;
    unsigned height = 0;
    QImage latest;
    std::atomic<bool> deliveryPending{false};
    VlcVideoPlayer* owner = nullptr;

    static unsigned Format(void** opaque, char* chroma, unsigned* width, unsigned* height,
                           unsigned* pitches, unsigned* lines) {
        auto* self = static_cast<Decoder*>(*opaque);
        std::lock_guard lock(self->mutex);
        std::memcpy(chroma, "RV32", 4);
        self->width = *width;
        self->height = *height;
        pitches[0] = *width * 4;
        lines[0] = *height;
        self->pixels.assign(static_cast<std::size_t>(pitches[0]) * lines[0], 0);
        return 1;
    }

    static void Cleanup(void*) {}

    static void* Lock(void* opaque, void** planes) {
        auto* self = static_cast<Decoder*>(opaque);
        self->mutex.lock();
        planes[0] = self->pixels.data();
        return nullptr;
    }

    static void Unlock(void* opaque, void*, void* const*) {
        static_cast<Decoder*>(opaque)->mutex.unlock();
    }

    static void Display(void* opaque, void*) {
        auto* self = static_cast<Decoder*>(opaque);
        {
            std::lock_guard lock(self->mutex);
            if (self->width == 0 || self->height == 0) {
                return;
            }
            self->latest = QImage(self->pixels.data(), static_cast<int>(self->width),
                                  static_cast<int>(self->height), QImage::Format_RGB32)
                               .copy();
        }
        if (!self->deliveryPending.exchange(true)) {
            QMetaObject::invokeMethod(
                self->owner, [owner = self->owner] { owner->DeliverFrame(); },
                Qt::QueuedConnection);
        }
    }
};

VlcVideoPlayer::VlcVideoPlayer(QObject* parent)
    : VideoPlayer(parent), m_decoder(std::make_unique<Decoder>()) {
    m_decoder->owner = this;
    const char* args[] = {"--no-audio", "--quiet", "--no-video-title-show",
                          "--network-caching=300"};
    m_decoder->instance = libvlc_new(static_cast<int>(std::size(args)), args);
    if (m_decoder->instance == nullptr) {
        qCWarning(lcVideo) << "libVLC could not be started; the video feed stays dark";
        return;
    }
    m_decoder->player = libvlc_media_player_new(m_decoder->instance);
    libvlc_video_set_callbacks(m_decoder->player, &Decoder::Lock, &Decoder::Unlock,
                               &Decoder::Display, m_decoder.get());
    libvlc_video_set_format_callbacks(m_decoder->player, &Decoder::Format, &Decoder::Cleanup);
}

VlcVideoPlayer::~VlcVideoPlayer() {
    if (m_decoder->player != nullptr) {
        libvlc_media_player_stop(m_decoder->player);
        libvlc_media_player_release(m_decoder->player);
    }
    if (m_decoder->instance != nullptr) {
        libvlc_release(m_decoder->instance);
    }
}

bool VlcVideoPlayer::IsAvailable() const {
    return m_decoder->player != nullptr;
}

void VlcVideoPlayer::Play() {
    if (!IsAvailable()) {
        return;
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
