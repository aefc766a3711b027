/*
 * Holds pictures made at run time and serves them to QML through image URLs. Put stores one
 * picture per owner, and the provider looks it up again by the id in the URL.
 */
#include "internal/PictureRegistry.h"

#include <QMutexLocker>

namespace Jovanta::Platform::Internal {

PictureRegistry& PictureRegistry::Instance() {
    static PictureRegistry registry;
    return registry;
}

QString PictureRegistry::Put(const QString& owner, const QImage& picture) {
    QMutexLocker lock(&m_mutex);
    m_pictures.insert(owner, picture);
    // The growing number makes each URL new, so an Image element reloads instead of showing its
    // cached picture.
    return QStringLiteral("image://%1/%2/%3")
        .arg(QLatin1String(kProviderId), owner)
        .arg(++m_generation);
}

void PictureRegistry::Remove(const QString& owner) {
    QMutexLocker lock(&m_mutex);
    m_pictures.remove(owner);
}

QImage PictureRegistry::Get(const QString& key) const {
    QMutexLocker lock(&m_mutex);
    // An id such as "a1/7" is looked up as "a1"; an unknown owner gives a null image.
    return m_pictures.value(key.section(QLatin1Char('/'), 0, 0));
}

QImage PictureProvider::requestImage(const QString& id, QSize* size, const QSize& requestedSize) {
    QImage image = PictureRegistry::Instance().Get(id);
    if (requestedSize.isValid() && !image.isNull()) {
        image = image.scaled(requestedSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    if (size != nullptr) {
        *size = image.size();
    }
    return image;
}

} // namespace Jovanta::Platform::Internal
