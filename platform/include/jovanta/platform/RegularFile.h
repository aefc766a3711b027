#pragma once

#include <optional>
#include <QByteArray>
#include <QString>
#include <variant>

namespace Jovanta::Platform {

/// Files a user names on a command line (fixtures, password files, output files). Only a
/// regular file is read or replaced: a FIFO would block the reader for good, a device such as
/// /dev/zero would be read without end, and replacing a device node or a FIFO with a regular
/// file would break whatever uses it. A path starting with ":/" names a file compiled into the
/// program (a Qt resource), which is read as it is.
class RegularFile {
public:
    /// The whole file at `path`, when it is a regular file of at most `maxBytes`; otherwise why
    /// not, naming the file. Never waits for a FIFO's writer and never reads from a device.
    static std::variant<QByteArray, QString> Read(const QString& path, qint64 maxBytes);
    /// Null when `Read` would take the file at `path` (its kind and size; nothing is read).
    static std::optional<QString> ReadProblem(const QString& path, qint64 maxBytes);
    /// Null when a file may be written at `path` by replacing it: nothing is there, or a regular
    /// file (also behind a symbolic link); otherwise why not, naming the file.
    static std::optional<QString> ReplaceProblem(const QString& path);
};

} // namespace Jovanta::Platform
