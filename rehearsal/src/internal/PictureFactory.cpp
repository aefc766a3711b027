/*
 * Draws simple PNG pictures in memory, without image files. A portrait's colours come from a hash
 * of its seed and a prize's from its number, so the same input gives the same colours.
 */
#include "internal/PictureFactory.h"

#include <QBuffer>
#include <QColor>
#include <QCryptographicHash>
#include <QImage>
#include <QPainter>

namespace Jovanta::Rehearsal {
namespace {

constexpr int kSide = 96;

QByteArray toPng(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QColor colourFrom(const QByteArray& hash, int offset) {
    const auto byte = [&](int i) {
        // The cast matters where `char` is signed: bytes above 127 would turn negative.
        return static_cast<unsigned char>(hash.at(offset + i));
    };
    // Keeps hue within 0 to 359, saturation within 90 to 209 and brightness within 150 to 249; a
    // first byte of 128 gives hue 180.
    return QColor::fromHsv(byte(0) * 359 / 255, 90 + byte(1) % 120, 150 + byte(2) % 100);
}

} // namespace

QByteArray PictureFactory::portrait(const QString& seed) {
    const auto hash = QCryptographicHash::hash(seed.toUtf8(), QCryptographicHash::Sha256);
    QImage image(kSide, kSide, QImage::Format_RGB32);
    image.fill(colourFrom(hash, 0));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // Uses hash bytes 3 to 5, after the background's 0 to 2.
    painter.setBrush(colourFrom(hash, 3));
    painter.drawEllipse(QRect(28, 14, 40, 40));
    // Reaches to 106, so the 96-pixel edge cuts the shoulders off.
    painter.drawRoundedRect(QRect(16, 58, 64, 48), 20, 20);
    painter.end();
    return toPng(image);
}

QByteArray PictureFactory::prize(int number) {
    QImage image(kSide * 2, kSide, QImage::Format_RGB32);
    image.fill(QColor(250, 245, 235));
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    // Steps of 67 degrees set neighbouring numbers apart: 1 gives 67, and 6 gives 402, which wraps
    // to 42.
    painter.setBrush(QColor::fromHsv((number * 67) % 360, 180, 220));
    painter.drawRect(QRect(56, 24, 80, 60));
    painter.setBrush(QColor(255, 215, 0));
    painter.drawRect(QRect(90, 24, 12, 60));
    painter.drawRect(QRect(56, 48, 80, 12));
    painter.end();
    return toPng(image);
}

} // namespace Jovanta::Rehearsal
