/*
 * Checks the order in which a worker thread runs what it is given: posted items keep each poster's
 * order, an item posted from running work waits for that work, and destruction first runs what is
 * queued. Results sit in ordinary variables, so each test reads them only after a blocking call or
 * once the thread object is gone.
 */
#include "jovanta/connection/NetworkThread.h"

#include <gtest/gtest.h>
#include <memory>
#include <thread>
#include <vector>

namespace {

using Jovanta::Utility::Server::NetworkThread;

// Plain vectors written only on the network thread and read after invokeBlocking: the call
// itself must order them, which the thread sanitizer build checks.
TEST(NetworkThread, PostsFromManyThreads_RunOnItInEachPostersOrder_BeforeALaterBlockingCall) {
    NetworkThread network;
    constexpr int kPosters = 4;
    constexpr int kItems = 200;
    std::vector<std::vector<int>> seen(kPosters);
    bool allOnNetworkThread = true;
    std::vector<std::thread> posters;
    for (int poster = 0; poster < kPosters; ++poster) {
        posters.emplace_back([&, poster] {
            for (int item = 0; item < kItems; ++item) {
                network.post([&, poster, item] {
                    allOnNetworkThread = allOnNetworkThread && network.isCurrent();
                    seen[poster].push_back(item);
                });
            }
        });
    }
    // All posts must be queued before the blocking call below, or it could return ahead of some of
    // them.
    for (auto& poster : posters) {
        poster.join();
    }
    network.invokeBlocking([] {});

    EXPECT_TRUE(allOnNetworkThread);
    for (int poster = 0; poster < kPosters; ++poster) {
        ASSERT_EQ(seen[poster].size(), static_cast<std::size_t>(kItems)) << "poster " << poster;
        for (int item = 0; item < kItems; ++item) {
            EXPECT_EQ(seen[poster][item], item) << "poster " << poster;
        }
    }
}

TEST(NetworkThread, WorkPostedFromItsOwnWork_RunsAfterTheCurrentItem) {
    NetworkThread network;
    std::vector<int> order;
    network.post([&] {
        network.post([&] { order.push_back(3); });
        // Called on the network thread itself, this runs at once and in place, giving 1 before 2;
        // the posted 3 waits for the whole outer item.
        network.invokeBlocking([&] { order.push_back(1); });
        order.push_back(2);
    });
    network.invokeBlocking([] {});
    // The first blocking call may be queued before the outer item posts its inner one, and then
    // returns before 3 is added. The second is queued after it.
    network.invokeBlocking([] {});
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST(NetworkThread, Destroyed_RunsTheWorkPostedBefore) {
    auto ran = std::make_shared<int>(0);
    {
        NetworkThread network;
        for (int i = 0; i < 50; ++i) {
            network.post([ran] { ++*ran; });
        }
    }
    EXPECT_EQ(*ran, 50);
}

} // namespace
