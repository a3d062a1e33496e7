// What drawing a frame costs: the sandbox with its UI against a frame that only clears, both into the
// same offscreen 1280x720 software renderer, measured in one run.
#include "engine/core/runtime.h"
#include "engine/platform/sdl_renderer.h"
#include "engine/render/render_system.h"
#include "runner/game_setup.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int Width = 1280;
constexpr int Height = 720;

/// An offscreen software renderer and the backend that draws into it.
struct Target {
    Target() {
        surface = SDL_CreateRGBSurfaceWithFormat(0, Width, Height, 32, SDL_PIXELFORMAT_RGBA32);
        sdl = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        if (sdl) renderer = std::make_unique<engine::SdlRenderer>(sdl);
    }
    ~Target() {
        renderer.reset();
        if (sdl) SDL_DestroyRenderer(sdl);
        if (surface) SDL_FreeSurface(surface);
    }
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<engine::SdlRenderer> renderer;
};

/// The sandbox after a second of play, so that the ragdoll and the UI are in their usual state.
struct Sandbox {
    Sandbox() {
        runner::setUpGame(runtime, MOKADO_BENCH_ASSETS);
        runtime.loadScene("sandbox");
        for (int i = 0; i < 60; ++i)
            runtime.frame(1.0f / 60.0f);
    }
    engine::Runtime runtime;
};

void BM_DrawSandboxFrame(benchmark::State& state) {
    Sandbox sandbox;
    Target target;
    if (!target.renderer) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    const engine::DrawList& list = sandbox.runtime.system<engine::RenderSystem>().buildFrame();
    target.renderer->render(list); // warms the text cache, as every frame after the first finds it
    for (auto _ : state) {
        target.renderer->render(list);
        SDL_RenderPresent(target.sdl);
        benchmark::ClobberMemory();
    }
    state.counters["commands"] = static_cast<double>(list.commands.size());
}

void BM_ClearFrame(benchmark::State& state) {
    Target target;
    if (!target.renderer) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    engine::DrawList empty;
    empty.width = Width;
    empty.height = Height;
    empty.clearColor = engine::Color::fromRgba8(49, 77, 121);
    for (auto _ : state) {
        target.renderer->render(empty);
        SDL_RenderPresent(target.sdl);
        benchmark::ClobberMemory();
    }
}

BENCHMARK(BM_ClearFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawSandboxFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
