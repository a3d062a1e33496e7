// The game as it plays headless, against what its engine and physics alone would cost:
// - BM_Bout: one minute of the `fight` scene, the autopilot against the fighting AI, every component
//   running, against BM_RawBox2D_Fight (fight_bench.cpp): the same world stepped by raw Box2D for a
//   minute. `game_x_real` is game time per real time: balance runs and tests play thousands of
//   bouts, and on a phone the same work is battery.
// - BM_MenuFrame: a frame of the boxing game's main menu at rest (headless, nothing drawn), against
//   BM_EmptyFrame, a frame of a runtime with nothing in it.
// The ratios of each pair in this run are printed after the table.
#include "ratio_reporter.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/input/input_system.h"
#include "game/autoplay/autopilot.h"
#include "game/controls/hero_simulation.h"
#include "game/fighter/hero.h"
#include "game/match/ui.h"
#include "game/opponent/enemy_data.h"
#include "runner/game_setup.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr float FrameTime = 1.0f / 60.0f;
constexpr int BoutFrames = 60 * 60; // one minute of play

std::unique_ptr<engine::Runtime> boutScene(std::uint32_t seed) {
    auto rt = std::make_unique<engine::Runtime>();
    rt->setLogSink(nullptr);
    rt->random().seed(seed);
    MOKADO::EnemyData::useResource();
    runner::setUpGame(*rt, MOKADO_BENCH_ASSETS);
    rt->loadScene("fight");
    auto* pilot = rt->createGameObject("Autopilot")->addComponent<MOKADO::Autopilot>();
    pilot->controls = MOKADO::UI::inst->heroControlPanel;
    return rt;
}

void BM_Bout(benchmark::State& state) {
    std::uint32_t seed = 1;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<engine::Runtime> rt = boutScene(seed++);
        engine::InputSystem& input = rt->system<engine::InputSystem>();
        state.ResumeTiming();
        for (int f = 0; f < BoutFrames; ++f) {
            input.newFrame();
            rt->frame(FrameTime);
        }
        state.PauseTiming();
        rt.reset();
        state.ResumeTiming();
    }
    state.counters["game_x_real"] = benchmark::Counter(static_cast<double>(BoutFrames) * FrameTime *
                                                           static_cast<double>(state.iterations()),
                                                       benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Bout)->Unit(benchmark::kMillisecond);

/// Frames of a runtime already set up, timed one by one.
void runFrames(benchmark::State& state, engine::Runtime& rt) {
    engine::InputSystem& input = rt.system<engine::InputSystem>();
    for (auto _ : state) {
        input.newFrame();
        rt.frame(FrameTime);
    }
}

void BM_MenuFrame(benchmark::State& state) {
    engine::Runtime rt;
    rt.setLogSink(nullptr);
    MOKADO::EnemyData::useResource();
    runner::setUpGame(rt, MOKADO_BENCH_ASSETS);
    rt.loadScene("boxing");
    // Shown, its carousel settled on the first card and its panels done moving in.
    for (int f = 0; f < 180; ++f)
        rt.frame(FrameTime);
    runFrames(state, rt);
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMicrosecond);

void BM_EmptyFrame(benchmark::State& state) {
    engine::Runtime rt;
    rt.setLogSink(nullptr);
    rt.frame(FrameTime);
    runFrames(state, rt);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    const int allArgc = argc;
    std::vector<char*> allArgv(argv, argv + argc);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::RatioReporter reporter({{"bout / raw Box2D of its world", "BM_Bout", "BM_RawBox2D_Fight"},
                                   {"menu frame / empty frame", "BM_MenuFrame", "BM_EmptyFrame"}},
                                  allArgc, allArgv.data());
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    benchmark::Shutdown();
    return 0;
}
