#include "internal/PicturePreparation.h"

#include <algorithm>
#include <QBuffer>
#include <QImage>
#include <QImageReader>

namespace Jovanta::Utility::Server::Internal {

PreparedPicture CheckPicture(QByteArray body, const PictureRules& rules) {
    QSize size;
    {
        QBuffer buffer(&body);
        buffer.open(QIODevice::ReadOnly);
        // The size comes from the header alone: a picture too large to decode cheaply is refused
        // before any pixel is made.
        size = QImageReader(&buffer).size();
    }
    if (size.isValid() &&
        static_cast<std::int64_t>(size.width()) * size.height() > rules.maxPixels) {
        return {false,
                {},
                QStringLiteral("the picture has %1 x %2 pixels, more than %3")
                    .arg(size.width())
                    .arg(size.height())
                    .arg(rules.maxPixels),
                false};
    }
    const bool toShrink = rules.thumbnailSide > 0 && size.isValid() &&
                          std::min(size.width(), size.height()) > rules.thumbnailSide;
    return {true, std::move(body), {}, toShrink};
}

PreparedPicture ShrinkPicture(QByteArray body, const PictureRules& rules) {
    QImage image;
    {
        QBuffer buffer(&body);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        const int side = rules.thumbnailSide;
        // Decoding straight to the small size lets the JPEG decoder skip most of its work.
        reader.setScaledSize(reader.size().scaled(side, side, Qt::KeepAspectRatioByExpanding));
        image = reader.read();
    }
    if (image.isNull()) {
        return {true, std::move(body), {}, false};
    }
    QByteArray small;
    QBuffer out(&small);
    out.open(QIODevice::WriteOnly);
    if (!image.save(&out, image.hasAlphaChannel() ? "PNG" : "JPG", 90)) {
        return {true, std::move(body), {}, false};
    }
    return {true, small, {}, false};
}

} // namespace Jovanta::Utility::Server::Internal
