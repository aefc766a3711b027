// The quiz screen's work for the server's contents: the rebuild for one notification at the step
// with the most rows, a press of "次へ" until the request reaches the server, and how many frames
// of the real frame loop pass between a notification's arrival and the frame that shows it.

#include "jovanta/screens/content/QuizStyleCanvasPresenter.h"
#include "support/ContentHarness.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <QLoggingCategory>

namespace {

using namespace JovantaTest;
using Enum::ContentsStatus;
using Enum::ContentsType;
using Jovanta::Presenter::QuizStyleCanvasPresenter;
using Clock = std::chrono::steady_clock;

const std::vector<RowFactory::Kind> kQuizKinds{RowFactory::Kind::AUTO_READING,
                                               RowFactory::Kind::MODERATOR_READING,
                                               RowFactory::Kind::INSTRUCTION};

/// The quiz code whose lines make the most rows, among every code the quiz plays.
int RichestCode(const ContentHarness& h) {
    int best = 0;
    std::size_t most = 0;
    std::vector<int> codes{0, 10, 15, 20, 25, 26, 30, 40, 5010, 10100, 10110, 10120};
    for (int question = 1; question <= 10; ++question) {
        for (int phase : {0, 1, 3, 4, 6, 50, 51, 52, 53}) {
            codes.push_back(question * 100 + phase);
        }
    }
    for (int code = 10001; code <= 10019; ++code) {
        codes.push_back(code);
    }
    for (int code : codes) {
        const std::size_t rows = h.ScriptTexts(ContentsType::QUIZ, code, kQuizKinds).size();
        if (rows > most) {
            most = rows;
            best = code;
        }
    }
    return best;
}

/// A quiz screen opened over the script world, at `progress`.
std::unique_ptr<ContentHarness> OpenQuiz(benchmark::State& state, int progress) {
    auto h = std::make_unique<ContentHarness>();
    if (!h->FeedWorld(ContentsType::QUIZ, progress, ContentsStatus::WAIT_MODERATOR) ||
        h->Open(ViewTitle::Quiz) == nullptr) {
        state.SkipWithError("the quiz screen did not open");
        return nullptr;
    }
    h->Frame();
    return h;
}

/// The contents record fed to the model as its notification handler does on the network thread.
void Feed(ContentHarness& h, int progress, ContentsStatus status, std::int64_t stamp) {
    DataType::RecieveContentsInfo info;
    info.contents = *h.world.contents;
    info.contents.progress = progress;
    info.contents.status = status;
    info.contents.lastUpdateTime = stamp;
    h.model->HandleContentsInfo(info);
}

void BM_QuizRebuild_RichestStep(benchmark::State& state) {
    EnsureApplication();
    QLoggingCategory::setFilterRules(QStringLiteral("jovanta.*=false"));
    auto h = OpenQuiz(state, 0);
    if (!h) {
        return;
    }
    const int code = RichestCode(*h);
    std::int64_t stamp = 1000;
    std::size_t rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Another step in between, so that each measured notification is a new one.
        Feed(*h, 10, ContentsStatus::STARTED, ++stamp);
        h->loop.Advance(Jovanta::Platform::FrameLoop::kFrameInterval);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Feed(*h, code, ContentsStatus::STARTED, ++stamp);
        state.ResumeTiming();
        // The frame that rebuilds: old rows destroyed, new rows made, buttons set.
        h->loop.Advance(Jovanta::Platform::FrameLoop::kFrameInterval);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        rows = h->Screen()->ShownRows().size();
    }
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["code"] = code;
    state.SetLabel("code " + std::to_string(code));
}
BENCHMARK(BM_QuizRebuild_RichestStep)
    ->Name("screens/quiz/rebuild_one_notification/richest_step")
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5);

void BM_QuizNextPressToServer(benchmark::State& state) {
    EnsureApplication();
    QLoggingCategory::setFilterRules(QStringLiteral("jovanta.*=false"));
    auto h = OpenQuiz(state, 101);
    if (!h) {
        return;
    }
    const UiElement next = h->Find(QuizStyleCanvasPresenter::kNextButton);
    std::vector<double> micros;
    for (auto _ : state) {
        state.PauseTiming();
        // The guard of the previous press is over and the server's answer to it has come: a
        // press made while another waits for its answer is held back.
        h->loop.Advance(0.6);
        while (h->Screen()->Watch().IsWaiting()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            h->loop.Advance(Jovanta::Platform::FrameLoop::kFrameInterval);
        }
        const std::size_t before = h->server.received.size();
        state.ResumeTiming();
        const auto start = Clock::now();
        next.Press();
        while (h->server.received.size() == before) {
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        }
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    std::sort(micros.begin(), micros.end());
    state.counters["press_to_server_us"] = micros.empty() ? 0.0 : micros[micros.size() / 2];
}
BENCHMARK(BM_QuizNextPressToServer)
    ->Name("screens/quiz/next_press_to_server")
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5);

void BM_QuizNotificationShownWithinFrames(benchmark::State& state) {
    EnsureApplication();
    QLoggingCategory::setFilterRules(QStringLiteral("jovanta.*=false"));
    auto h = OpenQuiz(state, 0);
    if (!h) {
        return;
    }
    // The model raises its flag on the network thread; the frames are those of the real loop.
    std::atomic<bool> arrived{false};
    const Jovanta::Platform::Subscription watch =
        h->model->ContentsInfoFlg().Subscribe([&arrived](bool value) {
            if (value) {
                arrived = true;
            }
        });
    int framesSinceArrival = -1;
    const void* firstRow = nullptr;
    std::vector<int> frames;
    bool shown = false;
    // Registered after the screen's own: it runs after the screen's step in each frame.
    const Jovanta::Platform::Subscription frame = h->loop.OnFrame([&] {
        if (framesSinceArrival < 0 && arrived) {
            framesSinceArrival = 0;
        } else if (framesSinceArrival >= 0) {
            ++framesSinceArrival;
        }
        const auto& rows = h->Screen()->ShownRows();
        const void* row = rows.empty() ? nullptr : rows.front().Item();
        if (framesSinceArrival >= 0 && row != firstRow) {
            frames.push_back(framesSinceArrival);
            shown = true;
        }
        firstRow = row;
    });
    // As in the application: the network thread wakes a resting loop once it has handled what
    // arrived.
    h->network.setIdleHandler([loop = &h->loop] { loop->Wake(); });
    h->loop.Start();
    int progress = 10;
    for (auto _ : state) {
        arrived = false;
        framesSinceArrival = -1;
        shown = false;
        progress = progress == 10 ? 15 : 10;
        DataType::RecieveContentsInfo info;
        info.contents = *h->world.contents;
        info.contents.progress = progress;
        info.contents.status = ContentsStatus::STARTED;
        h->server.Broadcast(info);
        while (!shown) {
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents,
                                            5);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    h->loop.Stop();
    h->network.setIdleHandler({});
    std::sort(frames.begin(), frames.end());
    // Counted from 1, the first frame that runs after the arrival: 1 is "in the next frame".
    state.counters["shown_in_frame"] =
        frames.empty() ? -1.0 : static_cast<double>(frames[frames.size() / 2] + 1);
    state.counters["shown_in_frame_max"] =
        frames.empty() ? -1.0 : static_cast<double>(frames.back() + 1);
}
BENCHMARK(BM_QuizNotificationShownWithinFrames)
    ->Name("screens/quiz/notification_to_shown_frame")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30)
    ->Repetitions(3);

} // namespace

BENCHMARK_MAIN();
