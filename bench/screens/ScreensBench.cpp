// The login screen's first frame, and one resting frame of the main menu (every per-frame step
// and the video watchdog), on the real templates with a loopback server.

#include "support/ScreensHarness.h"

#include <benchmark/benchmark.h>

namespace {

using namespace JovantaTest;

void BM_LoginScreenFirstFrame(benchmark::State& state) {
    EnsureApplication();
    for (auto _ : state) {
        state.PauseTiming();
        auto h = std::make_unique<ScreensHarness>();
        state.ResumeTiming();
        h->manager->SwitchState(ViewTitle::Top);
        h->loop.Advance(Jovanta::Platform::FrameLoop::kFrameInterval);
        benchmark::DoNotOptimize(h->Base().Find("LoginButton").IsInteractable());
        state.PauseTiming();
        h.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoginScreenFirstFrame)->Unit(benchmark::kMillisecond);

void BM_MainMenuRestingFrame(benchmark::State& state) {
    EnsureApplication();
    ScreensHarness h;
    if (!h.OpenMainMenuByAutoLogin() || !h.SendPartyData()) {
        state.SkipWithError("the main menu did not open");
        return;
    }
    h.RunFor(0.5);
    int shade = 0;
    for (auto _ : state) {
        QImage frame(640, 360, QImage::Format_RGB32);
        frame.fill(QColor(++shade % 256, 30, 60));
        h.video.Push(frame);
        h.loop.Advance(Jovanta::Platform::FrameLoop::kFrameInterval);
    }
}
BENCHMARK(BM_MainMenuRestingFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
