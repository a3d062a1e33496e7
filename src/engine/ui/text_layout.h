// Measuring and word-wrapping UI text, through the renderer or, headless, a fixed-width estimate.
#pragma once

#include "engine/core/vector.h"

#include <string>
#include <string_view>

namespace engine {

class Renderer;

/// Width of one character, as a fraction of the font size, when there is no renderer to ask.
inline constexpr float EstimatedCharacterWidth = 0.5f;

/// Size in pixels of `utf8` at `fontSize` pixels: the renderer's measure, or, without one, every code
/// point EstimatedCharacterWidth × fontSize wide and every line fontSize high.
Vector2 measureText(const Renderer* renderer, std::string_view utf8, float fontSize);

/// `utf8` with line breaks put between words so that each line fits `maxWidth` pixels; a word wider
/// than that stays whole on its own line. Existing line breaks are kept.
std::string wrapText(const Renderer* renderer, std::string_view utf8, float fontSize, float maxWidth);

} // namespace engine
