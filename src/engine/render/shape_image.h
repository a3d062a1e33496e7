// Rounded shapes drawn into small images with smooth edges, for backends that copy images faster than
// they fill triangles (SDL's software renderer); the look matches the tessellated shapes.
#pragma once

#include "engine/render/draw_list.h"
#include "engine/render/tessellate.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

/// Everything that decides the pixels of a shape's image, in screen pixels. Two commands with equal
/// parameters (up to `centre`) draw the same image.
struct ShapeImageParams {
    ShapeKind kind = ShapeKind::Box;
    Material material = Material::Flat;
    Vector2 core;          // half extents of the straight part, pixels
    Vector2 radius;        // corner radii, pixels
    float rimWidth = 0.0f; // Outlined, pixels
    Rgba8 color;
    Rgba8 rim;
    /// Which way is the shape's local top on screen (unit vector, y down), for the gloss; kept to one of
    /// 32 directions so that a turning shape reuses a few images.
    int upStep = 0;
    /// The shape's centre on screen (not part of the image).
    Vector2 centre;

    Vector2 halfExtents() const { return core + radius; }
    static constexpr int UpSteps = 32;
};

/// The image parameters of `command` when its image can stand for it: a box, rounded box, circle or capsule
/// that is upright (or a circle turned any way) and not sheared. Nothing for other commands.
std::optional<ShapeImageParams> shapeImageParams(const DrawCommand& command);

struct ShapeImage {
    int width = 0;
    int height = 0;
    std::vector<Rgba8> pixels; // rows top to bottom, not premultiplied
    /// Where the shape's centre falls in the image, in pixels from its top-left corner.
    Vector2 centre;
};

/// Draws the shape with a one-pixel soft edge into `out` (its storage is reused).
void rasterizeShapeImage(const ShapeImageParams& params, ShapeImage& out);

} // namespace engine
