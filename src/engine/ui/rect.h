// An axis-aligned rectangle: position of its minimum corner and its size.
#pragma once

#include "engine/core/vector.h"

#include <algorithm>

namespace engine {

/// In canvas space y points up and (x, y) is the lower-left corner; in screen pixels y points down and
/// (x, y) is the top-left corner. Either way `contains` takes the min edges in and leaves the max edges
/// out, so neighbouring rectangles never both contain a point.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    static constexpr Rect minMax(Vector2 min, Vector2 max) {
        return {min.x, min.y, max.x - min.x, max.y - min.y};
    }

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 min() const { return {x, y}; }
    constexpr Vector2 max() const { return {x + width, y + height}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr bool empty() const { return !(width > 0.0f && height > 0.0f); }

    constexpr bool contains(Vector2 p) const { return p.x >= x && p.x < xMax() && p.y >= y && p.y < yMax(); }
    /// The overlap of both; empty (zero size) when they do not meet.
    constexpr Rect intersection(const Rect& o) const {
        const float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
        const float x1 = std::min(xMax(), o.xMax()), y1 = std::min(yMax(), o.yMax());
        return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    constexpr bool operator==(const Rect&) const = default;
};

} // namespace engine
