#include "internal/FrameFanout.h"

#include <algorithm>
#include <cerrno>
#include <sys/socket.h>
#include <system_error>
#include <thread>

namespace Jovanta::Rehearsal {
namespace {

/// Below this many connections a thread of its own costs more than it saves.
constexpr std::size_t kWritesPerThread = 1024;
constexpr std::size_t kMaxThreads = 8;

qint64 writeOne(qintptr descriptor, const QByteArray& bytes) {
    qint64 written = 0;
    while (written < bytes.size()) {
        const ssize_t n =
            ::send(static_cast<int>(descriptor), bytes.constData() + written,
                   static_cast<std::size_t>(bytes.size() - written), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            written += n;
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
            return written > 0 ? written : -1;
        } else {
            break;
        }
    }
    return written;
}

void writeRange(FrameFanout::Write* from, FrameFanout::Write* to) {
    for (auto* write = from; write != to; ++write) {
        write->written = writeOne(write->descriptor, *write->bytes);
    }
}

} // namespace

void FrameFanout::writeAll(std::vector<Write>& writes) {
    const std::size_t cores = std::max(1U, std::thread::hardware_concurrency());
    const std::size_t threads =
        std::clamp(writes.size() / kWritesPerThread, std::size_t{1}, std::min(kMaxThreads, cores));
    Write* const begin = writes.data();
    const std::size_t share = (writes.size() + threads - 1) / threads;
    const auto part = [&](std::size_t t) {
        return begin + std::min(writes.size(), t * share);
    };
    {
        std::vector<std::jthread> helpers;
        helpers.reserve(threads - 1);
        for (std::size_t t = 1; t < threads; ++t) {
            try {
                helpers.emplace_back([from = part(t), to = part(t + 1)] { writeRange(from, to); });
            } catch (const std::system_error&) {
                // No thread to be had: this one writes that share too.
                writeRange(part(t), part(t + 1));
            }
        }
        writeRange(begin, part(1));
    }
}

} // namespace Jovanta::Rehearsal
