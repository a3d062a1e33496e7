// An axis-aligned box in the world, as drawables report what they cover.
#pragma once

#include "engine/core/vector.h"

#include <algorithm>

namespace engine {

struct Bounds {
    Vector2 min;
    Vector2 max;

    Vector2 center() const { return (min + max) * 0.5f; }
    Vector2 size() const { return max - min; }
    Vector2 extents() const { return (max - min) * 0.5f; }
    bool contains(Vector2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    bool intersects(const Bounds& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
    }
    /// Grows the box to take in `p`.
    void encapsulate(Vector2 p) {
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
};

} // namespace engine
