#include "internal/FrameFanout.h"

#include <array>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Jovanta::Rehearsal {
namespace {

/// Both ends of a local stream connection, closed when it goes.
struct Pair {
    std::array<int, 2> ends{-1, -1};

    Pair() { EXPECT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, ends.data()), 0); }
    Pair(const Pair&) = delete;
    Pair& operator=(const Pair&) = delete;
    ~Pair() {
        for (const int end : ends) {
            if (end >= 0) {
                ::close(end);
            }
        }
    }

    QByteArray readAll() const {
        QByteArray all;
        char chunk[4096];
        ssize_t n = 0;
        while ((n = ::recv(ends[1], chunk, sizeof chunk, MSG_DONTWAIT)) > 0) {
            all.append(chunk, n);
        }
        return all;
    }
};

// Enough connections that the writes are shared among threads: each must get its own bytes
// whole, and none twice.
TEST(FrameFanout, ManyConnections_EachGetsItsBytesWhole) {
    constexpr int kConnections = 3000;
    std::vector<std::unique_ptr<Pair>> pairs;
    std::vector<QByteArray> payloads;
    for (int i = 0; i < kConnections; ++i) {
        pairs.push_back(std::make_unique<Pair>());
        payloads.push_back(QByteArray::number(i).repeated(1 + i % 50));
    }
    std::vector<FrameFanout::Write> writes;
    for (int i = 0; i < kConnections; ++i) {
        writes.push_back({pairs[i]->ends[0], &payloads[i]});
    }
    FrameFanout::writeAll(writes);
    for (int i = 0; i < kConnections; ++i) {
        ASSERT_EQ(writes[i].written, payloads[i].size()) << i;
        ASSERT_EQ(pairs[i]->readAll(), payloads[i]) << i;
    }
}

// A connection whose buffer is full takes what fits and the caller learns how much; a broken
// one reports an error; neither blocks.
TEST(FrameFanout, FullOrBrokenConnection_SaysHowMuchItTook) {
    Pair full;
    const int small = 4096;
    ASSERT_EQ(::setsockopt(full.ends[0], SOL_SOCKET, SO_SNDBUF, &small, sizeof small), 0);
    Pair broken;
    ::close(broken.ends[1]);
    broken.ends[1] = -1;
    const QByteArray big(4 * 1024 * 1024, 'x');
    std::vector<FrameFanout::Write> writes{{full.ends[0], &big}, {broken.ends[0], &big}};
    FrameFanout::writeAll(writes);
    EXPECT_GT(writes[0].written, 0);
    EXPECT_LT(writes[0].written, big.size());
    EXPECT_EQ(full.readAll(), big.left(writes[0].written));
    EXPECT_EQ(writes[1].written, -1);
}

} // namespace
} // namespace Jovanta::Rehearsal
