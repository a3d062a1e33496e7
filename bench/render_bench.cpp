// What drawing a frame costs: the sandbox with its UI against a frame that only clears, both into the
// same offscreen 1280x720 software renderer, measured in one run.
#include "engine/core/runtime.h"
#include "engine/platform/sdl_renderer.h"
#include "engine/render/render_system.h"
#include "runner/game_setup.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <cstring>
#include <cstdio>
#include <cstdlib>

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

int main(int argc, char** argv) {
    if (getenv("DUMP")) {
        Sandbox sb;
        engine::DrawList prev = sb.runtime.system<engine::RenderSystem>().buildFrame();
        sb.runtime.frame(1.0f/60.0f);
        const engine::DrawList& l = sb.runtime.system<engine::RenderSystem>().buildFrame();
        printf("clear %f %f %f\n", l.clearColor.r, l.clearColor.g, l.clearColor.b);
        for (size_t i = 0; i < l.commands.size(); ++i) {
            const auto& c = l.commands[i];
            const auto& p = prev.commands[i];
            bool same = std::memcmp(&c.transform, &p.transform, sizeof c.transform) == 0;
            printf("%2zu kind=%d mat=%d a=%.2f T=(%.3f %.3f %.3f %.3f %.1f %.1f) size=(%.2f %.2f) r=%.2f clip=%d(%.0f %.0f %.0f %.0f) rect=(%.0f %.0f %.0f %.0f) pts=%u %s %s\n", i, (int)c.kind, (int)c.material, c.color.a,
              c.transform.a, c.transform.b, c.transform.c, c.transform.d, c.transform.tx, c.transform.ty, c.size.x, c.size.y, c.cornerRadius, c.clipped, c.clipX, c.clipY, c.clipW, c.clipH, c.rectX, c.rectY, c.rectW, c.rectH, c.pointCount,
              same ? "same" : "MOVED", c.kind == engine::ShapeKind::Text ? l.texts[c.textIndex].c_str() : "");
        }
        for (int f = 0; f < 12; ++f) {
            engine::DrawList a = sb.runtime.system<engine::RenderSystem>().buildFrame();
            sb.runtime.frame(1.0f/60.0f);
            const engine::DrawList& b = sb.runtime.system<engine::RenderSystem>().buildFrame();
            int moved = 0;
            for (size_t i = 0; i < b.commands.size(); ++i) moved += std::memcmp(&a.commands[i].transform, &b.commands[i].transform, sizeof(engine::Affine2)) != 0;
            printf("frame %d moved %d\n", f, moved);
        }
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
}
