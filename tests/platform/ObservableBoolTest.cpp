/*
 * Tests ObservableBool, which tells subscribers its current value on subscribing and after that
 * only changes. The early tests run on one thread and change the flag or the subscriptions from
 * inside callbacks. The later ones use several threads to check that notifications are neither
 * lost nor reordered and that dropping a Subscription waits for a running callback, after which
 * what the callback refers to can be destroyed.
 */
#include "jovanta/platform/ObservableBool.h"

#include <atomic>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Jovanta::Platform {
namespace {

TEST(ObservableBool, SetSequences_Subscribe_CurrentValueFirstThenOnlyChanges) {
    struct Case {
        std::string name;
        bool initial;
        std::vector<bool> sets;
        std::vector<bool> expected;
    };
    const std::vector<Case> cases = {
        {"NoSets", false, {}, {false}},
        {"RaiseAndReset", false, {true, false}, {false, true, false}},
        {"RepeatedValuesAreSilent",
         false,
         {false, true, true, true, false, false},
         {false, true, false}},
        {"InitiallyTrue", true, {true, false, true}, {true, false, true}},
    };
    for (const Case& c : cases) {
        ObservableBool flag(c.initial);
        std::vector<bool> seen;
        // In RepeatedValuesAreSilent the first false equals the initial value and is dropped, the
        // three trues give one call and the two falses one, so with the initial call three values
        // are seen.
        const auto token = flag.Subscribe([&](bool value) { seen.push_back(value); });
        for (const bool value : c.sets) {
            flag.Set(value);
        }
        EXPECT_EQ(seen, c.expected) << c.name;
        EXPECT_EQ(flag.Value(), c.sets.empty() ? c.initial : c.sets.back()) << c.name;
    }
}

TEST(ObservableBool, SubscriberResetsInsideItsCallback_EverySubscriberSeesRaiseThenReset) {
    ObservableBool flag;
    int pending = 0;
    std::vector<bool> resetterSaw;
    std::vector<bool> otherSaw;
    const auto resetter = flag.Subscribe([&](bool value) {
        resetterSaw.push_back(value);
        if (value) {
            ++pending;
            // A nested change: whichever subscriber is called first, both have to hear the raise
            // before this reset. It also lowers the flag, so the second Set(true) is a change
            // again and `pending` reaches 2.
            flag.Set(false);
        }
    });
    const auto other = flag.Subscribe([&](bool value) { otherSaw.push_back(value); });
    flag.Set(true);
    flag.Set(true);
    EXPECT_EQ(pending, 2);
    EXPECT_FALSE(flag.Value());
    const std::vector<bool> expected = {false, true, false, true, false};
    EXPECT_EQ(resetterSaw, expected);
    EXPECT_EQ(otherSaw, expected);
}

TEST(ObservableBool, SubscriptionChangesInsideCallbacks_NoDeadlockAndTheRulesHold) {
    ObservableBool flag;
    std::vector<std::string> calls;
    Subscription late;
    Subscription once = flag.Subscribe([&](bool value) {
        calls.push_back(value ? "once:true" : "once:false");
        // The initial false is delivered inside Subscribe, before `once` holds its token, so the
        // token is touched only on true.
        if (value) {
            once.Reset();
            // Subscribing here reports the current true at once, hence "late:true" comes before
            // the next Set.
            late = flag.Subscribe([&](bool v) { calls.push_back(v ? "late:true" : "late:false"); });
        }
    });
    flag.Set(true);
    flag.Set(false);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"once:false", "once:true", "late:true", "late:false"}));
}

TEST(ObservableBool, TokenHandling_DropMoveAndOutliveTheProperty_NoCallsAfterwards) {
    int calls = 0;
    auto flag = std::make_unique<ObservableBool>();
    Subscription moved;
    {
        Subscription token = flag->Subscribe([&](bool) { ++calls; });
        // The token left behind is empty, so its destruction does not end the subscription.
        moved = std::move(token);
    }
    flag->Set(true);
    EXPECT_EQ(calls, 2);
    moved.Reset();
    flag->Set(false);
    EXPECT_EQ(calls, 2);

    Subscription outliving = flag->Subscribe([&](bool) { ++calls; });
    // The token outlives the property, and its Reset must then do nothing.
    flag.reset();
    outliving.Reset();
    EXPECT_EQ(calls, 3);
}

// The screen's side of a subscription: its own pending flag, and a marker that the screen is gone.
struct Screen {
    std::atomic<int> raises{0};
    std::atomic<bool> destroyed{false};
};

TEST(ObservableBool, RaisedFromTwoThreadsResetBySubscriber_NoLostOrReorderedNotification) {
    constexpr int kRaisesPerThread = 20'000;
    ObservableBool flag;
    std::mutex seenMutex;
    std::vector<bool> resetterSaw;
    std::vector<bool> watcherSaw;
    const auto resetter = flag.Subscribe([&](bool value) {
        {
            // Released before Set, which can run the callbacks on this same thread; they lock the
            // same mutex and would deadlock.
            std::lock_guard lock(seenMutex);
            resetterSaw.push_back(value);
        }
        if (value) {
            flag.Set(false);
        }
    });
    const auto watcher = flag.Subscribe([&](bool value) {
        std::lock_guard lock(seenMutex);
        watcherSaw.push_back(value);
    });
    auto raise = [&] {
        for (int i = 0; i < kRaisesPerThread; ++i) {
            flag.Set(true);
        }
    };
    std::thread first(raise);
    std::thread second(raise);
    first.join();
    second.join();

    EXPECT_FALSE(flag.Value());
    std::lock_guard lock(seenMutex);
    EXPECT_EQ(resetterSaw, watcherSaw);
    ASSERT_FALSE(watcherSaw.empty());
    for (std::size_t i = 0; i < watcherSaw.size(); ++i) {
        // Every notification is a change, so the values alternate from the initial false.
        ASSERT_EQ(watcherSaw[i], i % 2 == 1) << "at " << i;
    }
    // The sequence starts and ends with false, so the count is odd: false, true, false is 3. It is
    // not tied to the 40,000 raises, since a Set(true) on a flag already true is silent.
    EXPECT_EQ(watcherSaw.size() % 2, 1u);
}

TEST(ObservableBool, ScreensComeAndGoWhileTheNetworkThreadRaises_NoCallbackReachesAGoneScreen) {
    ObservableBool flag;
    std::atomic<bool> stop{false};
    std::atomic<int> lateCalls{0};
    std::thread network([&] {
        while (!stop.load()) {
            flag.Set(true);
            flag.Set(false);
        }
    });
    for (int i = 0; i < 2'000; ++i) {
        auto screen = std::make_unique<Screen>();
        Subscription token = flag.Subscribe([s = screen.get(), &lateCalls](bool value) {
            if (s->destroyed.load()) {
                ++lateCalls;
            }
            if (value) {
                ++s->raises;
            }
        });
        // The order matters: after Reset no callback may run, so the screen can be marked and
        // freed although the callback holds a bare pointer to it.
        token.Reset();
        screen->destroyed = true;
        screen.reset();
    }
    stop = true;
    network.join();
    EXPECT_EQ(lateCalls.load(), 0);
}

TEST(ObservableBool, NotificationInFlightOnAnotherThread_DropToken_WaitsForItToFinish) {
    ObservableBool flag;
    std::atomic<bool> entered{false};
    std::atomic<bool> dropping{false};
    std::atomic<bool> dropped{false};
    std::atomic<bool> droppedWhileRunning{false};
    Subscription token = flag.Subscribe([&](bool value) {
        // The initial false arrives on this thread inside Subscribe; waiting for `dropping` there
        // would never end.
        if (!value) {
            return;
        }
        entered = true;
        while (!dropping.load()) {
            std::this_thread::yield();
        }
        // Give the dropping thread every chance to return early if it did not wait.
        for (int i = 0; i < 20'000; ++i) {
            if (dropped.load()) {
                droppedWhileRunning = true;
            }
            std::this_thread::yield();
        }
    });
    std::thread network([&] { flag.Set(true); });
    // Reset must meet a callback that is already running.
    while (!entered.load()) {
        std::this_thread::yield();
    }
    std::thread screen([&] {
        // Set before Reset, since Reset waits for the callback and the callback waits for this
        // flag.
        dropping = true;
        token.Reset();
        dropped = true;
    });
    screen.join();
    network.join();
    EXPECT_TRUE(dropped.load());
    EXPECT_FALSE(droppedWhileRunning.load());
}

} // namespace
} // namespace Jovanta::Platform
