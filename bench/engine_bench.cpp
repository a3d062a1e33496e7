// Frame cost of the sandbox through the engine against the same bodies stepped by raw Box2D.
// The figure that matters is the ratio of the two in one run (target: engine at most 1.25x).
#include "raw_sandbox.h"

#include "engine/core/runtime.h"
#include "runner/game_setup.h"

#include <benchmark/benchmark.h>

namespace {

constexpr float Step = 0.02f;
constexpr int StepsPerMinute = 3000; // 60 s of physics at 50 Hz

void BM_RawBox2D_Sandbox(benchmark::State& state) {
    for (auto _ : state) {
        bench::RawSandbox sandbox(MOKADO_BENCH_ASSETS "/scenes/sandbox.json");
        for (int i = 0; i < StepsPerMinute; ++i) sandbox.step(Step);
        benchmark::DoNotOptimize(sandbox.trunk()->GetPosition());
    }
}
BENCHMARK(BM_RawBox2D_Sandbox)->Unit(benchmark::kMillisecond);

void BM_Engine_Sandbox(benchmark::State& state) {
    for (auto _ : state) {
        engine::Runtime rt;
        rt.setLogSink(nullptr);
        runner::setUpGame(rt, MOKADO_BENCH_ASSETS);
        rt.loadScene("sandbox");
        // Frames of one fixed step each, so both sides take exactly the same physics steps.
        for (int i = 0; i < StepsPerMinute; ++i) rt.frame(Step);
        benchmark::DoNotOptimize(rt.frameCount());
    }
}
BENCHMARK(BM_Engine_Sandbox)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
