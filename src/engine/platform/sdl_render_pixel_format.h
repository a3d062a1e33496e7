// The texture formats that copy fastest onto a render target of a given pixel format.
#pragma once

#include "engine/render/tessellate.h"

#include <cstdint>

namespace engine {

/// SDL's software blitters take their fast loops only when source and target order their colour bytes
/// alike; a texture in another order goes through a generic loop several times slower (over ten times
/// when the texture also has a global alpha). So textures are made in the target's order.
struct SdlPixelFormats {
    std::uint32_t withAlpha = 0;    // for images with an alpha channel
    std::uint32_t withoutAlpha = 0; // for opaque images (a global alpha may still apply)
    std::uint32_t target = 0;       // the target's own, for a layer that copies onto it byte for byte
    int shifts[4] = {16, 8, 0, 24}; // of r, g, b, a in a withAlpha pixel

    /// The formats that match `target` (an SDL_PIXELFORMAT_*); ARGB8888 and RGB888 for targets that are
    /// not 32-bit RGB.
    static SdlPixelFormats matching(std::uint32_t target);

    std::uint32_t pack(Rgba8 c) const {
        return static_cast<std::uint32_t>(c.r) << shifts[0] | static_cast<std::uint32_t>(c.g) << shifts[1] |
               static_cast<std::uint32_t>(c.b) << shifts[2] | static_cast<std::uint32_t>(c.a) << shifts[3];
    }
};

} // namespace engine
