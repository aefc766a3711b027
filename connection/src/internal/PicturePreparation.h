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
    /// The bytes are the body still and must be shrunk (`ShrinkPicture`) to be kept.
    bool toShrink = false;
};

/// The cheap step, from the header alone: an image over the pixel bound is refused; otherwise the
/// body is handed back, marked when it is an image larger than the thumbnail side. A body that is
/// not an image is kept as it came (the screens get its text).
PreparedPicture CheckPicture(QByteArray body, const PictureRules& rules);

/// The costly step for a body `CheckPicture` marked: decodes it straight to the thumbnail size;
/// the body as it came when that fails.
PreparedPicture ShrinkPicture(QByteArray body, const PictureRules& rules);

} // namespace Jovanta::Utility::Server::Internal
