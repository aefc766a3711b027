#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <vector>

namespace Jovanta::Rehearsal {

/// Writes framed bytes straight to many connections' descriptors at once. On loopback a write
/// also carries the receiver's share of the network work, so at thousands of phones one thread
/// writing them all in turn is what the last phone waits for: large fan-outs are split among a
/// few threads.
class FrameFanout {
public:
    struct Write {
        qintptr descriptor = -1;
        const QByteArray* bytes = nullptr;
        /// Bytes the connection took; fewer than all when its buffer was full, -1 on an error.
        qint64 written = 0;
    };

    /// Writes each item without blocking and fills in `written`. The caller owns the
    /// descriptors and must not use them from another thread meanwhile.
    static void writeAll(std::vector<Write>& writes);
};

} // namespace Jovanta::Rehearsal
