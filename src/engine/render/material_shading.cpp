/*
 * Derives the rim of outlined shapes and the vertical ramp of glossy ones from a base colour. The
 * functions hold no state, and the ramp is built from the same darkening and lightening helpers
 * that callers can use.
 */
#include "engine/render/material_shading.h"

#include "engine/core/mathf.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float RimDarkening = 0.55f;
constexpr float GlossShade = 0.72f;
constexpr float GlossHighlight = 0.45f;
constexpr float OutlineShare = 0.12f;

// Does not clamp t; glossColor calls it only strictly between two bands, where t lies between 0
// and 1.
Color mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
} // namespace

Color scaledColor(Color color, float factor) {
    return {color.r * factor, color.g * factor, color.b * factor, color.a};
}

Color lightenedColor(Color color, float amount) {
    return {color.r + (1.0f - color.r) * amount, color.g + (1.0f - color.g) * amount,
            color.b + (1.0f - color.b) * amount, color.a};
}

Color rimColor(Color color, Color outlineColor) {
    return outlineColor.a > 0.0f ? outlineColor : scaledColor(color, RimDarkening);
}

float defaultOutlineWidth(Vector2 size) {
    // Absolute values keep the width positive for mirrored sizes: 2 by -1 gives 0.12 * 1 = 0.12.
    return OutlineShare * std::min(std::fabs(size.x), std::fabs(size.y));
}

Color glossColor(Color color, float height) {
    const float h = Mathf::clamp01(height);
    const Color dark = scaledColor(color, GlossShade);
    const Color light = lightenedColor(color, GlossHighlight);
    if (h <= GlossBands[0]) return dark;
    // Height 0.26 gives (0.26 - 0.12) / 0.28 = 0.5, halfway from dark to the base colour.
    if (h < GlossBands[1]) return mix(dark, color, (h - GlossBands[0]) / (GlossBands[1] - GlossBands[0]));
    if (h <= GlossBands[2]) return color;
    if (h < GlossBands[3]) return mix(color, light, (h - GlossBands[2]) / (GlossBands[3] - GlossBands[2]));
    return light;
}

} // namespace engine
