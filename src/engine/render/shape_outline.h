// Outlines of the rounded shapes in local units, and how finely a curve is cut for its size on screen.
#pragma once

#include "engine/core/vector.h"
#include "engine/render/draw_list.h"

#include <vector>

namespace engine {

/// Box, rounded box, circle (ellipse) and capsule alike: a rectangle of half extents `core` grown by an
/// ellipse of radii `radius`, both centred on the local origin.
struct RoundedShape {
    Vector2 core;
    Vector2 radius;

    /// The shape a command of `kind` (Box, RoundedBox, Circle or Capsule) describes.
    static RoundedShape of(ShapeKind kind, Vector2 size, float cornerRadius);

    Vector2 halfExtents() const { return core + radius; }
    /// The shape shrunk by `amount` on every side (corners keep their centres while they can).
    RoundedShape inset(float amount) const;
};

/// Segments for a whole turn of a curve of `radiusPixels`, so that no chord strays more than `tolerance`
/// pixels from the curve: a multiple of 4 from 4 to 128, 0 for a radius under a hundredth of a pixel.
int circleSegments(float radiusPixels, float tolerance);

/// Appends the outline of `shape` counter-clockwise (y up) from the left end of its top edge, with
/// `segmentsPerQuarter` chords on each rounded corner. Corners of a zero radius are single points; the
/// point count is always 4 * (segmentsPerQuarter + 1) so that two outlines made with the same count pair
/// up point by point.
void appendOutline(const RoundedShape& shape, int segmentsPerQuarter, std::vector<Vector2>& out);

/// The unit directions appendOutline turns its corners through, worked out once per segment count:
/// outlines made with them are the same, point for point, as without, with no trigonometry per shape.
class OutlineDirections {
public:
    /// 4 * (segmentsPerQuarter + 1) directions, corner by corner.
    const std::vector<Vector2>& of(int segmentsPerQuarter);

private:
    std::vector<std::vector<Vector2>> tables_; // by segment count
};

/// appendOutline with its corners' directions from `directions`.
void appendOutline(const RoundedShape& shape, int segmentsPerQuarter, OutlineDirections& directions,
                   std::vector<Vector2>& out);

/// Whether the closed outline turns the same way at every point (collinear points are allowed).
bool isConvex(const Vector2* points, std::size_t count);

/// Twice the signed area of the closed outline (positive counter-clockwise in a y-up frame).
float signedArea2(const Vector2* points, std::size_t count);

/// The outline moved inwards by `amount` along the bisector of each corner (mitred, the miter capped at
/// four times `amount` so spikes stay bounded).
void insetPolygon(const Vector2* points, std::size_t count, float amount, std::vector<Vector2>& out);

} // namespace engine
