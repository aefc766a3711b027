#include "internal/PicturePreparation.h"

#include <algorithm>
#include <QBuffer>
#include <QImage>
#include <QImageReader>

namespace Jovanta::Utility::Server::Internal {

PreparedPicture PreparePicture(QByteArray body, const PictureRules& rules) {
    QBuffer buffer(&body);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The size comes from the header alone: a picture too large to decode cheaply is refused
    // before any pixel is made.
    const QSize size = reader.size();
    if (size.isValid() &&
        static_cast<std::int64_t>(size.width()) * size.height() > rules.maxPixels) {
        return {false,
                {},
                QStringLiteral("the picture has %1 x %2 pixels, more than %3")
                    .arg(size.width())
                    .arg(size.height())
                    .arg(rules.maxPixels)};
    }
    if (rules.thumbnailSide <= 0 || !size.isValid()) {
        buffer.close();
        return {true, std::move(body), {}};
    }
    const int side = rules.thumbnailSide;
    if (std::min(size.width(), size.height()) <= side) {
        buffer.close();
        return {true, std::move(body), {}};
    }
    // Decoding straight to the small size lets the JPEG decoder skip most of its work.
    reader.setScaledSize(size.scaled(side, side, Qt::KeepAspectRatioByExpanding));
    const QImage image = reader.read();
    buffer.close();
    if (image.isNull()) {
        return {true, std::move(body), {}};
    }
    QByteArray small;
    QBuffer out(&small);
    out.open(QIODevice::WriteOnly);
    if (!image.save(&out, image.hasAlphaChannel() ? "PNG" : "JPG", 90)) {
        return {true, std::move(body), {}};
    }
    return {true, small, {}};
}

} // namespace Jovanta::Utility::Server::Internal
