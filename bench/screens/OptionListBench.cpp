// The option list of 300 and of 10,000 guests in ranking mode on the real templates: from the data
// in the model to the list's first frame (the list makes the rows in view only), and one re-sort by
// the order button; both also with the software renderer's picture of the window.

#include "jovanta/screens/overlays/OptionListCanvasPresenter.h"
#include "jovanta/scripts/OptionModalInfo.h"
#include "support/ScreensHarness.h"

#include <benchmark/benchmark.h>

namespace {

using namespace JovantaTest;
using Jovanta::Presenter::OptionListCanvasPresenter;
using Jovanta::Utility::OptionModalInfo;
using Jovanta::Utility::Enum::OptionMenuType;

/// Logged in (an overlay only runs its frames while the connection lives), then a party of
/// `count` guests with controllers, a third of them ranked and a third with points only.
bool FeedModel(ScreensHarness& h, int count) {
    if (!h.OpenMainMenuByAutoLogin()) {
        return false;
    }
    DataType::RecievePartyInfo info = ScreensHarness::PartyInfo();
    auto& guests = (*info.parties)[0].guests;
    guests.clear();
    DataType::GetControllersResponse controllers;
    controllers.result = Enum::ApiResult::SUCCESS;
    DataType::RecieveRankingAllInfo ranking;
    ranking.ranking.partyId = kPartyId;
    for (int id = 1; id <= count; ++id) {
        DataType::Guest guest;
        guest.guestId = id;
        guest.kana = "ゲスト" + std::to_string((id * 7919) % count);
        guest.controllerId = id;
        guest.category = static_cast<Enum::GuestCategory>(id % 5);
        guests.push_back(guest);
        DataType::Controller controller;
        controller.controllerId = id;
        controller.partyId = kPartyId;
        controller.guestId = id;
        controller.button = static_cast<Enum::Button>(id % 4);
        controllers.controllers.push_back(controller);
        const int point = (id * 37) % 100;
        if (id % 3 == 0) {
            ranking.ranking.display.push_back(
                {.rank = id / 3, .guestId = id, .point = point, .time = id * 0.01F});
        }
        if (id % 3 != 2) {
            ranking.ranking.total.push_back({.guestId = id, .point = point, .time = id * 0.01F});
        }
    }
    h.model->HandlePartyInfo(info);
    h.model->HandleControllersResponse(controllers);
    h.model->HandleRankingAllInfo(ranking);
    // The list's controller refresh answers at once, so only the list's own work is measured.
    h.model->sendedApi = true;
    return h.model->GetGuests().size() == static_cast<std::size_t>(count);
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

bool Opened(const OptionListCanvasPresenter* list, int guests) {
    return list != nullptr && list->IsOpen() && list->Rows()->Count() == guests;
}

void BM_OptionListOpenRanking(benchmark::State& state, int guests) {
    EnsureApplication();
    ScreensHarness h;
    if (!FeedModel(h, guests)) {
        state.SkipWithError("no party");
        return;
    }
    for (auto _ : state) {
        if (!Opened(Open(h), guests)) {
            state.SkipWithError("the list did not show its rows in its first frame");
            return;
        }
        state.PauseTiming();
        Close(h);
        state.ResumeTiming();
    }
}

void BM_OptionListOpenRankingRendered(benchmark::State& state, int guests) {
    EnsureApplication();
    ScreensHarness h;
    if (!FeedModel(h, guests)) {
        state.SkipWithError("no party");
        return;
    }
    h.window->grabWindow();
    for (auto _ : state) {
        if (!Opened(Open(h), guests)) {
            state.SkipWithError("the list did not show its rows in its first frame");
            return;
        }
        // Layout, scene graph and the software renderer's picture of the window.
        benchmark::DoNotOptimize(h.window->grabWindow());
        state.PauseTiming();
        Close(h);
        state.ResumeTiming();
    }
}

void BM_OptionListResort(benchmark::State& state, int guests, bool rendered) {
    EnsureApplication();
    ScreensHarness h;
    if (!FeedModel(h, guests)) {
        state.SkipWithError("no party");
        return;
    }
    OptionListCanvasPresenter* list = Open(h);
    if (!Opened(list, guests)) {
        state.SkipWithError("the list did not open");
        return;
    }
    const UiElement order = list->Root().Find("ModalPanel/Panel/OrderButton");
    h.window->grabWindow();
    for (auto _ : state) {
        order.Press();
        h.loop.Advance(Jovanta::Platform::FrameLoop::kFrameInterval);
        if (rendered) {
            benchmark::DoNotOptimize(h.window->grabWindow());
        }
    }
}

void Register(int guests) {
    const std::string name = "screens/option_list_" + std::to_string(guests) + "_ranking/";
    benchmark::RegisterBenchmark((name + "first_frame").c_str(), BM_OptionListOpenRanking, guests)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(10);
    benchmark::RegisterBenchmark((name + "first_frame_rendered").c_str(),
                                 BM_OptionListOpenRankingRendered, guests)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(10);
    benchmark::RegisterBenchmark((name + "resort").c_str(), BM_OptionListResort, guests, false)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((name + "resort_rendered").c_str(), BM_OptionListResort, guests,
                                 true)
        ->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char** argv) {
    // The software renderer, so that the window is drawn the same on a machine without a GPU.
    qputenv("QT_QUICK_BACKEND", "software");
    EnsureApplication();
    Register(300);
    Register(10000);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
