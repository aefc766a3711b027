#pragma once

#include "jovanta/wire/data/Contents.h"

#include <optional>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace Jovanta::Rehearsal {

/// A live picture of the big screen: ffmpeg draws the running content's title, step code and
/// status and streams it as RTP (MPEG-TS, H.264 with repeated headers) to the store's address.
class VideoFeed {
public:
    /// `address` is "host:port", the store's multicast address.
    explicit VideoFeed(QString address);
    ~VideoFeed();

    /// Starts ffmpeg; the error text when it is missing or does not start.
    std::optional<QString> start();
    /// Redraws the picture for the contents state.
    void show(const Server::DataType::Contents& contents);

private:
    void writeCaption(const QString& caption);

    QString m_address;
    QTemporaryDir m_dir;
    QProcess m_process;
};

} // namespace Jovanta::Rehearsal
