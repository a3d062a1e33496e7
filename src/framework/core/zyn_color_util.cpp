#include "framework/core/zyn_color_util.h"

#include "engine/core/random.h"

#include <stdexcept>
#include <string>

engine::Color ZYNColorUtil::randColor(bool randA) {
    if (MAX_COLOR < 2)
        throw std::logic_error("ZYNColorUtil::randColor: MAX_COLOR is " + std::to_string(MAX_COLOR) +
                               ", it must be at least 2");
    const auto channel = [] { return engine::Random::range(1, MAX_COLOR) / static_cast<float>(MAX_COLOR); };
    engine::Color c;
    c.r = channel();
    c.g = channel();
    c.b = channel();
    c.a = 1.0f;
    if (randA) {
        // The alpha draw is made and thrown away: colours stay opaque, but a seeded sequence must
        // advance exactly as it always has for randColor(true), or every later draw would change.
        (void)engine::Random::range(100, MAX_COLOR);
    }
    return c;
}
