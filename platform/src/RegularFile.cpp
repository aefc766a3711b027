/*
 * Reads a whole file into memory under two conditions, that it is a regular file and that it fits
 * a size cap, and reports trouble as a finished message in the return value. Paths that start with
 * ":/" are Qt resources and go through QFile alone. Other paths are checked by name, opened,
 * checked again through the descriptor and then read piece by piece. The same checks can be run
 * ahead of a read, and a separate one tells whether a path may be replaced.
 */
#include "jovanta/platform/RegularFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <QFile>
#include <sys/stat.h>
#include <unistd.h>

namespace Jovanta::Platform {
namespace {

QString Quoted(const QString& path) {
    return QLatin1Char('"') + path + QLatin1Char('"');
}

// Gives the words that fit after "is" in the messages. Symbolic links need no branch, because stat
// and fstat report on the target.
QString KindName(mode_t mode) {
    if (S_ISDIR(mode)) {
        return QStringLiteral("a folder");
    }
    if (S_ISFIFO(mode)) {
        return QStringLiteral("a FIFO");
    }
    if (S_ISCHR(mode)) {
        return QStringLiteral("a character device");
    }
    if (S_ISBLK(mode)) {
        return QStringLiteral("a block device");
    }
    if (S_ISSOCK(mode)) {
        return QStringLiteral("a socket");
    }
    return QStringLiteral("no regular file");
}

// Uses the largest unit that divides the size evenly, so the message is never rounded: 2097152
// gives "2 MiB", while 1536 leaves 512 over a KiB and gives "1536 bytes".
QString SizeName(qint64 bytes) {
    if (bytes >= 1024 * 1024 && bytes % (1024 * 1024) == 0) {
        return QStringLiteral("%1 MiB").arg(bytes / (1024 * 1024));
    }
    if (bytes >= 1024 && bytes % 1024 == 0) {
        return QStringLiteral("%1 KiB").arg(bytes / 1024);
    }
    return QStringLiteral("%1 bytes").arg(bytes);
}

// Takes the error number as an argument, so a caller can save errno before another call changes
// it.
QString SystemError(const QString& path, int error) {
    return QStringLiteral("cannot read %1: %2")
        .arg(Quoted(path), QString::fromLocal8Bit(std::strerror(error)));
}

/// Null when `status` is a regular file of at most `maxBytes`.
std::optional<QString> KindOrSizeProblem(const QString& path, const struct stat& status,
                                         qint64 maxBytes) {
    // The kind is tested first, since the size says nothing useful about a folder or a device.
    if (!S_ISREG(status.st_mode)) {
        return QStringLiteral("%1 is %2, not a regular file")
            .arg(Quoted(path), KindName(status.st_mode));
    }
    // A file of exactly maxBytes passes.
    if (status.st_size > maxBytes) {
        return QStringLiteral("%1 is larger than %2").arg(Quoted(path), SizeName(maxBytes));
    }
    return std::nullopt;
}

bool IsResource(const QString& path) {
    return path.startsWith(QLatin1String(":/"));
}

// The system calls used for other files do not know resource paths, so QFile opens these and gives
// the size.
std::variant<QByteArray, QString> ReadResource(const QString& path, qint64 maxBytes) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return QStringLiteral("cannot read %1: %2").arg(Quoted(path), file.errorString());
    }
    if (file.size() > maxBytes) {
        return QStringLiteral("%1 is larger than %2").arg(Quoted(path), SizeName(maxBytes));
    }
    return file.readAll();
}

} // namespace

std::optional<QString> RegularFile::ReadProblem(const QString& path, qint64 maxBytes) {
    if (IsResource(path)) {
        // Reads the resource in full and drops the bytes; only the error text matters here.
        const auto read = ReadResource(path, maxBytes);
        if (const auto* error = std::get_if<QString>(&read)) {
            return *error;
        }
        return std::nullopt;
    }
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0) {
        return SystemError(path, errno);
    }
    return KindOrSizeProblem(path, status, maxBytes);
}

std::variant<QByteArray, QString> RegularFile::Read(const QString& path, qint64 maxBytes) {
    if (IsResource(path)) {
        return ReadResource(path, maxBytes);
    }
    // Looked at before it is opened: opening some devices does something by itself.
    if (auto problem = ReadProblem(path, maxBytes)) {
        return *problem;
    }
    // Not blocking, and looked at again once open, in case the name was given to something else
    // in between.
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return SystemError(path, errno);
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        // Saved before close, which may overwrite errno.
        const int error = errno;
        ::close(fd);
        return SystemError(path, error);
    }
    if (auto problem = KindOrSizeProblem(path, status, maxBytes)) {
        ::close(fd);
        return *problem;
    }
    QFile file;
    // Once this succeeds the QFile owns the descriptor and closes it on each return below; until
    // then it has to be closed by hand.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return QStringLiteral("cannot read %1: %2").arg(Quoted(path), file.errorString());
    }
    // Read to its end in pieces: a file that grows while it is read stops at the cap as well.
    QByteArray bytes;
    // Only a hint to avoid regrowth. The loop does not rely on this size, which some file systems
    // report as 0 for files that do have content.
    bytes.reserve(static_cast<qsizetype>(status.st_size));
    constexpr qint64 kPiece = 1 << 16;
    for (;;) {
        const QByteArray piece = file.read(kPiece);
        // Tested before the empty check, because a failed read also returns an empty piece and
        // would pass for the end of the file.
        if (file.error() != QFileDevice::NoError) {
            return QStringLiteral("cannot read %1: %2").arg(Quoted(path), file.errorString());
        }
        if (piece.isEmpty()) {
            return bytes;
        }
        bytes += piece;
        // Tested after each piece, so at most one piece is held beyond the cap. With a cap of
        // 100000, the first 65536 bytes pass and a second full piece makes 131072, which ends the
        // read with an error.
        if (bytes.size() > maxBytes) {
            return QStringLiteral("%1 is larger than %2").arg(Quoted(path), SizeName(maxBytes));
        }
    }
}

std::optional<QString> RegularFile::ReplaceProblem(const QString& path) {
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0) {
        // A name that does not exist yet is no problem, as there is nothing to replace. Other
        // errors, such as a folder that may not be searched, are reported.
        if (errno == ENOENT) {
            return std::nullopt;
        }
        return QStringLiteral("cannot write %1: %2")
            .arg(Quoted(path), QString::fromLocal8Bit(std::strerror(errno)));
    }
    if (!S_ISREG(status.st_mode)) {
        return QStringLiteral("%1 is %2, not a regular file: it is not replaced")
            .arg(Quoted(path), KindName(status.st_mode));
    }
    return std::nullopt;
}

} // namespace Jovanta::Platform
