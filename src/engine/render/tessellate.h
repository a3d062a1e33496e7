// Turns draw commands into coloured triangles in screen pixels, for any backend that draws triangles.
#pragma once

#include "engine/core/color.h"
#include "engine/render/bounds.h"
#include "engine/render/draw_list.h"
#include "engine/render/shape_outline.h"

#include <cstdint>
#include <vector>

namespace engine {

struct Rgba8 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;

    static Rgba8 from(Color c);
    constexpr bool operator==(const Rgba8&) const = default;
};

/// A corner of a triangle: a screen position and a colour (laid out as SDL expects: two floats, four bytes).
struct Vertex {
    float x = 0.0f, y = 0.0f;
    Rgba8 color;
};

struct TriangleMesh {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices; // three per triangle, into vertices

    void clear() {
        vertices.clear();
        indices.clear();
    }
    std::size_t triangleCount() const { return indices.size() / 3; }
};

struct TessellationOptions {
    /// Width in pixels of a fringe fading from a shape's colour to transparent around every shape, which
    /// smooths the edges where the backend blends cheaply; 0 leaves hard, opaque edges.
    float antiAliasWidth = 0.0f;
    /// How far, in pixels, the chords of a curve may stray from it: curves get as many segments as their
    /// size on screen needs.
    float curveTolerance = 0.3f;
};

/// A shape of one or two plain colours as screen outlines, for backends that fill polygons themselves.
struct SolidShape {
    std::vector<Vector2> outer; // convex; empty when the shape draws nothing
    Rgba8 outerColor;
    std::vector<Vector2> inner; // convex, drawn over `outer` (an outlined shape's fill); empty when none
    Rgba8 innerColor;
};

/// Keeps its scratch buffers between calls, so a backend that holds one allocates nothing in steady state.
class Tessellator {
public:
    explicit Tessellator(TessellationOptions options = {}) : options_(options) {}

    const TessellationOptions& options() const { return options_; }
    void setOptions(TessellationOptions options) { options_ = options; }

    /// Appends the triangles of `command` (one of `list`'s; Text makes none) to `out`. Shapes wholly
    /// outside the viewport or their clip rectangle make none either. Returns true when any vertex it
    /// added is translucent, so the triangles need blending.
    bool append(const DrawCommand& command, const DrawList& list, TriangleMesh& out);
    /// A screen box that holds every triangle append() makes of `command` (fringe and mitres included),
    /// before any cut by the viewport or the clip. Text, and shapes that make no triangles, give an
    /// empty box (min above max); a transform that makes points that are not finite, a box over
    /// everything.
    Bounds screenBounds(const DrawCommand& command, const DrawList& list) const;
    /// The outlines of `command` when it is convex and either one plain colour (flat) or an opaque rim
    /// around an opaque fill (outlined), and there is no fringe: filled in order, they cover what
    /// append()'s triangles would. False for anything else (text, polylines, glossy, concave, translucent
    /// outlines, a fringe); true with no outline when the shape draws nothing.
    bool solidShape(const DrawCommand& command, const DrawList& list, SolidShape& out);

private:
    struct Outline {
        RoundedShape shape;
        int perQuarter = 0;
        bool convex = true;
        Vector2 half; // of the local outline's box
    };
    /// The command's outline into local_ and, transformed, screen_; false when it has none.
    bool outline(const DrawCommand& command, const DrawList& list, Outline& o);
    bool appendPolyline(const DrawCommand& command, const DrawList& list, TriangleMesh& out);
    /// The polyline in screen_ as a strip of halfWidths_ (scaled, less an inset) in colors_.
    void strip(TriangleMesh& out, float halfWidthScale, float halfWidthInset);
    /// Copies `points` (and their colours) into the scratch lists without points that nearly repeat the one
    /// before (or the first, at the end); returns how many are left.
    std::size_t dedupe(const std::vector<Vector2>& points, const std::vector<Rgba8>& colors);
    void fillConvex(const std::vector<Vector2>& points, const std::vector<Rgba8>& colors, TriangleMesh& out);
    void fillFan(const std::vector<Vector2>& points, const std::vector<Rgba8>& colors, Rgba8 centre,
                 TriangleMesh& out);
    void fill(const std::vector<Vector2>& points, const std::vector<Rgba8>& colors, bool convex, Rgba8 centre,
              TriangleMesh& out);
    void ring(const std::vector<Vector2>& outer, const std::vector<Vector2>& inner, Rgba8 color,
              TriangleMesh& out);
    void fringe(const std::vector<Vector2>& points, const std::vector<Rgba8>& colors, TriangleMesh& out);
    void glossyBands(const DrawCommand& command, TriangleMesh& out);

    TessellationOptions options_;
    // Scratch, reused from call to call.
    std::vector<Vector2> local_, inner_, screen_, screenInner_, band_, clip_;
    std::vector<Rgba8> colors_, spareColors_, bandColors_, clipColors_;
    std::vector<float> lengths_, halfWidths_;
    std::vector<Vector2> normals_;
    std::vector<Vector2> edgeNormals_; // the fringe's, outward, one per edge
    OutlineDirections directions_;
    std::vector<Vector2> dedupePoints_;
    std::vector<Rgba8> dedupeColors_;
};

/// The rim of an Outlined command in local units: its outlineWidth, or one from the size when that is 0;
/// never under a pixel on screen nor over the smaller of `halfExtents` (local units).
float outlineWidthOf(const DrawCommand& command, Vector2 halfExtents);

/// The triangles of one command on their own (tests, tools).
TriangleMesh tessellate(const DrawCommand& command, const DrawList& list, TessellationOptions options = {});

} // namespace engine
