// Start-up cost of the sound: every built-in clip synthesised, as the game does once when it starts
// (target: under 50 ms on one core), and each clip alone to see where the time goes.
#include "engine/audio/clip_library.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void BM_SynthesiseAllClips(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<engine::AudioClipPtr> clips = engine::synthesiseBuiltInClips();
        benchmark::DoNotOptimize(clips.data());
    }
}
BENCHMARK(BM_SynthesiseAllClips)->Unit(benchmark::kMillisecond);

void BM_SynthesiseClip(benchmark::State& state) {
    const std::string_view name = engine::builtInClipNames()[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(std::string(name));
    for (auto _ : state) {
        engine::AudioClipPtr clip = engine::synthesiseClip(name);
        benchmark::DoNotOptimize(clip.get());
    }
}
BENCHMARK(BM_SynthesiseClip)
    ->DenseRange(0, static_cast<int>(engine::builtInClipNames().size()) - 1)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
