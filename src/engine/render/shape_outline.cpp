/*
 * Turns rounded shapes and polygons into lists of outline points. Each of the four shape kinds is
 * first reduced to a straight core plus corner radii, so one routine can place the points for all
 * of them. The unit directions round the corners depend only on the segment count, so they are
 * made separately from the placing and can be kept in a table between shapes. The polygon
 * functions work on any closed point list, wrapping from the last point to the first.
 */
#include "engine/render/shape_outline.h"

#include "engine/core/mathf.h"

#include <algorithm>
#include <cmath>

namespace engine {

// In each case core plus radius equals half the absolute size, so a negative size gives the same
// shape as a positive one. A capsule of 4 by 2 has r = 1, giving core (1, 0) and radius (1, 1).
RoundedShape RoundedShape::of(ShapeKind kind, Vector2 size, float cornerRadius) {
    const Vector2 half{std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f};
    switch (kind) {
    case ShapeKind::RoundedBox: {
        // Capped at the shorter half side, since a larger radius would make the core negative.
        const float r = std::clamp(cornerRadius, 0.0f, std::min(half.x, half.y));
        return {{half.x - r, half.y - r}, {r, r}};
    }
    case ShapeKind::Circle:
        return {{0, 0}, half};
    case ShapeKind::Capsule: {
        const float r = std::min(half.x, half.y);
        return {{half.x - r, half.y - r}, {r, r}};
    }
    default:
        return {half, {0, 0}};
    }
}

RoundedShape RoundedShape::inset(float amount) const {
    RoundedShape s = *this;
    // Shrink the radius first; what it cannot absorb comes off the straight part.
    const float rx = std::max(radius.x - amount, 0.0f), ry = std::max(radius.y - amount, 0.0f);
    // With core 3, radius 1 and amount 1.5, the radius drops to 0 and the remaining 0.5 leaves
    // core 2.5.
    s.core.x = std::max(core.x - std::max(amount - radius.x, 0.0f), 0.0f);
    s.core.y = std::max(core.y - std::max(amount - radius.y, 0.0f), 0.0f);
    s.radius = {rx, ry};
    return s;
}

int circleSegments(float radiusPixels, float tolerance) {
    // Written as a negated test so that NaN also returns 0.
    if (!(radiusPixels >= 0.01f)) return 0;
    // Keeps the acos argument between 0 and 1; the check above ensures the lower bound does not
    // exceed the upper.
    const float t = std::clamp(tolerance, 0.01f, radiusPixels);
    // A chord over angle θ strays r·(1 − cos(θ/2)) from its arc.
    const float theta = 2.0f * std::acos(1.0f - t / radiusPixels);
    const int n = static_cast<int>(std::ceil(2.0f * Mathf::PI / std::max(theta, 1e-3f)));
    // Rounds up to a multiple of 4 so that each quarter gets whole segments: radius 10 and
    // tolerance 0.1 need 23, which becomes 24.
    return std::clamp((n + 3) / 4 * 4, 4, 128);
}

namespace {

/// The unit directions of the outline's points, corner by corner: corner 0 (top left) spans 90° to
/// 180°, then each corner a further quarter turn; a corner without segments is one point at its middle.
void cornerDirections(int k, std::vector<Vector2>& out) {
    for (int corner = 0; corner < 4; ++corner) {
        const float start = Mathf::PI * 0.5f * static_cast<float>(corner + 1);
        // Handled apart because the loop below would divide by zero.
        if (k == 0) {
            const float a = start + Mathf::PI * 0.25f;
            out.push_back({std::cos(a), std::sin(a)});
            continue;
        }
        // Both ends are included, so neighbouring corners repeat a direction; their different
        // centres make the straight edge between them.
        for (int i = 0; i <= k; ++i) {
            const float a = start + Mathf::PI * 0.5f * static_cast<float>(i) / static_cast<float>(k);
            out.push_back({std::cos(a), std::sin(a)});
        }
    }
}

void placeOutline(const RoundedShape& shape, int k, const std::vector<Vector2>& directions,
                  std::vector<Vector2>& out) {
    // Must stay in the corner order of cornerDirections, as points are matched by index.
    const Vector2 centres[4] = {{-shape.core.x, shape.core.y},
                                {-shape.core.x, -shape.core.y},
                                {shape.core.x, -shape.core.y},
                                {shape.core.x, shape.core.y}};
    // k + 1 points a corner (one when it has no segments).
    const auto perCorner = static_cast<std::size_t>(k) + 1;
    for (std::size_t i = 0; i < 4 * perCorner; ++i) {
        const Vector2 c = centres[i / perCorner], d = directions[i];
        out.push_back({c.x + shape.radius.x * d.x, c.y + shape.radius.y * d.y});
    }
}

} // namespace

const std::vector<Vector2>& OutlineDirections::of(int segmentsPerQuarter) {
    const auto k = static_cast<std::size_t>(std::max(segmentsPerQuarter, 0));
    // Growing the outer vector can move the tables, so a returned reference is good only until a
    // call with a larger count.
    if (tables_.size() <= k) tables_.resize(k + 1);
    std::vector<Vector2>& table = tables_[k];
    if (table.empty()) cornerDirections(static_cast<int>(k), table);
    return table;
}

void appendOutline(const RoundedShape& shape, int segmentsPerQuarter, std::vector<Vector2>& out) {
    const int k = std::max(segmentsPerQuarter, 0);
    std::vector<Vector2> directions;
    cornerDirections(k, directions);
    placeOutline(shape, k, directions, out);
}

void appendOutline(const RoundedShape& shape, int segmentsPerQuarter, OutlineDirections& directions,
                   std::vector<Vector2>& out) {
    const int k = std::max(segmentsPerQuarter, 0);
    placeOutline(shape, k, directions.of(k), out);
}

float signedArea2(const Vector2* points, std::size_t count) {
    float sum = 0.0f;
    // Starting j at the last point brings in the closing edge; with no points the loop never runs
    // and the sum is 0.
    for (std::size_t i = 0, j = count - 1; i < count; j = i++)
        sum += points[j].x * points[i].y - points[i].x * points[j].y;
    return sum;
}

bool isConvex(const Vector2* points, std::size_t count) {
    if (count < 3) return false;
    int sign = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const Vector2 a = points[i], b = points[(i + 1) % count], c = points[(i + 2) % count];
        const float cross = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
        // Collinear or repeated points have no turn to compare; if every corner is skipped, sign
        // stays 0 and the result is false.
        if (std::fabs(cross) < 1e-9f) continue;
        const int s = cross > 0 ? 1 : -1;
        if (sign == 0)
            sign = s;
        else if (s != sign)
            return false;
    }
    return sign != 0;
}

// Appends one point per input point, in the same order, or nothing for fewer than three.
void insetPolygon(const Vector2* points, std::size_t count, float amount, std::vector<Vector2>& out) {
    if (count < 3) return;
    const float orientation = signedArea2(points, count) >= 0.0f ? 1.0f : -1.0f;
    // The inward normal of an edge along d is (−d.y, d.x) for a counter-clockwise outline.
    const auto inwardNormal = [orientation](Vector2 from, Vector2 to) {
        const Vector2 d = (to - from).normalized();
        return Vector2{-d.y, d.x} * orientation;
    };
    for (std::size_t i = 0; i < count; ++i) {
        const Vector2 prev = points[(i + count - 1) % count], p = points[i], next = points[(i + 1) % count];
        const Vector2 n1 = inwardNormal(prev, p), n2 = inwardNormal(p, next);
        Vector2 bisector = (n1 + n2).normalized();
        // Opposite normals, where the outline folds straight back, cancel and leave no bisector.
        if (bisector == Vector2{}) bisector = n1;
        const float cosHalf = Vector2::dot(bisector, n1);
        // Dividing by the cosine moves both edges by the full amount: at a square corner it is
        // about 0.707, so amount 1 moves the point 1.414.
        const float reach = cosHalf > 0.25f ? amount / cosHalf : 4.0f * amount;
        out.push_back(p + bisector * reach);
    }
}

} // namespace engine
