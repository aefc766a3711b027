/*
 * Pins down the contract of AsyncResult: the first completion settles it, and a continuation runs
 * once whether it is registered before or after that. Copies share one state, so a producer thread
 * completes its own copy while the waiter reads the value from the original.
 */
#include "jovanta/connection/AsyncResult.h"

#include <atomic>
#include <gtest/gtest.h>
#include <string>
#include <thread>

namespace {

using Jovanta::Utility::Server::AsyncResult;
using namespace std::chrono_literals;

TEST(AsyncResult, Continuation_RegisteredBeforeOrAfterCompletion_RunsOnce) {
    AsyncResult<int> result;
    int before = 0;
    result.onReady([&] { ++before; });
    EXPECT_FALSE(result.isReady());

    EXPECT_TRUE(result.complete(7));
    EXPECT_FALSE(result.complete(8)) << "only the first completion counts";
    EXPECT_FALSE(result.fail("late"));

    int after = 0;
    result.onReady([&] { ++after; });
    EXPECT_EQ(before, 1);
    EXPECT_EQ(after, 1);
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.value(), 7);
}

TEST(AsyncResult, Fail_Pending_ReadyWithMessageAndNoValue) {
    const auto failed = AsyncResult<std::string>::Failed("bad body");
    EXPECT_TRUE(failed.isReady());
    EXPECT_FALSE(failed.ok());
    EXPECT_EQ(failed.error(), "bad body");
}

TEST(AsyncResult, Complete_OnAnotherThread_WaiterAndContinuationSeeValue) {
    AsyncResult<std::string> result;
    std::atomic<std::thread::id> continuationThread{};
    result.onReady([&] { continuationThread = std::this_thread::get_id(); });

    std::thread producer([copy = result] { copy.complete("done"); });
    ASSERT_TRUE(result.waitFor(10s));
    // After the join, complete() has returned on the producer, so the continuation has stored its
    // thread id before it is compared below.
    producer.join();

    EXPECT_EQ(result.value(), "done");
    EXPECT_NE(continuationThread.load(), std::this_thread::get_id())
        << "a continuation registered while pending runs on the completing thread";
}

} // namespace
