#include "engine/platform/sdl_render_runs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>
#include <vector>

namespace sdl_render_test {

using namespace engine;

namespace {

using PixelSet = std::set<std::pair<int, int>>;

PixelSet pixelsOf(const std::vector<PixelRun>& runs) {
    PixelSet pixels;
    for (const PixelRun& r : runs)
        for (int y = r.y; y < r.y + r.h; ++y)
            for (int x = r.x; x < r.x + r.w; ++x)
                EXPECT_TRUE(pixels.insert({x, y}).second) << "pixel (" << x << ", " << y << ") twice";
    return pixels;
}

/// The pixels whose centres lie inside the box, left and top edges in, right and bottom out.
PixelSet centresIn(float left, float top, float right, float bottom) {
    PixelSet pixels;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) {
            const float cx = static_cast<float>(x) + 0.5f, cy = static_cast<float>(y) + 0.5f;
            if (cx >= left && cx < right && cy >= top && cy < bottom) pixels.insert({x, y});
        }
    return pixels;
}

} // namespace

TEST(ConvexRuns, CoverThePixelsWhoseCentresAreInside) {
    ConvexRuns runs;
    std::vector<PixelRun> out;
    // Fractional edges, and edges right on pixel centres (left and top count, right and bottom do not).
    runs.append({{10.3f, 5.5f}, {20.7f, 5.5f}, {20.7f, 9.5f}, {10.3f, 9.5f}}, 100, 100, out);
    ASSERT_EQ(out.size(), 1u); // rows alike merge
    EXPECT_EQ(pixelsOf(out), centresIn(10.3f, 5.5f, 20.7f, 9.5f));
    EXPECT_EQ(out[0].h, 4);
}

// Shapes that share an edge share no pixel and leave no gap: a box cut along its diagonal fills what
// the box does, once.
TEST(ConvexRuns, TrianglesSharingAnEdgeTileWithoutGapsOrOverlaps) {
    ConvexRuns runs;
    std::vector<PixelRun> upper, lower, box;
    const Vector2 a{12.2f, 8.7f}, b{61.4f, 8.7f}, c{61.4f, 40.1f}, d{12.2f, 40.1f};
    runs.append({a, b, c}, 100, 100, upper);
    runs.append({c, d, a}, 100, 100, lower);
    runs.append({a, b, c, d}, 100, 100, box);
    PixelSet tiles = pixelsOf(upper);
    for (const auto& p : pixelsOf(lower))
        EXPECT_TRUE(tiles.insert(p).second) << "(" << p.first << ", " << p.second << ") in both halves";
    EXPECT_EQ(tiles, pixelsOf(box));
    EXPECT_EQ(tiles, centresIn(12.2f, 8.7f, 61.4f, 40.1f));
}

TEST(ConvexRuns, StayInsideTheViewportAndSkipWhatCannotBeDrawn) {
    ConvexRuns runs;
    std::vector<PixelRun> out;
    // A turned square far larger than the viewport, in either winding.
    for (float sign : {1.0f, -1.0f}) {
        out.clear();
        std::vector<Vector2> square;
        for (int i = 0; i < 4; ++i) {
            const float angle = sign * (0.3f + 1.5707963f * static_cast<float>(i));
            square.push_back({50 + 1e5f * std::cos(angle), 40 + 1e5f * std::sin(angle)});
        }
        runs.append(square, 100, 80, out);
        EXPECT_EQ(pixelsOf(out).size(), 100u * 80u);
        for (const PixelRun& r : out) {
            EXPECT_GE(r.x, 0);
            EXPECT_GE(r.y, 0);
            EXPECT_LE(r.x + r.w, 100);
            EXPECT_LE(r.y + r.h, 80);
        }
    }
    out.clear();
    runs.append({{10, 10}, {std::nanf(""), 20}, {10, 30}}, 100, 80, out);
    runs.append({{10, 10}, {20, 10}}, 100, 80, out);
    runs.append({{200, 10}, {220, 10}, {220, 30}}, 100, 80, out); // off to the right
    EXPECT_TRUE(out.empty());
}

} // namespace sdl_render_test
