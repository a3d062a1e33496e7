// The colours each Material derives from a shape's colour: the outline's rim and the gloss ramp.
#pragma once

#include "engine/core/color.h"
#include "engine/core/vector.h"

#include <array>

namespace engine {

/// The rim of an outlined shape: `outlineColor`, or when its alpha is 0 the colour darkened.
Color rimColor(Color color, Color outlineColor);

/// Width of an outline rim when none is given: a share of the shape's smaller side.
float defaultOutlineWidth(Vector2 size);

/// Heights (0 at the bottom of the shape, 1 at its top) where the gloss ramp turns: flat dark below the
/// first, graded up to the base colour at the second, flat to the third, graded to the highlight at the
/// fourth, flat above. Flat bands keep most of a shape in one colour, which software rasterisers fill
/// several times faster than graded triangles.
inline constexpr std::array<float, 4> GlossBands{0.12f, 0.4f, 0.58f, 0.8f};

/// The colour of a glossy shape at `height` (0 bottom, 1 top); alpha stays the colour's.
Color glossColor(Color color, float height);

/// The colour with its red, green and blue scaled by `factor` (below 1 darker).
Color scaledColor(Color color, float factor);
/// The colour moved `amount` (0 to 1) of the way towards white.
Color lightenedColor(Color color, float amount);

} // namespace engine
