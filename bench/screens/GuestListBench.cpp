// The guest list of 300 and of 10,000 guests with photos, on the real templates with a loopback
// server: opening it to its first frame, re-sorting it, decoding the photos near the view, and at
// 10,000 scrolling the whole list frame by frame (the longest frame and the memory the list adds).
// The photos are already fetched (Base64 in the party list, as the connection hands them on); the
// controller list is the model's (no HTTP refresh).

#include "internal/GuestPhotoCache.h"
#include "jovanta/screens/overlays/GuestListCanvasPresenter.h"
#include "support/ScreensHarness.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <fstream>
#include <malloc.h>
#include <QBuffer>
#include <QPainter>
#include <QQuickItem>
#include <QRandomGenerator>
#include <unistd.h>

namespace {

using namespace JovantaTest;
using Jovanta::Presenter::GuestListCanvasPresenter;

// A registration photo: a JPEG with some grain, 480 × 640 (about the size a phone camera's picture
// has once the registration cut it down) or, for the large party, 240 × 320.
std::string Photo(int seed, int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, width, height);
    gradient.setColorAt(0, QColor::fromHsv(seed * 37 % 360, 90, 220));
    gradient.setColorAt(1, QColor::fromHsv(seed * 53 % 360, 160, 90));
    painter.fillRect(image.rect(), gradient);
    painter.setBrush(QColor::fromHsv(seed * 11 % 360, 120, 200));
    painter.scale(width / 480.0, height / 640.0);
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

/// `guests` guests, all but one in fifteen with a controller. At 10,000 the 300 photos repeat,
/// each made a picture of its own by bytes after its end, which decoders ignore.
DataType::RecievePartyInfo Party(int guests, bool photos) {
    static const std::vector<std::string> large = [] {
        std::vector<std::string> all;
        for (int i = 0; i < 300; ++i) {
            all.push_back(Photo(i + 1, 480, 640));
        }
        return all;
    }();
    static const std::vector<QByteArray> small = [] {
        std::vector<QByteArray> all;
        for (int i = 0; i < 300; ++i) {
            all.push_back(
                QByteArray::fromBase64(QByteArray::fromStdString(Photo(i + 1, 240, 320))));
        }
        return all;
    }();
    auto info = ScreensHarness::PartyInfo();
    auto& party = (*info.parties)[0].guests;
    party.clear();
    party.reserve(static_cast<std::size_t>(guests));
    static const char* const kKana[] = {"あ", "い", "う", "え", "お", "か", "き", "く", "け", "こ"};
    for (int i = 0; i < guests; ++i) {
        DataType::Guest guest;
        guest.guestId = i + 1;
        guest.kana = std::string(kKana[(i * 7) % 10]) + kKana[(i * 3) % 10] + " " + kKana[i % 10] +
                     std::to_string(i);
        guest.controllerId = i % 15 != 14 ? i + 1 : 0;
        guest.category = static_cast<Enum::GuestCategory>(i % 6);
        guest.gender = static_cast<Enum::Gender>(i % 2);
        if (photos) {
            guest.picture = guests <= 300
                                ? large[static_cast<std::size_t>(i)]
                                : (small[static_cast<std::size_t>(i % 300)] + QByteArray::number(i))
                                      .toBase64()
                                      .toStdString();
        }
        party.push_back(std::move(guest));
    }
    return info;
}

/// The resident memory of this process in bytes.
double ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    double pages = 0;
    double resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<double>(sysconf(_SC_PAGESIZE));
}

/// The main menu with the big party, ready to open the guest list.
class GuestListBench {
public:
    explicit GuestListBench(int guests) : m_guests(guests) {}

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
    void WaitForPhotos(GuestListCanvasPresenter* list) {
        h.FramesUntil([list] { return !list->PhotosPending(); });
    }
    /// Opens the list and runs frames until the photos near the view are decoded.
    GuestListCanvasPresenter* OpenWhole() {
        auto* list = Open();
        h.Frame();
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
        h.model->HandlePartyInfo(Party(m_guests, false));
        auto* list = Open();
        // More pictures named than the cache keeps: the photos decoded before are forgotten.
        for (int round = 0; round < 2; ++round) {
            for (std::size_t i = 0; i < Jovanta::Presenter::Internal::GuestPhotoCache::kKept; ++i) {
                Jovanta::Presenter::Internal::GuestPhotoCache::Shared().Get(
                    std::to_string(round) + "-" + std::to_string(i));
            }
        }
        Close(list);
        h.model->HandlePartyInfo(Party(m_guests, true));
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
        h.model->HandlePartyInfo(Party(m_guests, true));
        DataType::GetControllersResponse response;
        response.result = Enum::ApiResult::SUCCESS;
        for (int i = 0; i < m_guests; ++i) {
            if (i % 15 == 14) {
                continue;
            }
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

    int m_guests;
};

void BM_GuestListFirstFrame(benchmark::State& state, int guests) {
    GuestListBench bench(guests);
    if (!bench.Prepare(state)) {
        return;
    }
    // The photos were decoded when the list was first opened.
    bench.Warm();
    bench.TimeOpenings(state, [](GuestListCanvasPresenter* list) {
        benchmark::DoNotOptimize(list->Rows()->Count());
    });
}

void BM_GuestListFirstFrameRendered(benchmark::State& state, int guests) {
    GuestListBench bench(guests);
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

void BM_GuestListResort(benchmark::State& state, int guests, bool rendered) {
    GuestListBench bench(guests);
    if (!bench.Prepare(state)) {
        return;
    }
    auto* list = bench.OpenWhole();
    // Every row selected, so each re-sort also shows all of them highlighted.
    list->SelectAllGuests();
    bench.h.window->grabWindow();
    for (auto _ : state) {
        list->ChangeSortType();
        if (rendered) {
            benchmark::DoNotOptimize(bench.h.window->grabWindow());
        }
    }
    state.counters["photo_bytes"] =
        static_cast<double>(GuestListCanvasPresenter::PhotoMemoryBytes());
}

// The photos of the rows near the view decoded from their Base64 text; on the pool's threads, so
// the CPU of the whole process counts.
void BM_GuestListPhotoDecode(benchmark::State& state, int guests) {
    GuestListBench bench(guests);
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

// The whole list scrolled from top to bottom, three rows a frame (a quick flick), each frame
// advanced and drawn by the software renderer: the time is the whole scroll, the counters the
// longest frame and the memory the open list added at its most.
void BM_GuestListScrollWhole(benchmark::State& state, int guests) {
    GuestListBench bench(guests);
    if (!bench.Prepare(state)) {
        return;
    }
    bench.h.window->grabWindow();
    Pump();
    malloc_trim(0);
    const double before = ResidentBytes();
    double longest = 0;
    double most = 0;
    std::vector<double> frames;
    for (auto _ : state) {
        auto* list = bench.Open();
        QQuickItem* view = list->RowElement(0).Item()->parentItem()->parentItem();
        const double end = view->property("contentHeight").toDouble() - view->height();
        for (double y = 0; y <= end + 300; y += 300) {
            const auto start = std::chrono::steady_clock::now();
            view->setProperty("contentY", std::min(y, end));
            // A frame as the application runs it: its events (rows let go among them) first.
            bench.h.Frame();
            benchmark::DoNotOptimize(bench.h.window->grabWindow());
            const std::chrono::duration<double, std::milli> frame =
                std::chrono::steady_clock::now() - start;
            longest = std::max(longest, frame.count());
            frames.push_back(frame.count());
            if (frames.size() % 100 == 0) {
                malloc_trim(0);
                most = std::max(most, ResidentBytes() - before);
            }
        }
        state.PauseTiming();
        bench.Close(list);
        state.ResumeTiming();
    }
    state.counters["longest_frame_ms"] = longest;
    std::sort(frames.begin(), frames.end());
    state.counters["p99_frame_ms"] = frames.empty() ? 0 : frames[frames.size() * 99 / 100];
    state.counters["frames_over_16_7ms"] = static_cast<double>(
        frames.end() - std::upper_bound(frames.begin(), frames.end(), 1000.0 / 60));
    state.counters["memory_added_mib"] = most / (1024.0 * 1024.0);
}

void Register(int guests) {
    const std::string name = "screens/guest_list_" + std::to_string(guests) + "/";
    benchmark::RegisterBenchmark((name + "first_frame").c_str(), BM_GuestListFirstFrame, guests)
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(5);
    benchmark::RegisterBenchmark((name + "first_frame_rendered").c_str(),
                                 BM_GuestListFirstFrameRendered, guests)
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(5);
    benchmark::RegisterBenchmark((name + "resort").c_str(), BM_GuestListResort, guests, false)
        ->Unit(benchmark::kMicrosecond)
        ->Repetitions(5);
    benchmark::RegisterBenchmark((name + "resort_rendered").c_str(), BM_GuestListResort, guests,
                                 true)
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(5);
    benchmark::RegisterBenchmark((name + "photo_decode").c_str(), BM_GuestListPhotoDecode, guests)
        ->Unit(benchmark::kMillisecond)
        ->MeasureProcessCPUTime()
        ->Iterations(3)
        ->Repetitions(3);
}

} // namespace

int main(int argc, char** argv) {
    // The software renderer, so that the window can be drawn on a machine without a GPU.
    qputenv("QT_QUICK_BACKEND", "software");
    EnsureApplication();
    Register(300);
    Register(10000);
    benchmark::RegisterBenchmark("screens/guest_list_10000/scroll_whole_list",
                                 BM_GuestListScrollWhole, 10000)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
