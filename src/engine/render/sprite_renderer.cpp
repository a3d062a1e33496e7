/*
 * Turns a sprite's fields into one draw command per frame and into a world-space box. Both
 * `collect` and `bounds` start from `shapeToWorld`, which places the shape by its offset and its
 * object's pose, and both mirror polygon points themselves. The other shapes are symmetric about
 * their centre axes, so for them a flip only moves the offset.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/shape_outline.h"
#include "engine/render/world_matrix.h"

#include <cmath>

namespace engine {

void SpriteRenderer::describe(ComponentTypeBuilder<SpriteRenderer>& t) {
    // sortingOrder is inherited from Drawable2D but is listed here with the sprite's own fields.
    t.field("shape", &SpriteRenderer::shape)
        .field("size", &SpriteRenderer::size)
        .field("cornerRadius", &SpriteRenderer::cornerRadius)
        .field("points", &SpriteRenderer::points)
        .field("color", &SpriteRenderer::color)
        .field("material", &SpriteRenderer::material)
        .field("outlineColor", &SpriteRenderer::outlineColor)
        .field("outlineWidth", &SpriteRenderer::outlineWidth)
        .field("flipX", &SpriteRenderer::flipX)
        .field("flipY", &SpriteRenderer::flipY)
        .field("offset", &SpriteRenderer::offset)
        .field("sortingOrder", &SpriteRenderer::sortingOrder);
}

ShapeKind shapeKindOf(SpriteShape shape) {
    switch (shape) {
    case SpriteShape::RoundedBox:
        return ShapeKind::RoundedBox;
    case SpriteShape::Circle:
        return ShapeKind::Circle;
    case SpriteShape::Capsule:
        return ShapeKind::Capsule;
    case SpriteShape::Polygon:
        return ShapeKind::Polygon;
    default:
        return ShapeKind::Box;
    }
}

Affine2 SpriteRenderer::shapeToWorld() const {
    // Flips mirror the geometry itself (points and offset) rather than the matrix, so the matrix keeps its
    // handedness and the glossy highlight stays on top.
    const Vector2 flip{flipX ? -1.0f : 1.0f, flipY ? -1.0f : 1.0f};
    // The offset is applied before the object's pose, so it turns and scales with the object. Only
    // the offset is mirrored here; callers must flip polygon points before applying this matrix.
    return localToWorldMatrix(*transform()) * Affine2::translation({offset.x * flip.x, offset.y * flip.y});
}

Bounds SpriteRenderer::bounds() const {
    const Affine2 m = shapeToWorld();
    const Vector2 centre{m.tx, m.ty};
    if (shape == SpriteShape::Polygon) {
        if (points.empty()) return {centre, centre};
        const Vector2 flip{flipX ? -1.0f : 1.0f, flipY ? -1.0f : 1.0f};
        // The box is seeded from a real point, since the shape's centre may lie outside the
        // outline.
        const Vector2 first = m.apply({points[0].x * flip.x, points[0].y * flip.y});
        Bounds b{first, first};
        for (Vector2 p : points)
            b.encapsulate(m.apply({p.x * flip.x, p.y * flip.y}));
        return b;
    }
    // The shape is a rectangle grown by an ellipse: the extents of each add up.
    const RoundedShape s = RoundedShape::of(shapeKindOf(shape), size, cornerRadius);
    // Under rotation a rectangle's reach adds up by absolute values, while an ellipse's combines
    // as a hypotenuse. Turned 45°, a circle of radius 1 still reaches 1, but a box of half size 1
    // reaches about 1.414.
    const float ex = std::fabs(m.a) * s.core.x + std::fabs(m.c) * s.core.y +
                     std::hypot(m.a * s.radius.x, m.c * s.radius.y);
    const float ey = std::fabs(m.b) * s.core.x + std::fabs(m.d) * s.core.y +
                     std::hypot(m.b * s.radius.x, m.d * s.radius.y);
    return {{centre.x - ex, centre.y - ey}, {centre.x + ex, centre.y + ey}};
}

void SpriteRenderer::collect(DrawList& out, const Affine2& worldToScreen) const {
    // A fully transparent fill can still leave a visible rim, so the early exit needs both to be
    // invisible.
    const bool rimShows = material == Material::Outlined && outlineColor.a > 0.0f;
    if (color.a <= 0.0f && !rimShows) return;
    DrawCommand command;
    command.kind = shapeKindOf(shape);
    command.material = material;
    command.transform = worldToScreen * shapeToWorld();
    command.size = size;
    command.cornerRadius = cornerRadius;
    command.outlineWidth = outlineWidth;
    command.color = color;
    command.outlineColor = outlineColor;
    command.source = gameObject();
    if (shape != SpriteShape::Polygon) {
        out.add(command);
        return;
    }
    if (points.size() < 3) return;
    const Vector2 flip{flipX ? -1.0f : 1.0f, flipY ? -1.0f : 1.0f};
    // The list's point array is shared by its polygons, so the start index must be taken before
    // appending: with 12 points already stored, a pentagon records first 12 and count 5.
    command.firstPoint = static_cast<std::uint32_t>(out.points.size());
    command.pointCount = static_cast<std::uint32_t>(points.size());
    for (Vector2 p : points)
        out.points.push_back({p.x * flip.x, p.y * flip.y});
    out.add(command);
}

} // namespace engine
