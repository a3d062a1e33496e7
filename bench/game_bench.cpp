// A whole bout as the game plays it headless: the `fight` scene, the autopilot against the fighting
// AI, every component running. The figure that matters is game time per real time (`game_x_real`):
// balance runs and tests play thousands of bouts, and on a phone the same work is battery. The raw
// Box2D cost of the same two ragdolls and the ring is engine_bench's BM_RawBox2D_Fight (60 s of steps).
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/input/input_system.h"
#include "game/controls/hero_simulation.h"
#include "game/fighter/hero.h"
#include "game/match/ui.h"
#include "game/opponent/autopilot.h"
#include "game/opponent/enemy_data.h"
#include "runner/game_setup.h"

#include <benchmark/benchmark.h>

#include <memory>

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
BENCHMARK(BM_Bout)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

BENCHMARK_MAIN();
