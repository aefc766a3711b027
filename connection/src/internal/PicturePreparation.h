#pragma once

#include <cstdint>
#include <QByteArray>
#include <QString>

namespace Jovanta::Utility::Server::Internal {

/// What is kept of a downloaded picture.
struct PictureRules {
    /// Pictures with more pixels are refused from their header, before any decoding.
    std::int64_t maxPixels = 40'000'000;
    /// When above 0, an image is kept as a small picture whose shorter side is at most this
    /// many pixels (JPEG, or PNG when it has transparency); 0 keeps the host's bytes.
    int thumbnailSide = 0;
};

/// The bytes to keep of a picture body, or why it is refused.
struct PreparedPicture {
    bool ok = false;
    QByteArray bytes;
    QString refusal;
};

/// Applies `rules` to a downloaded body. A body that is not an image is kept as it came (the
/// screens get its text); an image over the pixel bound is refused.
PreparedPicture PreparePicture(QByteArray body, const PictureRules& rules);

} // namespace Jovanta::Utility::Server::Internal
