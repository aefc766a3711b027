/*
 * Checks coroutine steps that wait on a frame loop instead of blocking a thread. A TimedStepOwner
 * starts a step, which runs at once to its first wait; later frames of the FrameLoop resume it,
 * and the owner can cancel it or take it along when destroyed. The tests count frames rather than
 * real time, except where a result comes from another thread. The step lambdas keep their captures
 * in the lambda object, not in the coroutine frame, so that object has to live as long as its step
 * may still run.
 */
#include "jovanta/platform/TimedStep.h"

#include "jovanta/platform/FrameLoop.h"
#include "jovanta/platform/ResultAwaiter.h"
#include "jovanta/platform/TimedStepOwner.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <QElapsedTimer>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace Jovanta::Platform {
namespace {

using Utility::Server::AsyncResult;

// Records when a step's frame is destroyed (its locals go away with it).
struct Probe {
    explicit Probe(bool& destroyed) : destroyed(destroyed) {}
    ~Probe() { destroyed = true; }
    // A reference, because the flag is read after the coroutine frame and the probe in it are
    // gone.
    bool& destroyed;
};

// The coroutine frame stores these references, not copies, so `resumedAt` and `loop` must outlive
// the step.
TimedStep WaitThenMark(double seconds, std::optional<std::int64_t>& resumedAt, FrameLoop& loop) {
    co_await Seconds(seconds);
    resumedAt = loop.FrameCount();
}

TEST(TimedStep, WaitTable_SecondsOnTheFrameClock_ResumesOnTheExpectedFrame) {
    struct Case {
        double seconds;
        double frameDelta;
        std::int64_t expectedFrame;
    };
    // The frame is the wait divided by the delta: 0.3 s at 1/60 s is frame 18, 2.5 s at 0.5 s is
    // frame 5. As 1/60 has no exact binary form, summing it must not make a step one frame late. A
    // wait of zero still costs one frame.
    for (const Case& c :
         {Case{0.3, 1.0 / 60.0, 18}, Case{0.5, 1.0 / 60.0, 30}, Case{15.0, 1.0 / 60.0, 900},
          Case{2.5, 0.5, 5}, Case{0.0, 1.0 / 60.0, 1}}) {
        FrameLoop loop;
        TimedStepOwner owner(loop);
        std::optional<std::int64_t> resumedAt;
        owner.Start(WaitThenMark(c.seconds, resumedAt, loop));
        // Three spare frames let a late step report the frame it did resume on instead of an empty
        // value.
        for (int frame = 0; frame < c.expectedFrame + 3 && !resumedAt; ++frame) {
            loop.Advance(c.frameDelta);
        }
        EXPECT_EQ(resumedAt, c.expectedFrame) << c.seconds << " s at " << c.frameDelta << " s";
    }
}

TEST(TimedStep, Started_RunsAtOnceUpToItsFirstWaitThenOneStepPerFrame) {
    FrameLoop loop;
    TimedStepOwner owner(loop);
    std::vector<std::int64_t> seen;
    auto step = [&]() -> TimedStep {
        seen.push_back(loop.FrameCount());
        co_await NextFrame();
        seen.push_back(loop.FrameCount());
        co_await NextFrame();
        seen.push_back(loop.FrameCount());
    };
    const TimedStepId id = owner.Start(step());
    // No frame has passed yet, so this entry was written inside Start itself.
    EXPECT_EQ(seen, std::vector<std::int64_t>{0});
    loop.StepFrames(4);
    // The step ends in frame 2, and frames 3 and 4 must add nothing. The extra parentheses keep
    // the macro from splitting its arguments at the commas in the braces.
    EXPECT_EQ(seen, (std::vector<std::int64_t>{0, 1, 2}));
    EXPECT_FALSE(owner.IsRunning(id));
    EXPECT_EQ(owner.RunningCount(), 0u);
}

TEST(TimedStep, ConditionBecomesTrue_Until_ResumesInThatFrame) {
    FrameLoop loop;
    TimedStepOwner owner(loop);
    bool ready = false;
    std::optional<std::int64_t> resumedAt;
    auto step = [&]() -> TimedStep {
        co_await Until([&] { return ready; });
        resumedAt = loop.FrameCount();
    };
    owner.Start(step());
    loop.StepFrames(3);
    EXPECT_FALSE(resumedAt);
    ready = true;
    loop.Advance(0.01);
    // Three frames went by while the condition was false, so the first one to find it true is the
    // fourth.
    EXPECT_EQ(resumedAt, 4);

    bool ranThrough = false;
    auto already = [&]() -> TimedStep {
        co_await Until([] { return true; });
        ranThrough = true;
    };
    owner.Start(already());
    // The loop was not advanced after Start: a condition that already holds must not cost a frame.
    EXPECT_TRUE(ranThrough);
}

TEST(TimedStepOwner, Destroyed_PendingStepsAreDestroyedAndNeverResume) {
    FrameLoop loop;
    bool destroyed = false;
    bool resumed = false;
    auto step = [&]() -> TimedStep {
        Probe probe(destroyed);
        co_await Seconds(1.0);
        resumed = true;
    };
    {
        // The block ends the owner's life while the step is still waiting; the loop lives on and
        // must not resume the destroyed frame.
        TimedStepOwner owner(loop);
        owner.Start(step());
        loop.StepFrames(10);
        EXPECT_FALSE(destroyed);
    }
    EXPECT_TRUE(destroyed);
    loop.StepFrames(120);
    EXPECT_FALSE(resumed);
}

TEST(TimedStepOwner, SomeCancelled_CancelASet_OnlyTheOthersGoOn) {
    FrameLoop loop;
    TimedStepOwner owner(loop);
    std::vector<std::string> finished;
    // `name` is taken by value so that the coroutine frame holds its own copy across the wait.
    auto step = [&](std::string name, double seconds) -> TimedStep {
        co_await Seconds(seconds);
        finished.push_back(std::move(name));
    };
    std::vector<TimedStepId> cancellable;
    cancellable.push_back(owner.Start(step("page", 13.0)));
    const TimedStepId guard = owner.Start(step("guard", 1.0));
    cancellable.push_back(owner.Start(step("option", 2.0)));
    // Six frames of 0.1 s make 0.6 s, so none of the three waits is over when the set is
    // cancelled.
    loop.StepFrames(6, 0.1);
    owner.Cancel(cancellable);
    EXPECT_FALSE(owner.IsRunning(cancellable[0]));
    EXPECT_TRUE(owner.IsRunning(guard));
    // Another 20 s would be enough for the 13 s step too, had it not been cancelled.
    loop.StepFrames(200, 0.1);
    EXPECT_EQ(finished, std::vector<std::string>{"guard"});
    // Cancelling the same ids again, or an id this test never got from Start, must do nothing.
    owner.Cancel(cancellable);
    owner.Cancel(TimedStepId{999});
}

TEST(TimedStepOwner, StepCancelsItselfAndItsOwner_NoResumeAndDestroyedAfterSuspending) {
    FrameLoop loop;
    auto owner = std::make_unique<TimedStepOwner>(loop);
    bool otherDestroyed = false;
    bool selfDestroyed = false;
    bool otherResumed = false;
    bool selfResumedAfterCancel = false;
    TimedStepOwner* ownerPointer = owner.get();
    auto other = [&]() -> TimedStep {
        Probe probe(otherDestroyed);
        co_await Seconds(0.5);
        otherResumed = true;
    };
    auto resetter = [&]() -> TimedStep {
        Probe probe(selfDestroyed);
        // Over after two frames of 0.05 s, well before the other step's 0.5 s, which would be
        // reached about the tenth and last frame.
        co_await Seconds(0.1);
        // The presenter's ResetCoroutine run from inside one of its own steps.
        ownerPointer->CancelAll();
        // A coroutine frame can't be destroyed while its own code is running, so the cancelled
        // step lives on until it suspends at the next line.
        EXPECT_FALSE(selfDestroyed);
        co_await NextFrame();
        selfResumedAfterCancel = true;
    };
    owner->Start(other());
    owner->Start(resetter());
    loop.StepFrames(10, 0.05);
    EXPECT_TRUE(otherDestroyed);
    EXPECT_TRUE(selfDestroyed);
    EXPECT_FALSE(otherResumed);
    EXPECT_FALSE(selfResumedAfterCancel);
    EXPECT_EQ(owner->RunningCount(), 0u);

    bool destroyedWithOwner = false;
    auto destroyer = [&]() -> TimedStep {
        Probe probe(destroyedWithOwner);
        co_await NextFrame();
        // Destroys the owner from within a step that the loop is resuming. The step then runs to
        // its end without touching the owner, and the remaining frames must pass without it.
        owner.reset();
    };
    owner->Start(destroyer());
    loop.StepFrames(3);
    EXPECT_EQ(owner, nullptr);
    EXPECT_TRUE(destroyedWithOwner);
}

TEST(TimedStep, StepThrows_ExceptionIsContained_OtherStepsAndFramesGoOn) {
    FrameLoop loop;
    TimedStepOwner owner(loop);
    bool otherDone = false;
    auto failing = [&]() -> TimedStep {
        co_await NextFrame();
        // Were the exception to leave the loop, it would come out of StepFrames below and end the
        // test before its checks.
        throw std::runtime_error("script without lines");
    };
    auto other = [&]() -> TimedStep {
        co_await Seconds(0.1);
        otherDone = true;
    };
    const TimedStepId failed = owner.Start(failing());
    owner.Start(other());
    loop.StepFrames(10);
    EXPECT_FALSE(owner.IsRunning(failed));
    EXPECT_TRUE(otherDone);
}

// Steps frames (as the application's timer would) until `done` or a generous real-time cap.
template <class Done> void StepUntil(FrameLoop& loop, Done done) {
    QElapsedTimer limit;
    limit.start();
    // The cap is real time, but the frames carry a fixed 1/60 s and are not paced, so the loop's
    // clock can run far ahead. Nothing is returned on a time-out; the caller has to check the
    // outcome.
    while (!done() && limit.elapsed() < 10'000) {
        loop.Advance(1.0 / 60.0);
        std::this_thread::yield();
    }
}

TEST(ResultAwaiter, CompletedOnAnotherThread_Await_ResumesOnTheLoopThreadWithTheValue) {
    FrameLoop loop;
    TimedStepOwner owner(loop);
    AsyncResult<std::string> pending;
    std::optional<std::string> received;
    std::thread::id resumedOn;
    auto step = [&]() -> TimedStep {
        const auto result = co_await Await(pending);
        resumedOn = std::this_thread::get_id();
        received = result.ok() ? result.value() : "failed: " + result.error();
    };
    owner.Start(step());
    loop.StepFrames(3);
    EXPECT_FALSE(received);
    // The thread completes a copy of `pending`, which shares its state with the one the step
    // awaits.
    std::thread network([pending] { pending.complete("controllers"); });
    StepUntil(loop, [&] { return received.has_value(); });
    network.join();
    EXPECT_EQ(received, "controllers");
    // The completion came from the network thread, but the step must go on in the thread that
    // advances the loop, so its locals need no locking.
    EXPECT_EQ(resumedOn, std::this_thread::get_id());
}

TEST(ResultAwaiter, AlreadyFailed_Await_GoesOnAtOnceWithTheFailure) {
    FrameLoop loop;
    TimedStepOwner owner(loop);
    std::optional<std::string> error;
    auto step = [&]() -> TimedStep {
        const auto result = co_await Await(AsyncResult<int>::Failed("time-out"));
        if (!result.ok()) {
            error = result.error();
        }
    };
    owner.Start(step());
    // No frame was advanced: a result that is ready beforehand does not suspend the step, whether
    // it succeeded or failed.
    EXPECT_EQ(error, "time-out");
}

TEST(ResultAwaiter, OwnerGoneWhileWaiting_CompletionLater_StepIsNeverTouched) {
    FrameLoop loop;
    AsyncResult<int> pending;
    bool resumed = false;
    bool destroyed = false;
    {
        TimedStepOwner owner(loop);
        auto step = [&]() -> TimedStep {
            Probe probe(destroyed);
            co_await Await(pending);
            resumed = true;
        };
        owner.Start(step());
        loop.StepFrames(2);
    }
    EXPECT_TRUE(destroyed);
    std::thread network([pending] { pending.complete(7); });
    network.join();
    // Gives the loop the chance to deliver the late completion, which must find no step to resume.
    loop.StepFrames(5);
    EXPECT_FALSE(resumed);
}

} // namespace
} // namespace Jovanta::Platform
