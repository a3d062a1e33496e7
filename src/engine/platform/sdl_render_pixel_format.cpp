/*
 * Chooses texture formats that share the target's byte order, and the shifts that pack() needs to
 * write them. matching() begins with a usable default set and replaces formats and shifts
 * together, only after the last check, so the shifts keep describing withAlpha.
 */
#include "engine/platform/sdl_render_pixel_format.h"

#include <SDL.h>

namespace engine {

namespace {
// 0xFF0000 gives 16; a zero mask gives 0 instead of looping for ever.
int shiftOf(Uint32 mask) {
    int shift = 0;
    while (mask != 0 && (mask & 1u) == 0) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}
bool isByteMask(Uint32 mask) {
    return mask == 0xFFu || mask == 0xFF00u || mask == 0xFF0000u || mask == 0xFF000000u;
}
} // namespace

SdlPixelFormats SdlPixelFormats::matching(std::uint32_t target) {
    SdlPixelFormats f;
    f.withAlpha = SDL_PIXELFORMAT_ARGB8888;
    f.withoutAlpha = SDL_PIXELFORMAT_RGB888;
    f.target = target != SDL_PIXELFORMAT_UNKNOWN ? target : f.withAlpha;
    int bpp = 0;
    Uint32 r = 0, g = 0, b = 0, a = 0;
    if (target == SDL_PIXELFORMAT_UNKNOWN || !SDL_PixelFormatEnumToMasks(target, &bpp, &r, &g, &b, &a) ||
        bpp != 32 || !isByteMask(r) || !isByteMask(g) || !isByteMask(b))
        return f;
    // Alpha takes the byte the colours leave free, even if the target itself has no alpha.
    const Uint32 alpha = ~(r | g | b);
    const Uint32 withAlpha = SDL_MasksToPixelFormatEnum(32, r, g, b, alpha);
    const Uint32 withoutAlpha = SDL_MasksToPixelFormatEnum(32, r, g, b, 0);
    if (withAlpha == SDL_PIXELFORMAT_UNKNOWN || withoutAlpha == SDL_PIXELFORMAT_UNKNOWN) return f;
    f.withAlpha = withAlpha;
    f.withoutAlpha = withoutAlpha;
    f.shifts[0] = shiftOf(r);
    f.shifts[1] = shiftOf(g);
    f.shifts[2] = shiftOf(b);
    f.shifts[3] = shiftOf(alpha);
    return f;
}

} // namespace engine
