#pragma once

#include <QByteArray>
#include <QString>
#include <variant>

namespace Jovanta::Rehearsal {

/// Picture files a fixture names beside it, for guests' photos and prizes.
class FixturePhotos {
public:
    /// Largest file read.
    static constexpr qint64 kMaxFileBytes = 16 * 1024 * 1024;
    /// Largest picture decoded, on either side.
    static constexpr int kMaxDecodedSide = 8192;
    /// A picture larger than this on either side is served scaled down to it.
    static constexpr int kServedSide = 1024;

    /// The bytes to serve for `file`, a path relative to `folder` inside it: a PNG or JPEG that
    /// decodes, as it is, or scaled down to `kServedSide` in the same format; else what is wrong.
    static std::variant<QByteArray, QString> load(const QString& folder, const QString& file);
};

} // namespace Jovanta::Rehearsal
