// A software SDL renderer on a surface of the test's own, and draw commands to fill lists with.
#pragma once

#include "engine/platform/sdl_renderer.h"
#include "engine/render/draw_list.h"

#include <SDL.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace sdl_render_test {

/// What an SdlRenderer draws into, read back pixel for pixel.
struct SdlCanvas {
    SdlCanvas(int width, int height, engine::SdlRendererOptions options = {}) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (surface) sdl = SDL_CreateSoftwareRenderer(surface);
        if (!sdl) return;
        options.pixelFormat = surface->format->format;
        renderer = std::make_unique<engine::SdlRenderer>(sdl, std::move(options));
    }
    ~SdlCanvas() {
        renderer.reset();
        if (sdl) SDL_DestroyRenderer(sdl);
        if (surface) SDL_FreeSurface(surface);
    }
    SdlCanvas(const SdlCanvas&) = delete;
    SdlCanvas& operator=(const SdlCanvas&) = delete;

    bool ok() const { return renderer != nullptr; }
    std::uint32_t pixel(int x, int y) const {
        SDL_RenderFlush(sdl);
        return static_cast<const std::uint32_t*>(surface->pixels)[y * surface->pitch / 4 + x];
    }
    /// "" when both canvases hold the same bytes, else how many pixels differ and the first of them.
    std::string differences(const SdlCanvas& other) const {
        int count = 0, firstX = -1, firstY = -1;
        for (int y = 0; y < surface->h; ++y)
            for (int x = 0; x < surface->w; ++x)
                if (pixel(x, y) != other.pixel(x, y)) {
                    if (count++ == 0) {
                        firstX = x;
                        firstY = y;
                    }
                }
        if (count == 0) return "";
        return std::to_string(count) + " pixels differ, the first at (" + std::to_string(firstX) + ", " +
               std::to_string(firstY) + ")";
    }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<engine::SdlRenderer> renderer;
};

/// A shape of `kind` centred at `centre` (screen pixels, y down), turned by `degrees`.
inline engine::DrawCommand shape(engine::ShapeKind kind, engine::Vector2 centre, engine::Vector2 size,
                                 engine::Color color, float degrees = 0,
                                 engine::Material material = engine::Material::Flat) {
    engine::DrawCommand c;
    c.kind = kind;
    c.material = material;
    c.size = size;
    c.color = color;
    c.cornerRadius = std::min(size.x, size.y) * 0.25f;
    const float r = degrees * 3.14159265f / 180.0f;
    c.transform = {std::cos(r), -std::sin(r), -std::sin(r), -std::cos(r), centre.x, centre.y};
    return c;
}

inline engine::DrawCommand label(float x, float y, float w, float h, float fontSize,
                                 engine::Color color = engine::Color::white()) {
    engine::DrawCommand c;
    c.kind = engine::ShapeKind::Text;
    c.rectX = x;
    c.rectY = y;
    c.rectW = w;
    c.rectH = h;
    c.fontSize = fontSize;
    c.color = color;
    return c;
}

inline void clipTo(engine::DrawCommand& c, float x, float y, float w, float h) {
    c.clipped = true;
    c.clipX = x;
    c.clipY = y;
    c.clipW = w;
    c.clipH = h;
}

} // namespace sdl_render_test
