// The guest list of 300 guests with photos, on the real templates with a loopback server: opening
// it to its first frame, re-sorting it, decoding its photos once, and the memory the decoded
// photos take. The photos are already fetched (Base64 in the party list, as the connection hands
// them on); the controller list is the model's (no HTTP refresh).

#include "jovanta/screens/overlays/GuestListCanvasPresenter.h"
#include "support/ScreensHarness.h"

#include <benchmark/benchmark.h>
#include <QBuffer>
#include <QPainter>
#include <QRandomGenerator>

namespace {

using namespace JovantaTest;
using Jovanta::Presenter::GuestListCanvasPresenter;

constexpr int kGuests = 300;
constexpr int kWithController = 280;

// A registration photo: 480 × 640 JPEG with some grain, about the size a phone camera's picture
// has once the registration cut it down.
std::string Photo(int seed) {
    QImage image(480, 640, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 480, 640);
    gradient.setColorAt(0, QColor::fromHsv(seed * 37 % 360, 90, 220));
    gradient.setColorAt(1, QColor::fromHsv(seed * 53 % 360, 160, 90));
    painter.fillRect(image.rect(), gradient);
    painter.setBrush(QColor::fromHsv(seed * 11 % 360, 120, 200));
    painter.drawEllipse(140, 120, 200, 240);
    painter.drawRoundedRect(60, 400, 360, 260, 120, 120);
    painter.end();
    QRandomGenerator random(static_cast<quint32>(seed));
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int grain = static_cast<int>(random.bounded(17U)) - 8;
            const QRgb p = line[x];
            line[x] =
                qRgb(std::clamp(qRed(p) + grain, 0, 255), std::clamp(qGreen(p) + grain, 0, 255),
                     std::clamp(qBlue(p) + grain, 0, 255));
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 80);
    return bytes.toBase64().toStdString();
}

DataType::RecievePartyInfo Party(bool photos) {
    static const std::vector<std::string> pictures = [] {
        std::vector<std::string> all;
        for (int i = 0; i < kGuests; ++i) {
            all.push_back(Photo(i + 1));
        }
        return all;
    }();
    auto info = ScreensHarness::PartyInfo();
    auto& guests = (*info.parties)[0].guests;
    guests.clear();
    static const char* const kKana[] = {"あ", "い", "う", "え", "お", "か", "き", "く", "け", "こ"};
    for (int i = 0; i < kGuests; ++i) {
        DataType::Guest guest;
        guest.guestId = i + 1;
        guest.kana = std::string(kKana[(i * 7) % 10]) + kKana[(i * 3) % 10] + " " + kKana[i % 10] +
                     std::to_string(i);
        guest.controllerId = i < kWithController ? i + 1 : 0;
        guest.category = static_cast<Enum::GuestCategory>(i % 6);
        guest.gender = static_cast<Enum::Gender>(i % 2);
        guest.picture = photos ? pictures[static_cast<std::size_t>(i)] : std::string();
        guests.push_back(std::move(guest));
    }
    return info;
}

/// The main menu with the big party, ready to open the guest list.
class GuestListBench {
public:
    /// False, with the run marked as failed, when the main menu did not open.
    bool Prepare(benchmark::State& state) {
        if (!PrepareMenu()) {
            state.SkipWithError("the main menu did not open");
            return false;
        }
        return true;
    }

    /// Opens the list and runs frames until its table is built: the first frame that shows it.
    GuestListCanvasPresenter* Open() {
        h.model->sendedApi = true;
        h.manager->SwitchState(ViewTitle::GuestList);
        auto* list = dynamic_cast<GuestListCanvasPresenter*>(h.manager->Views().back());
        while (list != nullptr && !list->Built()) {
            h.loop.Advance(Jovanta::Platform::FrameLoop::kFrameInterval);
        }
        return list;
    }
    /// Frames until every row object is made.
    void CompleteRows(GuestListCanvasPresenter* list) {
        while (!list->RowsComplete()) {
            h.loop.Advance(Jovanta::Platform::FrameLoop::kFrameInterval);
        }
    }
    void WaitForPhotos(GuestListCanvasPresenter* list) {
        h.FramesUntil([list] { return !list->PhotosPending(); });
    }
    /// Opens the list and runs frames until every row is made and every photo decoded.
    GuestListCanvasPresenter* OpenWhole() {
        auto* list = Open();
        CompleteRows(list);
        WaitForPhotos(list);
        return list;
    }
    /// Opens and closes the whole list once, so that the photos are decoded before the runs.
    void Warm() { Close(OpenWhole()); }
    void Close(GuestListCanvasPresenter* list) {
        h.manager->SelectViewDelete(list);
        Pump();
    }
    /// Forgets the decoded photos: a list of the party without photos keeps none.
    void ForgetPhotos() {
        h.model->HandlePartyInfo(Party(false));
        auto* list = Open();
        CompleteRows(list);
        Close(list);
        h.model->HandlePartyInfo(Party(true));
    }
    /// Each run opens the list and `measure`s it, timed, then closes it, untimed.
    template <class Measure> void TimeOpenings(benchmark::State& state, Measure measure) {
        for (auto _ : state) {
            auto* list = Open();
            measure(list);
            state.PauseTiming();
            Close(list);
            state.ResumeTiming();
        }
    }

    ScreensHarness h;

private:
    bool PrepareMenu() {
        if (!h.OpenMainMenuByAutoLogin() || !h.SendPartyData()) {
            return false;
        }
        h.model->HandlePartyInfo(Party(true));
        DataType::GetControllersResponse response;
        response.result = Enum::ApiResult::SUCCESS;
        for (int i = 0; i < kWithController; ++i) {
            DataType::Controller controller;
            controller.controllerId = i + 1;
            controller.partyId = kPartyId;
            controller.guestId = i + 1;
            controller.button =
                i % 5 == 4 ? Enum::Button::NEUTRAL : static_cast<Enum::Button>(i % 4);
            response.controllers.push_back(controller);
        }
        h.model->HandleControllersResponse(response);
        return h.FramesUntil(
            [this] { return h.Base().Find("UI/NameListButton").IsInteractable(); });
    }
};

void BM_GuestList300FirstFrame(benchmark::State& state) {
    GuestListBench bench;
    if (!bench.Prepare(state)) {
        return;
    }
    // The photos were decoded when the list was first opened.
    bench.Warm();
    bench.TimeOpenings(state, [](GuestListCanvasPresenter* list) {
        benchmark::DoNotOptimize(list->RowObjects().size());
    });
}
BENCHMARK(BM_GuestList300FirstFrame)
    ->Name("screens/guest_list_300/first_frame")
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5);

// Every row object made: the first frame and the frames after it that make the rest.
void BM_GuestList300AllRows(benchmark::State& state) {
    GuestListBench bench;
    if (!bench.Prepare(state)) {
        return;
    }
    bench.Warm();
    bench.TimeOpenings(state,
                       [&bench](GuestListCanvasPresenter* list) { bench.CompleteRows(list); });
}
BENCHMARK(BM_GuestList300AllRows)
    ->Name("screens/guest_list_300/all_rows")
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5);

void BM_GuestList300FirstFrameRendered(benchmark::State& state) {
    GuestListBench bench;
    if (!bench.Prepare(state)) {
        return;
    }
    bench.Warm();
    bench.h.window->grabWindow();
    bench.TimeOpenings(state, [&bench](GuestListCanvasPresenter*) {
        // Layout, scene graph and the software renderer's picture of the window.
        benchmark::DoNotOptimize(bench.h.window->grabWindow());
    });
}
BENCHMARK(BM_GuestList300FirstFrameRendered)
    ->Name("screens/guest_list_300/first_frame_rendered")
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5);

void BM_GuestList300Resort(benchmark::State& state) {
    GuestListBench bench;
    if (!bench.Prepare(state)) {
        return;
    }
    auto* list = bench.OpenWhole();
    // Every row selected, so each re-sort also highlights all of them again.
    list->SelectAllGuests();
    for (auto _ : state) {
        list->ChangeSortType();
    }
    state.counters["photo_bytes"] =
        static_cast<double>(GuestListCanvasPresenter::PhotoMemoryBytes());
}
BENCHMARK(BM_GuestList300Resort)
    ->Name("screens/guest_list_300/resort")
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5);

void BM_GuestList300ResortRendered(benchmark::State& state) {
    GuestListBench bench;
    if (!bench.Prepare(state)) {
        return;
    }
    auto* list = bench.OpenWhole();
    list->SelectAllGuests();
    bench.h.window->grabWindow();
    for (auto _ : state) {
        list->ChangeSortType();
        benchmark::DoNotOptimize(bench.h.window->grabWindow());
    }
}
BENCHMARK(BM_GuestList300ResortRendered)
    ->Name("screens/guest_list_300/resort_rendered")
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5);

// All 300 photos decoded from their Base64 text, once; on the pool's threads, so the CPU of the
// whole process counts.
void BM_GuestList300PhotoDecode(benchmark::State& state) {
    GuestListBench bench;
    if (!bench.Prepare(state)) {
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        bench.ForgetPhotos();
        state.ResumeTiming();
        auto* list = bench.OpenWhole();
        state.PauseTiming();
        bench.Close(list);
        state.ResumeTiming();
    }
    state.counters["photo_bytes"] =
        static_cast<double>(GuestListCanvasPresenter::PhotoMemoryBytes());
}
BENCHMARK(BM_GuestList300PhotoDecode)
    ->Name("screens/guest_list_300/photo_decode")
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->Iterations(3)
    ->Repetitions(3);

} // namespace

int main(int argc, char** argv) {
    // The software renderer, so that the window can be drawn on a machine without a GPU.
    qputenv("QT_QUICK_BACKEND", "software");
    EnsureApplication();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
