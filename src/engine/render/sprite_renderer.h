// A filled shape drawn with its object's world pose: box, rounded box, circle, capsule or polygon.
#pragma once

#include "engine/core/color.h"
#include "engine/core/component_registry.h"
#include "engine/core/vector.h"
#include "engine/render/bounds.h"
#include "engine/render/drawable_2d.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

enum class SpriteShape : std::uint8_t { Box, RoundedBox, Circle, Capsule, Polygon };

template <>
struct EnumTable<SpriteShape> {
    static constexpr std::array<std::pair<std::string_view, SpriteShape>, 5> entries{{
        {"box", SpriteShape::Box},
        {"roundedBox", SpriteShape::RoundedBox},
        {"circle", SpriteShape::Circle},
        {"capsule", SpriteShape::Capsule},
        {"polygon", SpriteShape::Polygon},
    }};
};

class SpriteRenderer : public Drawable2D {
public:
    static void describe(ComponentTypeBuilder<SpriteRenderer>& t);

    SpriteShape shape = SpriteShape::Box;
    /// Width and height in local units (a circle's diameters; a capsule rounds its shorter side fully).
    Vector2 size{1, 1};
    /// Corners of a roundedBox, in local units (at most half the shorter side).
    float cornerRadius = 0.1f;
    /// A polygon's outline in local units, convex or star-shaped about its centre.
    std::vector<Vector2> points;
    Color color = Color::white();
    Material material = Material::Flat;
    /// The rim of the outlined material; with alpha 0 (the default) the colour darkened.
    Color outlineColor = Color::clear();
    /// The rim's width in local units; 0 picks one from the size.
    float outlineWidth = 0.0f;
    /// Mirror the shape (its points and offset) about the object's local y or x axis; shading stays lit
    /// from the top.
    bool flipX = false;
    bool flipY = false;
    /// Where the shape's centre sits in the object's local units.
    Vector2 offset{};

    /// The world-space box around the shape as drawn now.
    Bounds bounds() const;
    /// The shape's local units (flip and offset included) to world units.
    Affine2 shapeToWorld() const;

    void collect(DrawList& out, const Affine2& worldToScreen) const override;
};

/// The draw-list kind of a sprite shape.
ShapeKind shapeKindOf(SpriteShape shape);

} // namespace engine
