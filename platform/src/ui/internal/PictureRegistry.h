#pragma once

#include <QHash>
#include <QImage>
#include <QMutex>
#include <QQuickImageProvider>
#include <QString>

namespace Jovanta::Platform::Internal {

/// Decoded pictures shown by image elements, reached through "image://jovanta-picture/<key>".
class PictureRegistry {
public:
    static constexpr const char* kProviderId = "jovanta-picture";

    static PictureRegistry& Instance();

    /// Stores the picture and returns the URL that shows it; each call gives a fresh URL so the
    /// image element does not show a cached older picture.
    QString Put(const QString& owner, const QImage& picture);
    void Remove(const QString& owner);
    QImage Get(const QString& key) const;

private:
    mutable QMutex m_mutex;
    QHash<QString, QImage> m_pictures;
    quint64 m_generation = 0;
};

/// The image provider the template engine asks for "image://jovanta-picture/..." URLs.
class PictureProvider : public QQuickImageProvider {
public:
    PictureProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}
    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;
};

} // namespace Jovanta::Platform::Internal
