// Screen rectangles in whole pixels, and a few of them standing for the area the live commands drew.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine {

/// Pixels [left, right) × [top, bottom) of the viewport; empty when either side is not positive.
struct PixelRect {
    int left = 0, top = 0, right = 0, bottom = 0;

    bool empty() const { return right <= left || bottom <= top; }
    std::int64_t area() const {
        return empty() ? 0
                       : static_cast<std::int64_t>(right - left) * static_cast<std::int64_t>(bottom - top);
    }
    bool intersects(const PixelRect& o) const {
        return !empty() && !o.empty() && left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
    bool contains(const PixelRect& o) const {
        return o.empty() || (left <= o.left && top <= o.top && o.right <= right && o.bottom <= bottom);
    }
    /// The smallest rectangle holding both (an empty one adds nothing).
    PixelRect united(const PixelRect& o) const {
        if (empty()) return o;
        if (o.empty()) return *this;
        return {std::min(left, o.left), std::min(top, o.top), std::max(right, o.right),
                std::max(bottom, o.bottom)};
    }
    PixelRect intersected(const PixelRect& o) const {
        return {std::max(left, o.left), std::max(top, o.top), std::min(right, o.right),
                std::min(bottom, o.bottom)};
    }
    bool operator==(const PixelRect&) const = default;
};

/// Covers every rectangle added with at most `MaxRects` rectangles: when one too many is added, the two
/// whose union wastes the least area merge. A single bounding box would make everything drawn after a
/// small moving thing in one corner and a large one in the other count as overlapped; a handful keeps the
/// test cheap and still tight.
class PixelRegion {
public:
    static constexpr std::size_t MaxRects = 8;

    void clear() { rects_.clear(); }
    void add(const PixelRect& rect);
    bool intersects(const PixelRect& rect) const;
    const std::vector<PixelRect>& rects() const { return rects_; }

private:
    std::vector<PixelRect> rects_;
};

} // namespace engine
