#include "jovanta/util/ui/ButtonController.h"

#include "jovanta/platform/FrameLoop.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <vector>

using Jovanta::Platform::FrameLoop;
using Jovanta::Ui::ButtonController;

namespace {

// One finger on the button: down at `down` seconds of frame time, up at `up`.
struct Touch {
    double down;
    double up;
};

struct HoldCase {
    const char* name;
    std::vector<Touch> touches;
    double until;
    int minCalls;
    int maxCalls;
};

// Runs the touches on 60 Hz frames and counts the action calls.
int CallsFor(const HoldCase& c) {
    FrameLoop loop;
    ButtonController controller(loop);
    int calls = 0;
    auto action = [&](bool) {
        ++calls;
    };
    const int frames = static_cast<int>(c.until / FrameLoop::kFrameInterval);
    for (int frame = 0; frame <= frames; ++frame) {
        const double now = loop.Time();
        for (const Touch& touch : c.touches) {
            if (now >= touch.down && now < touch.down + FrameLoop::kFrameInterval / 2) {
                controller.PressButton(action, false);
            }
            if (now >= touch.up && now < touch.up + FrameLoop::kFrameInterval / 2) {
                controller.ReleaseButton();
            }
        }
        loop.Advance(FrameLoop::kFrameInterval);
    }
    return calls;
}

TEST(ButtonController, HoldTable_CallsPerPhysicsStepOnlyAfterOneSecond) {
    // 50 physics steps a second: a hold released at 2 s repeats for a little under 1 s.
    const HoldCase cases[] = {
        {"tap", {{0.0, 0.1}}, 3.0, 0, 0},
        {"released at 0.9 s", {{0.0, 0.9}}, 3.0, 0, 0},
        {"held 2 s", {{0.0, 2.0}}, 3.0, 46, 50},
        {"held 3 s", {{0.0, 3.0}}, 4.0, 96, 100},
        // A second press while the first timer runs: that timer fires 0.3 s into the new hold.
        {"second press at 0.7 s", {{0.0, 0.5}, {0.7, 1.5}}, 3.0, 21, 25},
    };
    for (const HoldCase& c : cases) {
        const int calls = CallsFor(c);
        EXPECT_GE(calls, c.minCalls) << c.name;
        EXPECT_LE(calls, c.maxCalls) << c.name;
    }
}

TEST(ButtonController, Release_DuringRepetition_StopsAtOnce) {
    FrameLoop loop;
    ButtonController controller(loop);
    int calls = 0;
    controller.PressButton([&](bool) { ++calls; });
    loop.StepFrames(90);
    ASSERT_TRUE(controller.IsRepeating());
    ASSERT_GT(calls, 0);
    controller.ReleaseButton();
    const int atRelease = calls;
    loop.StepFrames(60);
    EXPECT_EQ(calls, atRelease);
    EXPECT_FALSE(controller.IsRepeating());
    EXPECT_FALSE(controller.IsPressed());
}

TEST(ButtonController, Argument_GivenOrNot_LastGivenValueOrTrue) {
    FrameLoop loop;
    ButtonController controller(loop);
    std::vector<bool> seen;
    auto action = [&](bool value) {
        seen.push_back(value);
    };

    controller.PressButton(action);
    loop.StepFrames(70);
    controller.ReleaseButton();
    ASSERT_FALSE(seen.empty());
    EXPECT_TRUE(seen.back()) << "the argument starts as true";

    controller.PressButton(action, false);
    loop.StepFrames(70);
    controller.ReleaseButton();
    EXPECT_FALSE(seen.back());

    // Not given again: the value of the press before stays.
    controller.PressButton(action);
    loop.StepFrames(70);
    controller.ReleaseButton();
    EXPECT_FALSE(seen.back());
}

// A finger held still sends no events: a timer-driven loop that rested would stop the repetition.
TEST(ButtonController, HeldOnATimerDrivenLoop_Repeats_LoopRestsOnlyOnceReleased) {
    // The application object is the binary's own (its test environment makes one).
    ASSERT_NE(QCoreApplication::instance(), nullptr);
    FrameLoop loop;
    ButtonController controller(loop);
    int calls = 0;
    const auto runUntil = [](const auto& condition) {
        QElapsedTimer limit;
        limit.start();
        while (!condition() && limit.elapsed() < 10'000) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        }
        return condition();
    };
    loop.Start();
    controller.PressButton([&](bool) { ++calls; });
    bool rested = false;
    ASSERT_TRUE(runUntil([&] {
        rested = rested || loop.IsResting();
        return calls >= 10;
    }));
    EXPECT_FALSE(rested);
    controller.ReleaseButton();
    EXPECT_TRUE(runUntil([&] { return loop.IsResting(); }));
}

} // namespace
