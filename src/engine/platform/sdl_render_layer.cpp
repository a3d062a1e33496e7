/*
 * Records drawing in a render-target texture and plays it back in horizontal bands, each either
 * copied from the texture or filled with one colour. begin() redirects the renderer and end()
 * gives the earlier target back, so the two must be paired. After a successful begin() the bands
 * cover every row once, from top to bottom; setPlainRows() keeps it so, and copy() relies on it.
 * Since begin() starts again from one unfilled band, rows are marked after it.
 */
#include "engine/platform/sdl_render_layer.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

SdlRenderLayer::SdlRenderLayer(SDL_Renderer* renderer, std::uint32_t targetFormat,
                               std::uint32_t fallbackFormat)
    : renderer_(renderer), formats_{targetFormat, fallbackFormat} {}

SdlRenderLayer::~SdlRenderLayer() {
    if (texture_) SDL_DestroyTexture(texture_);
}

bool SdlRenderLayer::begin(int width, int height, Rgba8 clear) {
    if (width <= 0 || height <= 0) return false;
    if (texture_ && (width != width_ || height != height_)) {
        SDL_DestroyTexture(texture_);
        texture_ = nullptr;
    }
    if (!texture_) {
        for (std::uint32_t format : formats_) {
            texture_ = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, width, height);
            if (texture_) break;
        }
        if (!texture_) return false;
        // Without blending, a copy replaces what lies beneath.
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
        width_ = width;
        height_ = height;
    }
    bands_.assign(1, Band{0, height, false, {}});
    previousTarget_ = SDL_GetRenderTarget(renderer_);
    // On failure the texture is kept, so the next begin() of the same size need not make it again.
    if (SDL_SetRenderTarget(renderer_, texture_) != 0) return false;
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
    SDL_RenderClear(renderer_);
    return true;
}

void SdlRenderLayer::end() {
    SDL_SetRenderTarget(renderer_, previousTarget_);
    previousTarget_ = nullptr;
}

void SdlRenderLayer::setPlainRows(int top, int bottom, Rgba8 colour) {
    top = std::max(top, 0);
    bottom = std::min(bottom, height_);
    if (top >= bottom) return;
    // Split the bands the rows cut into, then merge neighbours alike.
    std::vector<Band> next;
    // In a layer of 100 rows, marking [20, 60) turns [0, 100) into [0, 20), [20, 60) and [60,
    // 100), the outer two keeping their state.
    for (const Band& b : bands_) {
        if (b.bottom <= top || b.top >= bottom) {
            next.push_back(b);
            continue;
        }
        if (b.top < top) next.push_back({b.top, top, b.plain, b.colour});
        next.push_back({std::max(b.top, top), std::min(b.bottom, bottom), true, colour});
        if (b.bottom > bottom) next.push_back({bottom, b.bottom, b.plain, b.colour});
    }
    bands_.clear();
    for (const Band& b : next) {
        // The colour of a band that is not plain means nothing, so two such neighbours merge
        // whatever it says.
        if (!bands_.empty() && bands_.back().plain == b.plain &&
            (!b.plain || bands_.back().colour == b.colour))
            bands_.back().bottom = b.bottom;
        else
            bands_.push_back(b);
    }
}

void SdlRenderLayer::copy() {
    if (!texture_) return;
    for (const Band& b : bands_) {
        const SDL_Rect rect{0, b.top, width_, b.bottom - b.top};
        if (b.plain) {
            SDL_SetRenderDrawColor(renderer_, b.colour.r, b.colour.g, b.colour.b, 255);
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_RenderFillRect(renderer_, &rect);
        } else {
            SDL_RenderCopy(renderer_, texture_, &rect, &rect);
        }
    }
}

} // namespace engine
