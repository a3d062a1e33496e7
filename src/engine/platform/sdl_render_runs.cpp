/*
 * Fills convex outlines by scanline: each edge records where it crosses the centres of its rows,
 * and the span between the outermost crossings becomes a run. One rounding rule, firstCovered(),
 * serves rows and columns alike, which is what makes neighbouring shapes meet without gap or
 * overlap.
 */
#include "engine/platform/sdl_render_runs.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {
/// The first pixel whose centre lies at or past `v` (clamped, so that far-off outlines convert safely).
int firstCovered(float v, int limit) {
    // Pixel 2 has its centre at 2.5, so 2.5 gives 2 and 2.6 gives 3.
    return static_cast<int>(std::ceil(std::clamp(v - 0.5f, -1.0f, static_cast<float>(limit))));
}
} // namespace

void ConvexRuns::append(const std::vector<Vector2>& outline, int width, int height,
                        std::vector<PixelRun>& out) {
    const std::size_t n = outline.size();
    if (n < 3 || width <= 0 || height <= 0) return;
    float top = std::numeric_limits<float>::max(), bottom = std::numeric_limits<float>::lowest();
    for (const Vector2& p : outline) {
        // A single corner that is not finite drops the whole outline.
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    const int row0 = std::max(firstCovered(top, height), 0);
    const int row1 = std::min(firstCovered(bottom, height), height);
    if (row0 >= row1) return;
    // Per row, the leftmost and rightmost crossing of an edge; each edge walks only its own rows.
    const auto rows = static_cast<std::size_t>(row1 - row0);
    lefts_.assign(rows, std::numeric_limits<float>::max());
    rights_.assign(rows, std::numeric_limits<float>::lowest());
    for (std::size_t i = 0; i < n; ++i) {
        Vector2 a = outline[i], b = outline[(i + 1) % n];
        // A level edge would divide by zero below; the edges that meet its ends bound the shape
        // there.
        if (a.y == b.y) continue;
        if (a.y > b.y) std::swap(a, b);
        // Rows are half-open, so a corner lying exactly on a row's centre counts for the edge that
        // starts there, not the one that ends there.
        const int from = std::max(firstCovered(a.y, height), row0);
        const int to = std::min(firstCovered(b.y, height), row1);
        const float slope = (b.x - a.x) / (b.y - a.y);
        for (int r = from; r < to; ++r) {
            const float x = a.x + (static_cast<float>(r) + 0.5f - a.y) * slope;
            const auto k = static_cast<std::size_t>(r - row0);
            lefts_[k] = std::min(lefts_[k], x);
            rights_[k] = std::max(rights_[k], x);
        }
    }
    const std::size_t first = out.size();
    for (std::size_t k = 0; k < rows; ++k) {
        // A row no edge crossed still has its starting values, left above right.
        if (!(lefts_[k] <= rights_[k])) continue;
        const int x0 = std::max(firstCovered(lefts_[k], width), 0);
        const int x1 = std::min(firstCovered(rights_[k], width), width);
        if (x0 >= x1) continue;
        const int y = row0 + static_cast<int>(k);
        if (out.size() > first) {
            PixelRun& last = out.back();
            // A box from (2, 3) to (6, 8) ends as the single run {2, 3, 4, 5}. Only runs added by
            // this call are extended.
            if (last.x == x0 && last.w == x1 - x0 && last.y + last.h == y) {
                ++last.h;
                continue;
            }
        }
        out.push_back({x0, y, x1 - x0, 1});
    }
}

} // namespace engine
