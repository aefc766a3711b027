#include "internal/FixturePhotos.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

namespace Jovanta::Rehearsal {

std::variant<QByteArray, QString> FixturePhotos::load(const QString& folder, const QString& file) {
    // The fixture names files beside it: nothing outside its folder is read through it.
    if (file.isEmpty() || QDir::isAbsolutePath(file) ||
        QDir::cleanPath(file).startsWith(QLatin1String("..")) || file.contains(QChar(0))) {
        return QStringLiteral("\"%1\" is not a path inside the fixture's folder").arg(file);
    }
    const QFileInfo info(QDir(folder).filePath(file));
    const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
    if (!info.exists()) {
        return QStringLiteral("%1: no such file").arg(info.filePath());
    }
    if (!info.isFile()) {
        return QStringLiteral("%1 is not a regular file").arg(info.filePath());
    }
    if (!info.canonicalFilePath().startsWith(canonicalFolder + QLatin1Char('/'))) {
        return QStringLiteral("%1 leads outside the fixture's folder").arg(info.filePath());
    }
    if (info.size() > kMaxFileBytes) {
        return QStringLiteral("%1 is larger than %2 MB")
            .arg(info.filePath())
            .arg(kMaxFileBytes / (1024 * 1024));
    }
    QFile in(info.filePath());
    if (!in.open(QIODevice::ReadOnly)) {
        return QStringLiteral("cannot read %1: %2").arg(info.filePath(), in.errorString());
    }
    QByteArray bytes = in.read(kMaxFileBytes + 1);
    if (bytes.size() > kMaxFileBytes) {
        return QStringLiteral("%1 is larger than %2 MB")
            .arg(info.filePath())
            .arg(kMaxFileBytes / (1024 * 1024));
    }

    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    const QByteArray format = reader.format();
    if (format != "png" && format != "jpeg") {
        return QStringLiteral("%1 is not a PNG or JPEG picture").arg(info.filePath());
    }
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > kMaxDecodedSide || size.height() > kMaxDecodedSide) {
        return QStringLiteral("%1: a picture of at most %2 pixels on either side is read")
            .arg(info.filePath())
            .arg(kMaxDecodedSide);
    }
    const QImage image = reader.read();
    if (image.isNull()) {
        return QStringLiteral("%1 does not decode: %2").arg(info.filePath(), reader.errorString());
    }
    if (image.width() <= kServedSide && image.height() <= kServedSide) {
        return bytes;
    }
    QByteArray scaled;
    QBuffer out(&scaled);
    out.open(QIODevice::WriteOnly);
    image.scaled(kServedSide, kServedSide, Qt::KeepAspectRatio, Qt::SmoothTransformation)
        .save(&out, format.constData(), format == "jpeg" ? 90 : -1);
    return scaled;
}

} // namespace Jovanta::Rehearsal
