#include "jovanta/platform/FrameLoop.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <stdexcept>
#include <string>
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
    loop.Advance(-1.0);
    EXPECT_DOUBLE_EQ(loop.Time(), 0.75);
    EXPECT_EQ(loop.DeltaTime(), 0.0);
    EXPECT_EQ(loop.FrameCount(), 3);
}

struct FixedStepCase {
    std::string name;
    std::vector<double> deltas;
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
    const auto frame = loop.OnFrame([&] { order.push_back("frame"); });
    const auto fixed = loop.OnFixedStep([&] { order.push_back("fixed"); });
    loop.RunNextFrame([&] { order.push_back("action"); });
    loop.Advance(0.04);
    EXPECT_EQ(order, (std::vector<std::string>{"fixed", "fixed", "frame", "action"}));
}

TEST(FrameLoop, RegistrationsChangedInsideAFrame_Advance_RemovedStopAtOnceAddedStartNextFrame) {
    FrameLoop loop;
    std::vector<std::string> calls;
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
    Subscription self;
    self = loop.OnFrame([&] {
        calls.push_back("self");
        self.Reset();
    });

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
    for (const Case& c : {Case{0.3, 1.0 / 60.0, 18}, Case{0.3, 0.1, 3}, Case{15.0, 1.0 / 60.0, 900},
                          Case{0.0, 1.0 / 60.0, 1}, Case{-2.0, 0.5, 1}, Case{1.0, 0.3, 4}}) {
        FrameLoop loop;
        std::int64_t ranAt = -1;
        loop.RunAfter(c.seconds, [&] { ranAt = loop.FrameCount(); });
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
        loop.RunAfter(0.0, [&] { frames.push_back(loop.FrameCount()); });
    });
    loop.StepFrames(3);
    EXPECT_EQ(frames, (std::vector<std::int64_t>{1, 2}));
}

TEST(FrameLoop, Started_EventLoopRuns_TimerDrivesFramesWithBoundedDeltasUntilStopped) {
    int argc = 1;
    char name[] = "frame_loop_test";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    FrameLoop loop;
    double largestDelta = 0;
    const auto token =
        loop.OnFrame([&] { largestDelta = std::max(largestDelta, loop.DeltaTime()); });
    loop.Start();
    EXPECT_TRUE(loop.IsRunning());
    QElapsedTimer limit;
    limit.start();
    while (loop.FrameCount() < 5 && limit.elapsed() < 10'000) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    }
    loop.Stop();
    EXPECT_FALSE(loop.IsRunning());
    EXPECT_GE(loop.FrameCount(), 5);
    EXPECT_GT(loop.Time(), 0.0);
    EXPECT_LE(largestDelta, FrameLoop::kMaxTimerDeltaTime + 1e-9);
    const auto framesWhenStopped = loop.FrameCount();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(loop.FrameCount(), framesWhenStopped);
}

} // namespace
} // namespace Jovanta::Platform
