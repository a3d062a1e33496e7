// The cached layer: a viewport-sized render target that baked commands are drawn into once, then copied.
#pragma once

#include "engine/render/tessellate.h"

#include <cstdint>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

/// A texture in the target's own pixel format when the renderer takes it, so that SDL's software renderer
/// copies it row by row as it is; else in `fallbackFormat`. Made again when the viewport's size changes.
class SdlRenderLayer {
public:
    SdlRenderLayer(SDL_Renderer* renderer, std::uint32_t targetFormat, std::uint32_t fallbackFormat);
    ~SdlRenderLayer();
    SdlRenderLayer(const SdlRenderLayer&) = delete;
    SdlRenderLayer& operator=(const SdlRenderLayer&) = delete;

    /// Draws from now on into the layer, made `width` × `height` and cleared to `clear`; false, with the
    /// target left as it was, when there is no such texture. The viewport and clip of the target are
    /// SDL's to keep and give back at end().
    bool begin(int width, int height, Rgba8 clear);
    /// Draws into the window (or surface) again.
    void end();
    /// Says that rows [top, bottom) of the layer are all `colour` (opaque), so copy() may fill them
    /// instead, which moves half the memory a copy does. Forgotten at the next begin().
    void setPlainRows(int top, int bottom, Rgba8 colour);
    /// Puts the whole layer onto the viewport's top-left corner, replacing what was there.
    void copy();

private:
    struct Band {
        int top, bottom;
        bool plain;
        Rgba8 colour;
    };

    SDL_Renderer* renderer_;
    std::uint32_t formats_[2];
    SDL_Texture* texture_ = nullptr;
    SDL_Texture* previousTarget_ = nullptr;
    int width_ = 0, height_ = 0;
    std::vector<Band> bands_; // by row, covering the layer
};

} // namespace engine
