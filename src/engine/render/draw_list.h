// One frame's drawing, in order: what every renderer backend draws and what headless tests inspect.
#pragma once

#include "engine/core/color.h"
#include "engine/core/vector.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class GameObject;

// Declared here as in engine/core/field_traits.h, so that the names of the enums below are known
// wherever the enums are, and component fields of these types read by name.
template <class E>
struct EnumTable;

/// Maps a shape's local units to screen pixels: screen = (a*x + c*y + tx, b*x + d*y + ty).
/// Screen pixels have their origin at the top-left corner of the game's viewport, y pointing down.
struct Affine2 {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

    constexpr Vector2 apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    /// How much the mapping scales lengths (for line widths and the tessellation of curves).
    float scale() const { return std::sqrt(std::fabs(a * d - b * c)); }
    /// this ∘ other: applies `other` first.
    constexpr Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    static constexpr Affine2 translation(Vector2 t) { return {1, 0, 0, 1, t.x, t.y}; }
};

enum class ShapeKind : std::uint8_t {
    Box,        // size.x × size.y, centred on the local origin
    RoundedBox, // as Box, corners rounded by cornerRadius (local units)
    Circle,     // diameter size.x (an ellipse when size.y differs)
    Capsule,    // size.x × size.y with the shorter side fully rounded
    Polygon,    // convex or star-shaped outline of pointCount points, filled
    Polyline,   // open strip of pointCount points, lineWidth wide (local units)
    Text,       // text in the screen rectangle `rect`
};

/// How a shape is shaded; scenes choose it by name ("flat", "outlined", "glossy").
enum class Material : std::uint8_t {
    Flat,     // one colour
    Outlined, // the colour inside a rim of outlineWidth local units: outlineColor, or when its alpha is 0
              // the colour darkened
    Glossy,   // the colour with a light highlight towards the local top and a darker lower edge; the local
              // top is +y when the transform turns y over (world shapes under the camera), else -y
};

enum class TextAlign : std::uint8_t { Left, Center, Right };
enum class TextVAlign : std::uint8_t { Top, Middle, Bottom };

template <>
struct EnumTable<Material> {
    static constexpr std::array<std::pair<std::string_view, Material>, 3> entries{{
        {"flat", Material::Flat},
        {"outlined", Material::Outlined},
        {"glossy", Material::Glossy},
    }};
};

template <>
struct EnumTable<TextAlign> {
    static constexpr std::array<std::pair<std::string_view, TextAlign>, 3> entries{{
        {"left", TextAlign::Left},
        {"center", TextAlign::Center},
        {"right", TextAlign::Right},
    }};
};

template <>
struct EnumTable<TextVAlign> {
    static constexpr std::array<std::pair<std::string_view, TextVAlign>, 3> entries{{
        {"top", TextVAlign::Top},
        {"middle", TextVAlign::Middle},
        {"bottom", TextVAlign::Bottom},
    }};
};

struct DrawCommand {
    ShapeKind kind = ShapeKind::Box;
    Material material = Material::Flat;
    TextAlign align = TextAlign::Center;
    TextVAlign valign = TextVAlign::Middle;
    Affine2 transform;       // local units → screen pixels (unused by Text, which uses rect)
    Vector2 size{1, 1};      // local units
    float cornerRadius = 0;  // RoundedBox
    float lineWidth = 0;     // Polyline (at the first point)
    float endLineWidth = -1; // Polyline: width at the last point, linear along the length; < 0: lineWidth
    float outlineWidth = 0;  // Outlined material; 0 picks a width from the shape's size
    Color color;
    Color outlineColor{0, 0, 0, 1};
    Color endColor; // Polyline: colour at the last point when blendToEndColor
    bool blendToEndColor = false;
    std::uint32_t firstPoint = 0; // into DrawList::points (Polygon, Polyline)
    std::uint32_t pointCount = 0;
    std::uint32_t textIndex = 0; // into DrawList::texts (Text)
    float fontSize = 0;          // Text: pixel height of a line
    bool bold = false;           // Text
    float rectX = 0, rectY = 0, rectW = 0,
          rectH = 0;      // Text: screen rectangle, and the clip of ScrollRect content
    bool clipped = false; // when true, pixels outside clipX/Y/W/H are not drawn
    float clipX = 0, clipY = 0, clipW = 0, clipH = 0;
    const GameObject* source =
        nullptr; // the object that drew it (tests and debugging; never dereferenced by backends)
};

struct DrawList {
    Color clearColor{0, 0, 0, 1};
    int width = 0, height = 0; // the viewport, in pixels
    std::vector<DrawCommand> commands;
    std::vector<Vector2> points;
    std::vector<std::string> texts;

    void clear() {
        commands.clear();
        points.clear();
        texts.clear();
    }
    DrawCommand& add(const DrawCommand& command) { return commands.emplace_back(command); }
    DrawCommand& addText(DrawCommand command, std::string text) {
        command.kind = ShapeKind::Text;
        command.textIndex = static_cast<std::uint32_t>(texts.size());
        texts.push_back(std::move(text));
        return commands.emplace_back(command);
    }
    /// Copies `pts` into the point pool and makes `command` refer to them.
    DrawCommand& addPoints(DrawCommand command, const Vector2* pts, std::size_t count) {
        command.firstPoint = static_cast<std::uint32_t>(points.size());
        command.pointCount = static_cast<std::uint32_t>(count);
        points.insert(points.end(), pts, pts + count);
        return commands.emplace_back(command);
    }
};

} // namespace engine
