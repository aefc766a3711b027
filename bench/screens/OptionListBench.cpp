// The option list of 300 guests in ranking mode on the real templates: from the data in the model
// to the list's first frame (the rows a screen holds), to every row made (a batch per frame), and
// one re-sort by the order button; the first frame and the re-sort also with the software
// renderer's picture of the window.

#include "jovanta/screens/overlays/OptionListCanvasPresenter.h"
#include "jovanta/scripts/OptionModalInfo.h"
#include "support/ScreensHarness.h"

#include <benchmark/benchmark.h>

namespace {

using namespace JovantaTest;
using Jovanta::Presenter::OptionListCanvasPresenter;
using Jovanta::Utility::OptionModalInfo;
using Jovanta::Utility::Enum::OptionMenuType;

// The modulus that spreads the guest names, the count FeedModel checks and the row count a filled
// list must reach all use this number, so the data and the checks change together.
constexpr int kGuests = 300;

/// Logged in (an overlay only runs its frames while the connection lives), then a party of 300
/// guests with controllers, a third of them ranked and a third with points only.
bool FeedModel(ScreensHarness& h) {
    if (!h.OpenMainMenuByAutoLogin()) {
        return false;
    }
    DataType::RecievePartyInfo info = ScreensHarness::PartyInfo();
    // Only the guests of the first party are replaced; the harness's party info must therefore
    // hold at least one party.
    auto& guests = (*info.parties)[0].guests;
    guests.clear();
    DataType::GetControllersResponse controllers;
    controllers.result = Enum::ApiResult::SUCCESS;
    DataType::RecieveRankingAllInfo ranking;
    ranking.ranking.partyId = kPartyId;
    for (int id = 1; id <= kGuests; ++id) {
        DataType::Guest guest;
        guest.guestId = id;
        // 7919 leaves 119 when divided by 300 and shares no factor with it, so the 300 names are
        // all different and out of id order: ids 1, 2 and 3 get the numbers 119, 238 and 57.
        guest.kana = "ゲスト" + std::to_string((id * 7919) % kGuests);
        guest.controllerId = id;
        guest.category = static_cast<Enum::GuestCategory>(id % 5);
        guests.push_back(guest);
        DataType::Controller controller;
        controller.controllerId = id;
        controller.partyId = kPartyId;
        controller.guestId = id;
        controller.button = static_cast<Enum::Button>(id % 4);
        controllers.controllers.push_back(controller);
        // Points run from 0 to 99 and repeat every 100 ids, so ids 3 and 103 both have 11. Sorting
        // by points therefore meets ties across the whole party.
        const int point = (id * 37) % 100;
        // Ids divisible by 3 get ranks 1 to 100 without gaps. The ranks do not follow the points:
        // guest 3 is first with 11 points, guest 6 second with 22.
        if (id % 3 == 0) {
            ranking.ranking.display.push_back(
                {.rank = id / 3, .guestId = id, .point = point, .time = id * 0.01F});
        }
        // The total takes the ranked guests as well as those with points only, 200 in all. Ids
        // that leave 2 when divided by 3, such as 2 and 5, appear in neither list.
        if (id % 3 != 2) {
            ranking.ranking.total.push_back({.guestId = id, .point = point, .time = id * 0.01F});
        }
    }
    h.model->HandlePartyInfo(info);
    h.model->HandleControllersResponse(controllers);
    h.model->HandleRankingAllInfo(ranking);
    // The list's controller refresh answers at once, so only the list's own work is measured.
    h.model->sendedApi = true;
    // Confirms that the model took over the whole party; on false the benchmarks skip with an
    // error instead of timing a smaller list.
    return h.model->GetGuests().size() == kGuests;
}

// The option list if it is the last view, otherwise null: the cast fails for a view of another
// type, and the empty check keeps back() from being called on no views.
OptionListCanvasPresenter* List(const ScreensHarness& h) {
    const auto& views = h.manager->Views();
    return views.empty() ? nullptr : dynamic_cast<OptionListCanvasPresenter*>(views.back());
}

// Switches to the list and runs exactly one frame, so the caller sees the state after the first
// frame, with further rows possibly still to come. Null when the list is not the last view
// afterwards.
OptionListCanvasPresenter* Open(ScreensHarness& h) {
    h.manager->SwitchState(ViewTitle::OptionList,
                           OptionModalInfo{OptionMenuType::LIST_RANKING, {}});
    h.loop.Advance(Jovanta::Platform::FrameLoop::kFrameInterval);
    return List(h);
}

// Finds the list through List(), so it has to run while the list is still the last view.
void Close(ScreensHarness& h) {
    h.manager->SelectViewDelete(List(h));
    Pump();
}

void BM_OptionListOpen300Ranking(benchmark::State& state) {
    EnsureApplication();
    ScreensHarness h;
    if (!FeedModel(h)) {
        state.SkipWithError("no party");
        return;
    }
    for (auto _ : state) {
        const OptionListCanvasPresenter* list = Open(h);
        // The exact row count guards the meaning of the figure: a list that made more or fewer
        // rows in its first frame would time different work, so the run fails.
        if (list == nullptr || list->ShownRows().size() != OptionListCanvasPresenter::kFirstRows) {
            state.SkipWithError("the list did not show its first rows in its first frame");
            return;
        }
        // Closing is needed before the next opening but is not part of the figure, so the clock
        // stands still for it.
        state.PauseTiming();
        Close(h);
        state.ResumeTiming();
    }
}
// The fixed count means ten openings per run on one fed model, rather than a count the library
// picks from the elapsed time.
BENCHMARK(BM_OptionListOpen300Ranking)
    ->Name("screens/option_list_300_ranking/first_frame")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

void BM_OptionListOpen300RankingRendered(benchmark::State& state) {
    EnsureApplication();
    ScreensHarness h;
    if (!FeedModel(h)) {
        state.SkipWithError("no party");
        return;
    }
    // A picture taken before the loop keeps the one-off cost of the first drawing out of the timed
    // iterations.
    h.window->grabWindow();
    for (auto _ : state) {
        Open(h);
        // Layout, scene graph and the software renderer's picture of the window.
        benchmark::DoNotOptimize(h.window->grabWindow());
        state.PauseTiming();
        Close(h);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OptionListOpen300RankingRendered)
    ->Name("screens/option_list_300_ranking/first_frame_rendered")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

void BM_OptionListOpen300RankingEveryRow(benchmark::State& state) {
    EnsureApplication();
    ScreensHarness h;
    if (!FeedModel(h)) {
        state.SkipWithError("no party");
        return;
    }
    for (auto _ : state) {
        const OptionListCanvasPresenter* list = Open(h);
        // Open() has already run the first frame; these are the frames after it, all timed, until
        // the list reports itself filled.
        while (list != nullptr && !list->IsFilled()) {
            h.loop.Advance(Jovanta::Platform::FrameLoop::kFrameInterval);
        }
        if (list == nullptr || list->ShownRows().size() != kGuests) {
            state.SkipWithError("the list did not show every guest");
            return;
        }
        state.PauseTiming();
        Close(h);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OptionListOpen300RankingEveryRow)
    ->Name("screens/option_list_300_ranking/all_rows")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

void BM_OptionListResort300(benchmark::State& state) {
    EnsureApplication();
    ScreensHarness h;
    if (!FeedModel(h)) {
        state.SkipWithError("no party");
        return;
    }
    // Opening and filling happen once, before the loop, so no rows are still being added while the
    // re-sorts are timed.
    OptionListCanvasPresenter* list = Open(h);
    while (list != nullptr && !list->IsFilled()) {
        h.loop.Advance(Jovanta::Platform::FrameLoop::kFrameInterval);
    }
    if (list == nullptr || list->ShownRows().size() != kGuests) {
        state.SkipWithError("the list did not open");
        return;
    }
    // Looked up once, outside the timing; the list stays open for the whole run, so the same
    // button serves each press.
    const UiElement order = list->Root().Find("ModalPanel/Panel/OrderButton");
    for (auto _ : state) {
        order.Press();
        // The frame belongs to the measured time, so work that a press leaves for the next frame
        // is counted too.
        h.loop.Advance(Jovanta::Platform::FrameLoop::kFrameInterval);
    }
}
// Without a fixed count the library may call the function several times with growing iteration
// counts, and each call feeds a new model and fills a new list, untimed.
BENCHMARK(BM_OptionListResort300)
    ->Name("screens/option_list_300_ranking/resort")
    ->Unit(benchmark::kMillisecond);

void BM_OptionListResort300Rendered(benchmark::State& state) {
    EnsureApplication();
    ScreensHarness h;
    if (!FeedModel(h)) {
        state.SkipWithError("no party");
        return;
    }
    OptionListCanvasPresenter* list = Open(h);
    while (list != nullptr && !list->IsFilled()) {
        h.loop.Advance(Jovanta::Platform::FrameLoop::kFrameInterval);
    }
    if (list == nullptr) {
        state.SkipWithError("the list did not open");
        return;
    }
    const UiElement order = list->Root().Find("ModalPanel/Panel/OrderButton");
    h.window->grabWindow();
    for (auto _ : state) {
        order.Press();
        h.loop.Advance(Jovanta::Platform::FrameLoop::kFrameInterval);
        // The picture is taken after the frame, so it shows the list as that frame left it;
        // drawing is timed together with the re-sort.
        benchmark::DoNotOptimize(h.window->grabWindow());
    }
}
BENCHMARK(BM_OptionListResort300Rendered)
    ->Name("screens/option_list_300_ranking/resort_rendered")
    ->Unit(benchmark::kMillisecond);

} // namespace

// The library's main function does not create a Qt application, which is why each benchmark calls
// EnsureApplication() before it builds its harness.
BENCHMARK_MAIN();
