// Frame cost of the sandbox through the engine against the same bodies stepped by raw Box2D, with one
// ragdoll as shipped and with 2, 4 and 8. The figures that matter are the ratios of the pairs in one
// run (target: engine at most 1.25x), printed after the table with the per-frame cost split into a
// fixed part and a part per ragdoll. Scene set-up and teardown are outside the timed region.
#include "heap_counter.h"
#include "ratio_reporter.h"
#include "raw_sandbox.h"

#include "engine/core/game_object.h"
#include "engine/core/quaternion.h"
#include "engine/core/runtime.h"
#include "runner/game_setup.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr float Step = 0.02f;
constexpr int StepsPerMinute = 3000; // 60 s of physics at 50 Hz
constexpr int RagdollCounts[] = {2, 4, 8};

/// The sandbox scene as shipped, with its UI, plus `ragdolls - 1` copies of its ragdoll placed as
/// RawSandbox places them.
std::unique_ptr<engine::Runtime> engineSandbox(int ragdolls) {
    auto rt = std::make_unique<engine::Runtime>();
    rt->setLogSink(nullptr);
    runner::setUpGame(*rt, MOKADO_BENCH_ASSETS);
    rt->loadScene("sandbox");
    engine::GameObject* ragdoll = rt->find("Ragdoll");
    if (!ragdoll) throw std::runtime_error("the sandbox has no \"Ragdoll\"");
    for (int i = 1; i < ragdolls; ++i)
        rt->instantiate(*ragdoll, engine::Vector3{bench::RawSandbox::ragdollOffset(i), 0.0f, 0.0f},
                        engine::Quaternion::identity());
    return rt;
}

void runRaw(benchmark::State& state, int ragdolls) {
    for (auto _ : state) {
        state.PauseTiming();
        auto sandbox =
            std::make_unique<bench::RawSandbox>(MOKADO_BENCH_ASSETS "/scenes/sandbox.json", ragdolls);
        state.ResumeTiming();
        for (int i = 0; i < StepsPerMinute; ++i)
            sandbox->step(Step);
        benchmark::DoNotOptimize(sandbox->trunk()->GetPosition());
        state.PauseTiming();
        sandbox.reset();
        state.ResumeTiming();
    }
}

void runEngine(benchmark::State& state, int ragdolls) {
    double peak = 0.0, growth = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::size_t before = bench::heapLiveBytes();
        bench::resetHeapPeak();
        std::unique_ptr<engine::Runtime> rt = engineSandbox(ragdolls);
        const std::size_t loaded = bench::heapLiveBytes();
        state.ResumeTiming();
        // Frames of one fixed step each, so both sides take exactly the same physics steps.
        for (int i = 0; i < StepsPerMinute; ++i)
            rt->frame(Step);
        benchmark::DoNotOptimize(rt->frameCount());
        state.PauseTiming();
        peak = static_cast<double>(bench::heapPeakBytes() - before) / (1024.0 * 1024.0);
        growth = (static_cast<double>(bench::heapLiveBytes()) - static_cast<double>(loaded)) / 1024.0;
        rt.reset();
        state.ResumeTiming();
    }
    // The game's own heap (the clip cache, made by the first run, is not counted again).
    state.counters["heap_peak_MB"] = peak;
    state.counters["growth_KB"] = growth;
}

void BM_RawBox2D_Sandbox(benchmark::State& state) {
    runRaw(state, 1);
}
BENCHMARK(BM_RawBox2D_Sandbox)->Unit(benchmark::kMillisecond);

void BM_Engine_Sandbox(benchmark::State& state) {
    runEngine(state, 1);
}
BENCHMARK(BM_Engine_Sandbox)->Unit(benchmark::kMillisecond);

void BM_RawBox2D_Ragdolls(benchmark::State& state) {
    runRaw(state, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_RawBox2D_Ragdolls)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond);

void BM_Engine_Ragdolls(benchmark::State& state) {
    runEngine(state, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_Engine_Ragdolls)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond);

/// Least squares of microseconds per frame against the ragdoll count: the fixed cost and the cost of
/// each ragdoll.
void printFit(const bench::RatioReporter& r, const std::string& side) {
    std::vector<std::pair<double, double>> points;
    if (double t = r.timeOf("BM_" + side + "_Sandbox"); t > 0.0) points.emplace_back(1.0, t);
    for (int n : RagdollCounts)
        if (double t = r.timeOf("BM_" + side + "_Ragdolls/" + std::to_string(n)); t > 0.0)
            points.emplace_back(n, t);
    if (points.size() < 2) return;
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (auto [x, ms] : points) {
        const double us = ms * 1000.0 / StepsPerMinute;
        sx += x;
        sy += us;
        sxx += x * x;
        sxy += x * us;
    }
    const double n = static_cast<double>(points.size());
    const double slope = (n * sxy - sx * sy) / (n * sxx - sx * sx);
    const double fixed = (sy - slope * sx) / n;
    std::fprintf(r.notes(), "%s per frame: %.1f us fixed + %.1f us per ragdoll\n", side.c_str(), fixed,
                 slope);
}

} // namespace

int main(int argc, char** argv) {
    const int allArgc = argc;
    std::vector<char*> allArgv(argv, argv + argc);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    std::vector<bench::RatioReporter::Pair> pairs{
        {"engine / raw Box2D, sandbox", "BM_Engine_Sandbox", "BM_RawBox2D_Sandbox"}};
    for (int n : RagdollCounts)
        pairs.push_back({"engine / raw Box2D, " + std::to_string(n) + " ragdolls",
                         "BM_Engine_Ragdolls/" + std::to_string(n),
                         "BM_RawBox2D_Ragdolls/" + std::to_string(n)});
    pairs.push_back({"engine / raw Box2D, fight", "BM_Engine_Fight", "BM_RawBox2D_Fight"});
    bench::RatioReporter reporter(std::move(pairs), allArgc, allArgv.data());
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    printFit(reporter, "Engine");
    printFit(reporter, "RawBox2D");
    benchmark::Shutdown();
    return 0;
}
