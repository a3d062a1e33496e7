// What drawing a frame costs: the sandbox with its UI against a frame that only clears, both into the
// same offscreen 1280x720 software renderer, measured in one run; the triangles an accelerated
// renderer (a phone's browser) makes of a fight's frames; and a fight's frame in a phone's window
// with its pads docked in the bars against the same picture in a 16:9 window.
#include "engine/core/runtime.h"
#include "engine/input/input_system.h"
#include "engine/platform/sdl_renderer.h"
#include "engine/platform/sdl_window.h"
#include "engine/platform/window_renderer.h"
#include "engine/render/mesh_cache.h"
#include "engine/render/render_system.h"
#include "engine/render/tessellate.h"
#include "game/autoplay/autopilot.h"
#include "game/opponent/enemy_data.h"
#include "runner/game_setup.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int Width = 1280;
constexpr int Height = 720;
constexpr float Frame = 1.0f / 60.0f;

/// An offscreen software renderer and the backend that draws into it.
struct Target {
    explicit Target(engine::SdlRendererOptions options = {}) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, Width, Height, 32, SDL_PIXELFORMAT_RGBA32);
        sdl = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        if (sdl) renderer = std::make_unique<engine::SdlRenderer>(sdl, std::move(options));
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
            runtime.frame(Frame);
    }
    engine::Runtime runtime;
};

/// The sandbox in play: between timed frames the game runs one frame of its own (physics, balancer, UI)
/// untimed and without a renderer, so the ragdoll's commands change as they do in a match; each timed
/// frame builds the draw list, draws it and presents.
void drawSandboxFrames(benchmark::State& state, engine::SdlRendererOptions options) {
    Sandbox sandbox;
    Target target(std::move(options));
    if (!target.renderer) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    auto& render = sandbox.runtime.system<engine::RenderSystem>();
    // Warms the text and shape caches, as every frame after the first finds them.
    target.renderer->render(render.buildFrame());
    double baked = 0, live = 0, rebuilds = 0, frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        sandbox.runtime.frame(Frame);
        state.ResumeTiming();
        target.renderer->render(render.buildFrame());
        SDL_RenderPresent(target.sdl);
        benchmark::ClobberMemory();
        const auto& stats = target.renderer->lastFrameStats();
        baked += stats.baked;
        live += stats.live;
        rebuilds += stats.layerRebuilt ? 1 : 0;
        ++frames;
    }
    state.counters["commands"] = static_cast<double>(render.lastFrame().commands.size());
    state.counters["baked"] = frames > 0 ? baked / frames : 0;
    state.counters["live"] = frames > 0 ? live / frames : 0;
    state.counters["rebuilds"] = rebuilds;
}

void BM_DrawSandboxFrame(benchmark::State& state) {
    drawSandboxFrames(state, {});
}

void BM_DrawSandboxFrameNoBaking(benchmark::State& state) {
    engine::SdlRendererOptions options;
    options.baking = false;
    drawSandboxFrames(state, std::move(options));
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

/// The fight scene on `rt`, seeded, with the autopilot on the player's pads against the fighting AI.
void startAutoplayedFight(engine::Runtime& rt) {
    rt.setLogSink(nullptr);
    rt.random().seed(7);
    MOKADO::EnemyData::useResource();
    runner::setUpGame(rt, MOKADO_BENCH_ASSETS);
    rt.loadScene("fight");
    MOKADO::Autopilot::attach(rt, 0.5f);
}

/// A second of a bout (the autopilot against the fighting AI) as draw lists of a phone's landscape
/// viewport at three device pixels to one (the 16:9 picture in 2532x1170).
const std::vector<engine::DrawList>& fightFrames() {
    constexpr int Frames = 60;
    static const std::vector<engine::DrawList> lists = [] {
        std::vector<engine::DrawList> out;
        engine::Runtime rt;
        startAutoplayedFight(rt);
        auto& render = rt.system<engine::RenderSystem>();
        render.setViewportSize(2080, 1170);
        engine::InputSystem& input = rt.system<engine::InputSystem>();
        for (int f = 0; f < 120 + Frames; ++f) {
            input.newFrame();
            rt.frame(Frame);
            if (f >= 120) out.push_back(render.buildFrame());
        }
        return out;
    }();
    return lists;
}

/// Each frame of fightFrames() tessellated as the accelerated renderer does (anti-aliased fringes, its
/// curve tolerance) into one batch per frame, through `cache` when there is one.
void tessellateFightFrames(benchmark::State& state, engine::MeshCache* cache) {
    const std::vector<engine::DrawList>& lists = fightFrames();
    engine::Tessellator tessellator({1.0f, 0.3f});
    engine::TriangleMesh batch;
    double triangles = 0, commands = 0;
    for (auto _ : state) {
        for (const engine::DrawList& list : lists) {
            batch.clear();
            for (const engine::DrawCommand& command : list.commands) {
                if (cache)
                    cache->append(tessellator, command, list, batch);
                else
                    tessellator.append(command, list, batch);
            }
            if (cache) cache->endFrame();
            triangles += static_cast<double>(batch.triangleCount());
            commands += static_cast<double>(list.commands.size());
            benchmark::DoNotOptimize(batch.vertices.data());
        }
    }
    const double frames = static_cast<double>(state.iterations()) * static_cast<double>(lists.size());
    state.counters["triangles"] = frames > 0 ? triangles / frames : 0;
    state.counters["commands"] = frames > 0 ? commands / frames : 0;
    if (cache) {
        const auto& s = cache->stats();
        state.counters["cached"] =
            s.hits + s.misses > 0 ? static_cast<double>(s.hits) / (s.hits + s.misses) : 0;
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(frames)); // items: frames
}

void BM_TessellateFightFrames(benchmark::State& state) {
    tessellateFightFrames(state, nullptr);
}

/// The same frames through the mesh cache: the accelerated renderer's cost of their triangles.
void BM_TessellateFightFramesCached(benchmark::State& state) {
    engine::MeshCache cache(3);
    tessellateFightFrames(state, &cache);
}

/// A fight's frames (the autopilot against the fighting AI) drawn into an offscreen window through the
/// window's renderer, without a cached layer as accelerated renderers draw: arg 0 a 16:9 window of the
/// phone's height (1386x780, the pads over the picture), arg 1 the phone's (1688x780, the same picture
/// with the pads docked in the bars and drawn over the frame there).
void BM_DrawFightFrameInAWindow(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    engine::SdlWindow::Options options;
    options.width = state.range(0) ? 1688 : 1386;
    options.height = 780;
    options.vsync = false;
    std::string error;
    std::unique_ptr<engine::SdlWindow> window = engine::SdlWindow::open(options, error);
    if (!window) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::SdlRendererOptions drawing;
    drawing.baking = false;
    engine::SdlRenderer sdl(window->renderer(), drawing);
    engine::WindowRenderer renderer(*window, sdl);
    engine::Runtime rt;
    startAutoplayedFight(rt);
    auto& render = rt.system<engine::RenderSystem>();
    render.setRenderer(&renderer);
    engine::InputSystem& input = rt.system<engine::InputSystem>();
    for (int f = 0; f < 120; ++f) {
        input.newFrame();
        rt.frame(Frame);
    }
    for (auto _ : state) {
        // The game's own frame, untimed (it draws too: the layout keeps the window's room).
        state.PauseTiming();
        input.newFrame();
        rt.frame(Frame);
        state.ResumeTiming();
        window->beginFrame();
        render.draw();
        window->present();
    }
    state.counters["beside"] = static_cast<double>(render.lastBesideFrame().commands.size());
    state.counters["commands"] = static_cast<double>(render.lastFrame().commands.size());
    render.setRenderer(nullptr);
}

BENCHMARK(BM_ClearFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawSandboxFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawSandboxFrameNoBaking)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawFightFrameInAWindow)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TessellateFightFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TessellateFightFramesCached)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
