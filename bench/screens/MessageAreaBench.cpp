// How many steps of the demo party show more lines than the message area holds at the reference
// resolution (1200 × 1920), so that the moderator has to scroll to read them: every step of every
// content the party runs, in the stand-in's order, each page of its lines laid out by the real
// row templates in the real screen template. A step needs scrolling when one of its pages does.
// Steps that keep the previous step's lines have none of their own and are not counted.

#include "jovanta/platform/ui/UiTemplates.h"
#include "jovanta/preview/RecordFetch.h"
#include "jovanta/preview/ScriptPreview.h"
#include "jovanta/screens/content/ContentCanvasPresenter.h"
#include "jovanta/screens/content/RowFactory.h"
#include "jovanta/shell/GameViewManager.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QQmlEngine>
#include <QQuickItem>

namespace {

using Jovanta::Platform::UiElement;
using Jovanta::Platform::UiTemplates;
using Jovanta::Presenter::ContentCanvasPresenter;
using Jovanta::Presenter::RowFactory;
using Jovanta::ScreenTransition::GameViewManager;
using Jovanta::ScreenTransition::ViewTitle;
using Jovanta::Server::Enum::ContentsType;
using Kind = RowFactory::Kind;

/// A content's screen and the line kinds its presenter gives rows.
struct ContentScreen {
    ViewTitle canvas;
    std::vector<Kind> kinds;
};

const std::vector<Kind> kQuizKinds{Kind::AUTO_READING, Kind::MODERATOR_READING, Kind::INSTRUCTION};

const std::map<ContentsType, ContentScreen>& Screens() {
    static const std::map<ContentsType, ContentScreen> screens{
        {ContentsType::QUIZ, {ViewTitle::Quiz, kQuizKinds}},
        {ContentsType::GROUP_QUIZ, {ViewTitle::GroupQuiz, kQuizKinds}},
        {ContentsType::TEAM_QUIZ, {ViewTitle::TeamQuiz, kQuizKinds}},
        {ContentsType::COUNT_SHOW, {ViewTitle::CountShow, RowFactory::kAllKinds}},
        {ContentsType::BINGO, {ViewTitle::Bingo, RowFactory::kAllKinds}},
        {ContentsType::CONTROLLER_CHECK, {ViewTitle::ControllerCheck, RowFactory::kAllKinds}},
        {ContentsType::PARADE,
         {ViewTitle::Parade,
          {Kind::AUTO_READING, Kind::MODERATOR_READING, Kind::INSTRUCTION, Kind::SPACE}}},
    };
    return screens;
}

struct Fit {
    int steps = 0;
    std::vector<std::string> scrolled;
};

/// Whether the rows of one page are taller than the message area's viewport.
bool PageOverflows(UiTemplates& templates, const UiElement& canvas, const ContentScreen& screen,
                   const std::vector<const Jovanta::Preview::PartyScript::Line*>& lines) {
    const UiElement content = canvas.Find(ContentCanvasPresenter::kContentPath);
    RowFactory rows(templates, screen.kinds);
    rows.SetContent(content);
    for (const auto* line : lines) {
        if (line->kind == Kind::SPACE) {
            rows.CreateRow(Jovanta::Utility::ContentsMessage(line->kind));
        } else {
            rows.CreateRow(Jovanta::Utility::ContentsMessage(line->kind, line->timing, line->text));
        }
    }
    content.Item()->ensurePolished();
    const QQuickItem* viewport = content.Item()->parentItem()->parentItem();
    const bool overflows = content.Item()->height() > viewport->height() + 0.5;
    rows.DestroyAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return overflows;
}

Fit MeasureDemoParty() {
    const auto records =
        Jovanta::Preview::RecordFetch::FromFixture(QStringLiteral(JOVANTA_DEMO_FIXTURE), 1);
    Fit fit;
    if (!std::holds_alternative<Jovanta::Preview::PartyRecords>(records)) {
        return fit;
    }
    const auto script =
        Jovanta::Preview::ScriptPreview::Build(std::get<Jovanta::Preview::PartyRecords>(records));
    QQmlEngine engine;
    UiTemplates templates(engine);
    QQuickItem stage;
    stage.setSize({1200, 1920});
    for (const auto& content : script.contents) {
        const auto screen = Screens().find(content.type);
        if (screen == Screens().end()) {
            continue;
        }
        UiElement canvas = templates.Instantiate(
            GameViewManager::TemplatePath(screen->second.canvas), UiElement(&stage));
        for (const auto& step : content.steps) {
            if (step.keepsDisplay) {
                continue;
            }
            ++fit.steps;
            std::map<int, std::vector<const Jovanta::Preview::PartyScript::Line*>> pages;
            for (const auto& line : step.lines) {
                pages[line.page].push_back(&line);
            }
            for (const auto& [page, lines] : pages) {
                if (PageOverflows(templates, canvas, screen->second, lines)) {
                    fit.scrolled.push_back(content.title + " " + std::to_string(step.code));
                    break;
                }
            }
        }
        canvas.Destroy();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return fit;
}

void BM_DemoStepsNeedingScroll(benchmark::State& state) {
    QLoggingCategory::setFilterRules(QStringLiteral("jovanta.*=false"));
    Fit fit;
    for (auto _ : state) {
        fit = MeasureDemoParty();
    }
    if (fit.steps == 0) {
        state.SkipWithError("the demo party's script could not be read");
        return;
    }
    state.counters["steps"] = fit.steps;
    state.counters["scrolled_steps"] = static_cast<double>(fit.scrolled.size());
    // Lower is better: the share of the steps whose lines the moderator must scroll to read.
    state.counters["scrolled_share"] =
        static_cast<double>(fit.scrolled.size()) / static_cast<double>(fit.steps);
    if (qEnvironmentVariableIsSet("JOVANTA_LIST_SCROLLED")) {
        for (const auto& step : fit.scrolled) {
            std::fprintf(stderr, "needs scrolling: %s\n", step.c_str());
        }
    }
}
BENCHMARK(BM_DemoStepsNeedingScroll)
    ->Name("screens/content/demo_steps_needing_scroll/1200x1920")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(1);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
