/*
 * Checks a frame loop in two ways. The first tests call Advance or StepFrames by hand, so time
 * follows from the deltas given and no event loop is needed. The later ones start the loop on a
 * real QCoreApplication, let its timer drive the frames, and check when it goes to rest and what
 * ends a rest. Callbacks record what ran through references to locals, and subscriptions are held
 * in locals while their callbacks are wanted.
 */
#include "jovanta/platform/FrameLoop.h"

#include <functional>
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace Jovanta::Platform {
namespace {

TEST(FrameLoop, ManualFrames_Advance_TimeFollowsTheDeltas) {
    FrameLoop loop;
    EXPECT_EQ(loop.Time(), 0.0);
    loop.Advance(0.25);
    loop.Advance(0.5);
    EXPECT_DOUBLE_EQ(loop.Time(), 0.75);
    EXPECT_DOUBLE_EQ(loop.DeltaTime(), 0.5);
    // A negative delta counts as zero: time stays at 0.75 and DeltaTime() becomes 0, yet the frame
    // is still counted, which makes three.
    loop.Advance(-1.0);
    EXPECT_DOUBLE_EQ(loop.Time(), 0.75);
    EXPECT_EQ(loop.DeltaTime(), 0.0);
    EXPECT_EQ(loop.FrameCount(), 3);
}

struct FixedStepCase {
    std::string name;
    std::vector<double> deltas;
    // Steps expected over all deltas together, at one per 0.02 s of accumulated time.
    int expectedSteps;
    friend void PrintTo(const FixedStepCase& c, std::ostream* out) { *out << c.name; }
};

class FrameLoopFixedStep : public testing::TestWithParam<FixedStepCase> {};

TEST_P(FrameLoopFixedStep, Deltas_Advance_OneFixedStepPerWhole20Milliseconds) {
    FrameLoop loop;
    int steps = 0;
    const auto token = loop.OnFixedStep([&] { ++steps; });
    for (const double delta : GetParam().deltas) {
        loop.Advance(delta);
    }
    EXPECT_EQ(steps, GetParam().expectedSteps);
}

// Sixty frames of 1/60 s add up to 1 s, or 50 steps of 0.02 s. Two frames of 0.03 s give one step
// with 0.01 s left, then 0.04 s and two more steps, three in all; dropping the remainder would
// give two. Such sums are not exact in binary, so the counts also require that rounding loses no
// step.
INSTANTIATE_TEST_SUITE_P(Cases, FrameLoopFixedStep,
                         testing::Values(FixedStepCase{"OneSecondAt60Hz",
                                                       std::vector<double>(60, 1.0 / 60.0), 50},
                                         FixedStepCase{"ShortFrame", {0.019}, 0},
                                         FixedStepCase{"RemaindersCarryOver", {0.03, 0.03}, 3},
                                         FixedStepCase{"LongFrameCatchesUp", {0.1}, 5},
                                         FixedStepCase{"ExactBoundary", {0.02, 0.02}, 2}),
                         [](const auto& info) { return info.param.name; });

TEST(FrameLoop, EverythingRegistered_OneFrame_FixedStepsThenFrameCallbacksThenDueActions) {
    FrameLoop loop;
    std::vector<std::string> order;
    // The frame callback is registered before the fixed one and still runs after it, so the order
    // comes from the loop's phases and not from registration. The delta of 0.04 s holds two steps
    // of 0.02 s, hence two fixed entries before the single frame entry.
    const auto frame = loop.OnFrame([&] { order.push_back("frame"); });
    const auto fixed = loop.OnFixedStep([&] { order.push_back("fixed"); });
    loop.RunNextFrame([&] { order.push_back("action"); });
    loop.Advance(0.04);
    EXPECT_EQ(order, (std::vector<std::string>{"fixed", "fixed", "frame", "action"}));
}

TEST(FrameLoop, RegistrationsChangedInsideAFrame_Advance_RemovedStopAtOnceAddedStartNextFrame) {
    FrameLoop loop;
    std::vector<std::string> calls;
    // Declared before the callback that captures them by reference, and after the loop, so that
    // they are destroyed before it.
    Subscription second;
    Subscription added;
    Subscription first = loop.OnFrame([&] {
        calls.push_back("first");
        second.Reset();
        if (!added.Active()) {
            added = loop.OnFrame([&] { calls.push_back("added"); });
        }
    });
    second = loop.OnFrame([&] { calls.push_back("second"); });
    // Declared first and assigned afterwards, because the callback refers to the variable that
    // holds its own subscription. It drops that subscription while it is still running.
    Subscription self;
    self = loop.OnFrame([&] {
        calls.push_back("self");
        self.Reset();
    });

    // In frame one, the first callback drops the second before its turn, and the one it adds has
    // to wait. In frame two it resets an already empty subscription, finds the added one active
    // and registers nothing more, and the self-removing callback is gone.
    loop.Advance(0.01);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "self"}));
    calls.clear();
    loop.Advance(0.01);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

TEST(FrameLoop, CallbackThrows_Advance_OtherCallbacksAndLaterFramesStillRun) {
    FrameLoop loop;
    int after = 0;
    const auto failing = loop.OnFrame([] { throw std::runtime_error("broken presenter"); });
    const auto next = loop.OnFrame([&] { ++after; });
    // A thrown int is not a std::exception, so a loop that caught only that type would let it
    // escape from Advance.
    loop.RunNextFrame([] { throw 42; });
    loop.Advance(0.01);
    loop.Advance(0.01);
    EXPECT_EQ(after, 2);
}

TEST(FrameLoop, DelayTable_RunAfter_RunsInTheFirstLaterFrameThatReachedTheTime) {
    struct Case {
        double seconds;
        double frameDelta;
        int expectedFrame;
    };
    // At 0.1 s per frame, 0.3 s is reached in frame 3. At 0.3 s per frame, 1 s is still short at
    // 0.9 s in frame 3 and is passed at 1.2 s in frame 4. Zero and negative delays run in frame 1,
    // not inside RunAfter. The 1/60 rows meet their time only up to rounding, so a missed tie
    // would show as one frame too late.
    for (const Case& c : {Case{0.3, 1.0 / 60.0, 18}, Case{0.3, 0.1, 3}, Case{15.0, 1.0 / 60.0, 900},
                          Case{0.0, 1.0 / 60.0, 1}, Case{-2.0, 0.5, 1}, Case{1.0, 0.3, 4}}) {
        FrameLoop loop;
        std::int64_t ranAt = -1;
        // FrameCount() read inside an action already includes the frame that runs it, so the first
        // frame gives 1.
        loop.RunAfter(c.seconds, [&] { ranAt = loop.FrameCount(); });
        // Five spare frames let a late action report the frame it ran in; one that has not run by
        // then leaves -1.
        for (int frame = 0; frame < c.expectedFrame + 5 && ranAt < 0; ++frame) {
            loop.Advance(c.frameDelta);
        }
        EXPECT_EQ(ranAt, c.expectedFrame) << c.seconds << " s at " << c.frameDelta << " s/frame";
    }
}

TEST(FrameLoop, ActionSchedulesAnother_Advance_SecondWaitsForTheNextFrame) {
    FrameLoop loop;
    std::vector<std::int64_t> frames;
    loop.RunNextFrame([&] {
        frames.push_back(loop.FrameCount());
        // Already due when scheduled, yet it goes to frame 2 instead of joining the batch being
        // run. Otherwise an action that keeps rescheduling itself without delay could stop a frame
        // from ending.
        loop.RunAfter(0.0, [&] { frames.push_back(loop.FrameCount()); });
    });
    loop.StepFrames(3);
    EXPECT_EQ(frames, (std::vector<std::int64_t>{1, 2}));
}

TEST(FrameLoop, FrameCallbackSchedulesAction_Advance_ActionWaitsForTheNextFrame) {
    FrameLoop loop;
    std::vector<std::int64_t> frames;
    bool scheduled = false;
    const auto token = loop.OnFrame([&] {
        // The exchange returns the old flag, so the action is scheduled in frame 1 only. Actions
        // come after the frame callbacks of a frame, so without the waiting rule this one would
        // already run in frame 1.
        if (!std::exchange(scheduled, true)) {
            loop.RunNextFrame([&] { frames.push_back(loop.FrameCount()); });
        }
    });
    loop.StepFrames(3);
    EXPECT_EQ(frames, (std::vector<std::int64_t>{2}));
}

// A timer-driven loop on a real event loop. Waits are for conditions, each bounded by a deadline.
class StartedFrameLoop : public testing::Test {
protected:
    StartedFrameLoop() : m_app(m_argc, m_argv) {}
    // Runs while m_app still exists: members are destroyed after the destructor body, m_app first
    // and the loop last, because the loop is declared before it.
    ~StartedFrameLoop() override { loop.Stop(); }

    // Runs the event loop until `condition` holds; false when 10 s pass first.
    template <class F> bool RunUntil(F condition) {
        QElapsedTimer limit;
        limit.start();
        // Tested before any event is processed, so a condition that already holds returns at once.
        // The limit is looked at only between passes.
        while (!condition()) {
            if (limit.elapsed() > 10'000) {
                return false;
            }
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        }
        return true;
    }

    bool StartAndRest() {
        loop.Start();
        return RunUntil([this] { return loop.IsResting(); });
    }

    FrameLoop loop;

private:
    // QCoreApplication keeps using argc and argv by reference, so the count, the name buffer and
    // the pointer array are declared before m_app: initialised before it and destroyed after it.
    int m_argc = 1;
    char m_name[16] = "frame_loop_test";
    char* m_argv[2] = {m_name, nullptr};
    QCoreApplication m_app;
};

TEST_F(StartedFrameLoop, KeptAwake_EventLoopRuns_TimerDrivesFramesWithBoundedDeltasUntilStopped) {
    double largestDelta = 0;
    const auto token =
        loop.OnFrame([&] { largestDelta = std::max(largestDelta, loop.DeltaTime()); });
    const auto awake = loop.KeepAwake();
    loop.Start();
    EXPECT_TRUE(loop.IsRunning());
    bool rested = false;
    EXPECT_TRUE(RunUntil([&] {
        // Sticky: a rest seen at one check stays recorded even if the loop is awake again by the
        // twentieth frame.
        rested = rested || loop.IsResting();
        return loop.FrameCount() >= 20;
    }));
    EXPECT_FALSE(rested);
    loop.Stop();
    EXPECT_FALSE(loop.IsRunning());
    EXPECT_GT(loop.Time(), 0.0);
    EXPECT_LE(largestDelta, FrameLoop::kMaxTimerDeltaTime + 1e-9);
    const auto framesWhenStopped = loop.FrameCount();
    // Gives a timer tick left over from before Stop() the chance to arrive; it must not produce
    // another frame.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(loop.FrameCount(), framesWhenStopped);
}

TEST_F(StartedFrameLoop, NothingHappens_EventLoopRuns_RestsAfterAFewFramesAndStepsOnceAfterARest) {
    int fixedSteps = 0;
    // Registered callbacks alone do not keep the loop awake: it must rest with both in place. A
    // rest of one second would owe 50 steps of 0.02 s, so the bound of one step per frame below
    // shows that the wait is not caught up.
    const auto frame = loop.OnFrame([] {});
    const auto fixed = loop.OnFixedStep([&] { ++fixedSteps; });
    ASSERT_TRUE(StartAndRest());
    EXPECT_LE(loop.FrameCount(), FrameLoop::kIdleFramesBeforeRest + 2);
    // The frames that end rests of up to a second each run the fixed step once.
    const auto framesAtRest = loop.FrameCount();
    const int stepsAtRest = fixedSteps;
    ASSERT_TRUE(RunUntil([&] { return loop.FrameCount() >= framesAtRest + 2; }));
    EXPECT_LE(fixedSteps - stepsAtRest, loop.FrameCount() - framesAtRest);
    EXPECT_TRUE(RunUntil([this] { return loop.IsResting(); }));
}

TEST_F(StartedFrameLoop, WokenFromARest_NothingElseHappens_RestsAfterExactlyTheIdleFrames) {
    ASSERT_TRUE(StartAndRest());
    const auto framesAtRest = loop.FrameCount();
    loop.Wake();
    // Asking for a further frame as well as for rest keeps the condition from holding on the old
    // rest, before the wake has taken effect.
    ASSERT_TRUE(RunUntil([&] { return loop.FrameCount() > framesAtRest && loop.IsResting(); }));
    // The woken frame is busy; the idle frames after it are counted up to the threshold.
    EXPECT_EQ(loop.FrameCount() - framesAtRest, FrameLoop::kIdleFramesBeforeRest + 1);
}

struct RestEndCase {
    std::string name;
    // Done to a resting loop; `loop` and a receiver on the loop's thread are given.
    std::function<Subscription(FrameLoop& loop, QObject& receiver)> act;
    bool endsRest;
    friend void PrintTo(const RestEndCase& c, std::ostream* out) { *out << c.name; }
};

class FrameLoopRestEnd : public StartedFrameLoop,
                         public testing::WithParamInterface<RestEndCase> {};

TEST_P(FrameLoopRestEnd, Resting_ChangeArrives_RestEndsWithoutWaitingForATimer) {
    QObject receiver;
    ASSERT_TRUE(StartAndRest());
    // Held until the check, so that a registration made by the case still stands then; cases with
    // nothing to hold return an empty Subscription.
    const Subscription held = GetParam().act(loop, receiver);
    // Only what was posted is delivered here, no timer: a rest that ends, ends at once.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(!loop.IsResting(), GetParam().endsRest);
}

// The last two rows are the opposite of the others: a custom event and a timer event reach the
// same receiver and must leave the loop resting, so not every event counts as activity.
INSTANTIATE_TEST_SUITE_P(
    Cases, FrameLoopRestEnd,
    testing::Values(
        RestEndCase{"WakeFromAnotherThread",
                    [](FrameLoop& loop, QObject&) {
                        // The join makes sure Wake() has been called before the check, which would
                        // otherwise race with the thread.
                        std::thread([&loop] { loop.Wake(); }).join();
                        return Subscription();
                    },
                    true},
        RestEndCase{"QueuedCallFromAnotherThread",
                    [](FrameLoop&, QObject& receiver) {
                        std::thread([&receiver] {
                            QMetaObject::invokeMethod(
                                &receiver, [] {}, Qt::QueuedConnection);
                        }).join();
                        return Subscription();
                    },
                    true},
        RestEndCase{"KeyPress",
                    [](FrameLoop&, QObject& receiver) {
                        // sendEvent delivers synchronously and leaves ownership with the caller,
                        // so this event can live on the stack; postEvent in the rows below takes
                        // ownership and needs one from the heap.
                        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
                        QCoreApplication::sendEvent(&receiver, &press);
                        return Subscription();
                    },
                    true},
        RestEndCase{"FrameCallbackRegistered",
                    [](FrameLoop& loop, QObject&) { return loop.OnFrame([] {}); }, true},
        RestEndCase{"ActionScheduled",
                    [](FrameLoop& loop, QObject&) {
                        // Not due for five seconds, so it is the scheduling that ends the rest and
                        // not the action.
                        loop.RunAfter(5.0, [] {});
                        return Subscription();
                    },
                    true},
        RestEndCase{"KeptAwake", [](FrameLoop& loop, QObject&) { return loop.KeepAwake(); }, true},
        RestEndCase{"EventOfATypeOfItsOwn",
                    [](FrameLoop&, QObject& receiver) {
                        QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User));
                        return Subscription();
                    },
                    false},
        RestEndCase{"TimerEvent",
                    [](FrameLoop&, QObject& receiver) {
                        QCoreApplication::postEvent(&receiver, new QTimerEvent(1));
                        return Subscription();
                    },
                    false}),
    [](const auto& info) { return info.param.name; });

TEST_F(StartedFrameLoop, Resting_ActionDueLater_RunsWhenDueAfterAFewFramesWithTheTimeOfTheWait) {
    ASSERT_TRUE(StartAndRest());
    const double scheduledAt = loop.Time();
    const auto framesBefore = loop.FrameCount();
    double ranAt = -1;
    // The action reads Time() itself, so the rest must already be counted in it when the action
    // runs, not only in a later frame.
    loop.RunAfter(0.4, [&] { ranAt = loop.Time(); });
    ASSERT_TRUE(RunUntil([&] { return ranAt >= 0; }));
    EXPECT_GE(ranAt - scheduledAt, 0.4 - 1e-9);
    // Awake for the frames that follow the scheduling, then one rest until the action is due;
    // a loop that did not rest would need 24 frames.
    EXPECT_LE(loop.FrameCount() - framesBefore, FrameLoop::kIdleFramesBeforeRest + 3);
}

} // namespace
} // namespace Jovanta::Platform
