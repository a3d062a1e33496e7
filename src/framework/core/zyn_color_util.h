// Random opaque colours for game code, drawn from the engine's shared generator.
#pragma once

#include "engine/core/color.h"

class ZYNColorUtil {
public:
    /// Channels are drawn as integers from [1, MAX_COLOR) and divided by MAX_COLOR, so no channel is
    /// ever exactly 0 or 1.
    static inline int MAX_COLOR = 256;

    static engine::Color randColor() { return randColor(false); }
    /// Draws red, green then blue; the colour is always opaque. With `randA` one more draw is made
    /// after blue (see the definition). Throws std::logic_error when MAX_COLOR is below 2, where no
    /// channel could be drawn.
    static engine::Color randColor(bool randA);
};
