/*
 * Turns raw picture bytes into Base64 and runs both picture decoders on that text, then judges the
 * size and format of the thumbnail.
 */
#include "PictureBytesHarness.h"

#include "internal/GuestPhotoCache.h"
#include "jovanta/util/JovantaUtility.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <string_view>

namespace Jovanta::Fuzz {

bool PictureBytesDecodeSafely(const std::uint8_t* data, std::size_t size) {
    using Presenter::Internal::GuestPhotoCache;
    const QByteArray base64 =
        QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)).toBase64();
    const QImage thumbnail = GuestPhotoCache::DecodeThumbnail(
        std::string_view(base64.constData(), static_cast<std::size_t>(base64.size())));
    // The result is dropped: this decoder only has to return.
    static_cast<void>(Utility::JovantaUtility::Base64ToTexture2D(QString::fromLatin1(base64)));
    // Bytes that are no picture give a null thumbnail, which is a proper answer.
    if (thumbnail.isNull()) {
        return true;
    }
    return thumbnail.width() <= GuestPhotoCache::kThumbnailSide &&
           thumbnail.height() <= GuestPhotoCache::kThumbnailSide &&
           (thumbnail.format() == QImage::Format_RGB32 ||
            thumbnail.format() == QImage::Format_ARGB32_Premultiplied);
}

} // namespace Jovanta::Fuzz
