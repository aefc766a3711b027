/*
 * Runs ffmpeg as a child process that draws a caption and a clock on a plain background and
 * streams the picture to the given address. The caption travels through a file in a temporary
 * folder: starting writes a first one and launches ffmpeg on it, and each later state only
 * replaces the file, without touching the process.
 */
#include "internal/VideoFeed.h"

#include "jovanta/connection/QtText.h"
#include "jovanta/wire/EnumUtils.h"

#include <csignal>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <sys/prctl.h>

namespace Jovanta::Rehearsal {
namespace {

constexpr int kStartTimeoutMs = 5000;
const char* const kFont = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";

} // namespace

VideoFeed::VideoFeed(QString address) : m_address(std::move(address)) {}

VideoFeed::~VideoFeed() {
    // Ends ffmpeg before the members go, so the caption folder still exists while it runs. Each
    // wait has its own limit, so this can block for up to ten seconds.
    if (m_process.state() != QProcess::NotRunning) {
        m_process.terminate();
        if (!m_process.waitForFinished(kStartTimeoutMs)) {
            m_process.kill();
            m_process.waitForFinished(kStartTimeoutMs);
        }
    }
}

std::optional<QString> VideoFeed::start() {
    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    if (ffmpeg.isEmpty()) {
        return QStringLiteral("--video needs ffmpeg, which is not installed");
    }
    if (!m_dir.isValid()) {
        return QStringLiteral("cannot make a folder for the video caption");
    }
    // The caption file must exist before ffmpeg starts, since drawtext fails to initialise without
    // its text file.
    writeCaption(QStringLiteral("リハーサル\n待機中"));
    // Without this font file the option is left out and ffmpeg chooses the font.
    const QString font = QFile::exists(QLatin1String(kFont))
                             ? QStringLiteral(":fontfile=%1").arg(QLatin1String(kFont))
                             : QString();
    // The running clock keeps the picture moving, as a live big screen's does: the moderator
    // app takes a picture that stays the same for seconds for a frozen feed and restarts it.
    const QString filter = QStringLiteral("drawtext=textfile=%1:reload=1%2:fontcolor=white:"
                                          "fontsize=32:line_spacing=12:x=40:y=60,"
                                          "drawtext=text='%{localtime}'%2:fontcolor=white:"
                                          "fontsize=20:x=40:y=h-50")
                               .arg(m_dir.filePath(QStringLiteral("caption.txt")), font);
    m_process.setProgram(ffmpeg);
    // -re holds the generated source to its 15 frames a second instead of running as fast as it
    // can. A key frame at least every 15 frames, with headers repeated, lets a receiver that joins
    // late start decoding within about a second.
    m_process.setArguments({QStringLiteral("-hide_banner"),
                            QStringLiteral("-loglevel"),
                            QStringLiteral("error"),
                            QStringLiteral("-re"),
                            QStringLiteral("-f"),
                            QStringLiteral("lavfi"),
                            QStringLiteral("-i"),
                            QStringLiteral("color=c=0x1b2a49:s=640x360:r=15"),
                            QStringLiteral("-vf"),
                            filter,
                            QStringLiteral("-c:v"),
                            QStringLiteral("libx264"),
                            QStringLiteral("-preset"),
                            QStringLiteral("ultrafast"),
                            QStringLiteral("-tune"),
                            QStringLiteral("zerolatency"),
                            QStringLiteral("-g"),
                            QStringLiteral("15"),
                            QStringLiteral("-x264-params"),
                            QStringLiteral("repeat-headers=1"),
                            QStringLiteral("-f"),
                            QStringLiteral("rtp_mpegts"),
                            QStringLiteral("rtp://%1").arg(m_address)});
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // ffmpeg ends with this process, however this process ends.
    m_process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    m_process.start();
    if (!m_process.waitForStarted(kStartTimeoutMs)) {
        return QStringLiteral("ffmpeg did not start: %1").arg(m_process.errorString());
    }
    return std::nullopt;
}

void VideoFeed::show(const Server::DataType::Contents& contents) {
    using Server::Enum::EnumUtils;
    writeCaption(QStringLiteral("%1\n%2  %3")
                     .arg(ToQString(EnumUtils::GetDescription(contents.currentType)))
                     .arg(contents.progress)
                     .arg(ToQString(EnumUtils::GetDescription(contents.status))));
}

void VideoFeed::writeCaption(const QString& caption) {
    // Replaced whole, so ffmpeg never reads half a caption.
    QSaveFile file(m_dir.filePath(QStringLiteral("caption.txt")));
    // If the file cannot be opened or committed, the previous caption stays in place.
    if (file.open(QIODevice::WriteOnly)) {
        file.write(caption.toUtf8());
        file.commit();
    }
}

} // namespace Jovanta::Rehearsal
