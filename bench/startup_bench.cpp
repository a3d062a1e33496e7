// Start-up and memory: from a fresh Runtime to the first frame of the first scene drawn offscreen
// (assets read; no clip synthesised, as nothing sounds without a device), the window's own
// opening apart, and the game's own heap over a long windowed run, which must not grow.
#include "heap_counter.h"

#include "engine/audio/audio_system.h"
#include "engine/audio/clip_library.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/input/input_system.h"
#include "engine/platform/sdl_renderer.h"
#include "engine/platform/sdl_window.h"
#include "engine/render/render_system.h"
#include "engine/ui/rect_transform.h"
#include "runner/game_setup.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

constexpr int Width = 1280, Height = 720;
constexpr float FrameTime = 1.0f / 60.0f;
constexpr double MB = 1024.0 * 1024.0;

/// A software renderer on a surface: what the offscreen window draws with, minus the window.
struct OffscreenTarget {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<engine::SdlRenderer> renderer;
    OffscreenTarget() {
        surface = SDL_CreateRGBSurfaceWithFormat(0, Width, Height, 32, SDL_PIXELFORMAT_RGBA32);
        sdl = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        if (!sdl) throw std::runtime_error(SDL_GetError());
        renderer = std::make_unique<engine::SdlRenderer>(sdl);
    }
    ~OffscreenTarget() {
        renderer.reset();
        if (sdl) SDL_DestroyRenderer(sdl);
        if (surface) SDL_FreeSurface(surface);
    }
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;
};

std::unique_ptr<engine::Runtime> startGame(engine::Renderer& renderer) {
    auto rt = std::make_unique<engine::Runtime>();
    rt->setLogSink(nullptr);
    runner::setUpGame(*rt, MOKADO_BENCH_ASSETS);
    rt->system<engine::RenderSystem>().setRenderer(&renderer);
    rt->system<engine::AudioSystem>().setRecording(false); // as the windowed game loop does
    rt->loadScene(0);
    rt->frame(FrameTime);
    return rt;
}

void BM_StartToFirstFrame(benchmark::State& state) {
    OffscreenTarget target;
    double peak = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::forgetBuiltInClips(); // a cold start synthesises what it needs
        const std::size_t before = bench::heapLiveBytes();
        bench::resetHeapPeak();
        state.ResumeTiming();
        std::unique_ptr<engine::Runtime> rt = startGame(*target.renderer);
        state.PauseTiming();
        peak = static_cast<double>(bench::heapPeakBytes() - before) / MB;
        rt.reset();
        state.ResumeTiming();
    }
    state.counters["heap_peak_MB"] = peak;
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond);

void BM_OpenOffscreenWindow(benchmark::State& state) {
    for (auto _ : state) {
        engine::SdlWindow::Options options;
        options.width = Width;
        options.height = Height;
        std::string error;
        std::unique_ptr<engine::SdlWindow> window = engine::SdlWindow::open(options, error);
        if (!window) {
            state.SkipWithError(error.c_str());
            return;
        }
        benchmark::DoNotOptimize(window.get());
    }
}
BENCHMARK(BM_OpenOffscreenWindow)->Unit(benchmark::kMillisecond);

/// Two minutes of the first scene drawn every frame with a tap on its button every second: the heap
/// after the first ten seconds against the heap at the end.
void BM_WindowedHeapGrowth(benchmark::State& state) {
    OffscreenTarget target;
    double growth = 0.0, heap = 0.0;
    for (auto _ : state) {
        std::unique_ptr<engine::Runtime> rt = startGame(*target.renderer);
        engine::InputSystem& input = rt->system<engine::InputSystem>();
        engine::Vector2 button{Width / 2.0f, Height / 2.0f};
        if (engine::GameObject* b = rt->find("BalanceButton"))
            if (auto* r = b->getComponent<engine::RectTransform>()) button = r->screenRect().center();
        std::size_t settled = 0;
        for (int f = 1; f < 120 * 60; ++f) {
            input.newFrame();
            if (f % 60 == 0) input.pointerDown(0, button);
            if (f % 60 == 5) input.pointerUp(0, button);
            rt->frame(FrameTime);
            if (f == 10 * 60) settled = bench::heapLiveBytes();
        }
        heap = static_cast<double>(bench::heapLiveBytes()) / MB;
        growth = (static_cast<double>(bench::heapLiveBytes()) - static_cast<double>(settled)) / 1024.0;
    }
    state.counters["heap_MB"] = heap;
    state.counters["growth_KB"] = growth;
}
BENCHMARK(BM_WindowedHeapGrowth)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0); // draws the same with no display
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
