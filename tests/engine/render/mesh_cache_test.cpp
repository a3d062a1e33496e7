/*
 * Checks that a cache of tessellated shapes gives the triangles that tessellating from scratch
 * would give. Each parameterised test first draws a shape over two frames so that the cache keeps
 * it, then draws a variant and compares the result with that of a separate tessellator. Moves,
 * turns and small zooms must be served from the kept triangles, which the hit counter proves,
 * while other changes must yield a newly made mesh. Two plain tests at the end cover forgetting
 * unused shapes and a change of tessellation options.
 */
#include "render_fixture.h"

#include "engine/render/mesh_cache.h"

#include <cmath>
#include <functional>

namespace render_test {

namespace {

// The cached and the reference path must use the same options, or their meshes would differ for
// reasons that have nothing to do with the cache.
constexpr TessellationOptions Smooth{1.0f, 0.3f};

/// The viewport, with a polygon's and a polyline's points at the start of the pool.
DrawList viewport() {
    DrawList list;
    list.width = 2080;
    list.height = 1170;
    // Polygon and polyline commands refer to these five points by index, so their firstPoint and
    // pointCount have to match this pool.
    list.points = {{-20, -10}, {25, -12}, {30, 15}, {-5, 22}, {-28, 4}};
    return list;
}

// Replaces the position and leaves scale, turn and flip alone, so the result differs from the
// original by a pure move.
DrawCommand placed(DrawCommand c, float x, float y) {
    c.transform.tx = x;
    c.transform.ty = y;
    return c;
}

// Scales the linear part but not tx and ty, so the shape grows about its own origin and stays
// where it is.
DrawCommand zoomed(DrawCommand c, float zoom) {
    Affine2& m = c.transform;
    m.a *= zoom;
    m.b *= zoom;
    m.c *= zoom;
    m.d *= zoom;
    return c;
}

struct CacheCase {
    const char* name;
    DrawCommand command;
};

DrawCommand command(ShapeKind kind, Material material, Vector2 size) {
    DrawCommand c;
    c.kind = kind;
    c.material = material;
    c.size = size;
    c.cornerRadius = 6;
    c.color = Color::fromRgba8(200, 120, 40);
    // Turned a little and flipped, as the camera shows world shapes.
    c.transform = {0.8f * std::cos(0.3f),
                   0.8f * std::sin(0.3f),
                   0.8f * std::sin(0.3f),
                   -0.8f * std::cos(0.3f),
                   500,
                   400};
    // Only these kinds read the point pool. The line tapers from 6 to 2 and fades to a
    // half-transparent end colour, so width and colour both vary along it.
    if (kind == ShapeKind::Polygon || kind == ShapeKind::Polyline) {
        c.firstPoint = 0;
        c.pointCount = 5;
        c.lineWidth = 6;
        c.endLineWidth = 2;
        c.blendToEndColor = true;
        c.endColor = Color::fromRgba8(20, 40, 220, 128);
    }
    return c;
}

const CacheCase Cases[] = {
    {"FlatBox", command(ShapeKind::Box, Material::Flat, {80, 30})},
    {"OutlinedRoundedBox", command(ShapeKind::RoundedBox, Material::Outlined, {80, 40})},
    {"GlossyCircle", command(ShapeKind::Circle, Material::Glossy, {60, 60})},
    {"TranslucentCapsule",
     [] {
         DrawCommand c = command(ShapeKind::Capsule, Material::Flat, {30, 90});
         c.color.a = 0.5f;
         return c;
     }()},
    {"OutlinedPolygon", command(ShapeKind::Polygon, Material::Outlined, {1, 1})},
    {"GlossyPolyline", command(ShapeKind::Polyline, Material::Glossy, {1, 1})},
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of CacheCase;
// failures then show the name instead of raw bytes.
void PrintTo(const CacheCase& c, std::ostream* os) {
    *os << c.name;
}

// Holds one cache, tessellator and draw list per test. cached() goes through them, while fresh()
// builds its own tessellator and so never alters the cache or its hit count.
class MeshCacheTest : public ::testing::TestWithParam<CacheCase> {
protected:
    /// The command's triangles through the cache, on their own.
    TriangleMesh cached(const DrawCommand& c, bool* blended = nullptr) {
        TriangleMesh mesh;
        const bool b = cache.append(tessellator, c, list, mesh);
        if (blended) *blended = b;
        return mesh;
    }
    TriangleMesh fresh(const DrawCommand& c, bool* blended = nullptr) {
        Tessellator own(Smooth);
        TriangleMesh mesh;
        const bool b = own.append(c, list, mesh);
        if (blended) *blended = b;
        return mesh;
    }
    /// Draws `c` twice over two frames, so that the cache keeps it.
    void keep(const DrawCommand& c) {
        // One draw is not enough: the shape has to come back in a second frame. endFrame closes
        // each frame, so both calls belong in the loop.
        for (int i = 0; i < 2; ++i) {
            cached(c);
            cache.endFrame();
        }
    }

    DrawList list = viewport();
    Tessellator tessellator{Smooth};
    MeshCache cache{3};
};

// The sizes are asserted before the loop because it indexes both meshes. The tolerance applies to
// positions alone; colours and indices must match exactly.
void expectSameTriangles(const TriangleMesh& got, const TriangleMesh& want, float tolerance) {
    ASSERT_EQ(got.indices, want.indices);
    ASSERT_EQ(got.vertices.size(), want.vertices.size());
    for (std::size_t i = 0; i < got.vertices.size(); ++i) {
        EXPECT_NEAR(got.vertices[i].x, want.vertices[i].x, tolerance) << "vertex " << i;
        EXPECT_NEAR(got.vertices[i].y, want.vertices[i].y, tolerance) << "vertex " << i;
        EXPECT_EQ(got.vertices[i].color, want.vertices[i].color) << "vertex " << i;
    }
}

} // namespace

TEST_P(MeshCacheTest, AMovedShapeIsCopiedAsTheTessellatorWouldMakeIt) {
    const DrawCommand c = GetParam().command;
    keep(c);
    // keep() may itself change the counter, so hits are read after it and the test checks the
    // difference.
    const long hits = cache.stats().hits;
    // The first entry is the unmoved shape, which must hit as well, so three draws make three
    // hits. The small tolerance allows for float rounding when the kept corners are shifted.
    for (const DrawCommand& moved : {c, placed(c, 1700.5f, 95.25f), placed(c, 12.0f, 1100.0f)}) {
        bool blended = false, wanted = false;
        const TriangleMesh got = cached(moved, &blended);
        expectSameTriangles(got, fresh(moved, &wanted), 1e-3f);
        EXPECT_EQ(blended, wanted);
    }
    EXPECT_EQ(cache.stats().hits, hits + 3);
}

// The camera zooms a little from frame to frame: the kept triangles scale with it.
TEST_P(MeshCacheTest, ASlightlyZoomedShapeIsScaledFromTheKeptOne) {
    const DrawCommand c = GetParam().command;
    keep(c);
    const long hits = cache.stats().hits;
    // A zoom of 1.03 is small enough to reuse the kept mesh; the 1.2 used further down is past the
    // limit.
    const DrawCommand near = placed(zoomed(c, 1.03f), 900, 600);
    const TriangleMesh got = cached(near), want = fresh(near);
    EXPECT_EQ(cache.stats().hits, hits + 1);
    // Area and bounding box are compared rather than single corners, so the scaled mesh need not
    // have the same corners as one made for the new size.
    EXPECT_NEAR(meshArea(got), meshArea(want), meshArea(want) * 0.01f);
    // Every kept corner lies where the tessellator puts the shape: within a fraction of a pixel.
    const auto box = [](const TriangleMesh& m) {
        // The bounds start inside out, so the first vertex replaces both of them.
        Vector2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
        for (const Vertex& v : m.vertices) {
            lo = {std::min(lo.x, v.x), std::min(lo.y, v.y)};
            hi = {std::max(hi.x, v.x), std::max(hi.y, v.y)};
        }
        return std::pair{lo, hi};
    };
    const auto [gotLo, gotHi] = box(got);
    const auto [wantLo, wantHi] = box(want);
    EXPECT_NEAR(gotLo.x, wantLo.x, 0.25f);
    EXPECT_NEAR(gotLo.y, wantLo.y, 0.25f);
    EXPECT_NEAR(gotHi.x, wantHi.x, 0.25f);
    EXPECT_NEAR(gotHi.y, wantHi.y, 0.25f);
}

// A ragdoll's limb turns every frame: its kept triangles turn with it (on screen, about the shape's
// origin), as the tessellator would make them turned.
TEST_P(MeshCacheTest, ATurnedShapeIsTurnedFromTheKeptOne) {
    const DrawCommand c = GetParam().command;
    keep(c);
    const long hits = cache.stats().hits;
    for (const float degrees : {3.0f, 90.0f, 200.0f, -45.0f}) {
        SCOPED_TRACE(degrees);
        const float r = degrees * 3.14159265f / 180.0f;
        DrawCommand turned = placed(c, 900, 600);
        // Multiplying from the left turns the shape after its own scale and flip, that is, on
        // screen. The product also swings the position around the screen's origin, which is why tx
        // and ty are set again below.
        const Affine2 onScreen{std::cos(r), std::sin(r), -std::sin(r), std::cos(r)};
        turned.transform = onScreen * turned.transform;
        turned.transform.tx = 900;
        turned.transform.ty = 600;
        bool blended = false, wanted = false;
        const TriangleMesh got = cached(turned, &blended), want = fresh(turned, &wanted);
        EXPECT_EQ(blended, wanted);
        // The same points and colours; the tessellator may start cutting a turned outline into
        // triangles at another corner, which covers the same pixels in the same colours.
        ASSERT_EQ(got.vertices.size(), want.vertices.size());
        // Only the number of indices is compared, not their order, and the area check below makes
        // up for it: the triangles must still cover the same surface.
        ASSERT_EQ(got.indices.size(), want.indices.size());
        for (std::size_t i = 0; i < got.vertices.size(); ++i) {
            EXPECT_NEAR(got.vertices[i].x, want.vertices[i].x, 2e-3f) << "vertex " << i;
            EXPECT_NEAR(got.vertices[i].y, want.vertices[i].y, 2e-3f) << "vertex " << i;
            EXPECT_EQ(got.vertices[i].color, want.vertices[i].color) << "vertex " << i;
        }
        EXPECT_NEAR(meshArea(got), meshArea(want), meshArea(want) * 1e-4f);
    }
    EXPECT_EQ(cache.stats().hits, hits + 4);
}

// Whatever else changes, the shape is made anew, exactly as the tessellator makes it.
TEST_P(MeshCacheTest, AShapeThatChangedIsTessellatedAnew) {
    const DrawCommand c = GetParam().command;
    // Each entry is something that a move, an even zoom or a turn cannot produce, or a zoom too
    // large to reuse. Some do not matter to some kinds, such as a moved point for a box, so the
    // test compares meshes and does not count hits.
    const std::pair<const char*, std::function<void(DrawCommand&, DrawList&)>> changes[] = {
        {"colour", [](DrawCommand& d, DrawList&) { d.color = Color::fromRgba8(10, 200, 90); }},
        {"fade", [](DrawCommand& d, DrawList&) { d.color.a = 0.25f; }},
        {"rim", [](DrawCommand& d, DrawList&) { d.outlineColor = Color::fromRgba8(250, 250, 0); }},
        {"size", [](DrawCommand& d, DrawList&) { d.size = d.size * 1.5f; }},
        {"skew", [](DrawCommand& d, DrawList&) { d.transform = d.transform * Affine2{1, 0, 0.1f, 1}; }},
        {"mirror", [](DrawCommand& d, DrawList&) { d.transform = Affine2{-1, 0, 0, 1} * d.transform; }},
        {"stretch", [](DrawCommand& d, DrawList&) { d.transform.a *= 1.02f; }},
        {"zoom past the limit", [](DrawCommand& d, DrawList&) { d = zoomed(d, 1.2f); }},
        {"clip",
         [](DrawCommand& d, DrawList&) {
             d.clipped = true;
             d.clipW = d.clipH = 2000;
         }},
        {"point", [](DrawCommand&, DrawList& l) { l.points[2].x += 3; }},
        {"line width", [](DrawCommand& d, DrawList&) { d.lineWidth = 9; }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        // The point change edits the shared list, so it is rebuilt for each entry, and the cache
        // is emptied so that nothing kept for the previous entry can be used.
        list = viewport();
        cache.clear();
        keep(c);
        DrawCommand d = c;
        change(d, list);
        const TriangleMesh got = cached(d), want = fresh(d);
        // No tolerance here: a mesh made anew comes from the same calculation as the reference, so
        // even the last bit agrees.
        expectSameTriangles(got, want, 0.0f);
        // And kept as it now is, not as it was.
        keep(d);
        // Drawing the changed shape elsewhere shows that the kept copy was replaced. It also
        // brings the mirrored shape into view, whose tx went from 500 to -500.
        expectSameTriangles(cached(placed(d, 700, 300)), fresh(placed(d, 700, 300)), 1e-3f);
    }
}

TEST_P(MeshCacheTest, AKeptShapeMovedOutOfSightDrawsNothingAndComesBack) {
    const DrawCommand c = GetParam().command;
    keep(c);
    // The viewport is 2080x1170, so -400 and 2000 are farther outside than these shapes reach. A
    // kept mesh must be culled by its new position, not by the one it was kept at.
    EXPECT_TRUE(cached(placed(c, -400, 300)).vertices.empty());
    EXPECT_TRUE(cached(placed(c, 500, 2000)).vertices.empty());
    DrawCommand clipped = c;
    clipped.clipped = true;
    // The clip spans x from 1000 to 1500. A shape at 200 is within the viewport but outside the
    // clip and draws nothing; at 1200 it is inside and must appear.
    clipped.clipX = 1000;
    clipped.clipW = clipped.clipH = 500;
    keep(clipped);
    EXPECT_TRUE(cached(placed(clipped, 200, 300)).vertices.empty());
    EXPECT_FALSE(cached(placed(clipped, 1200, 300)).vertices.empty());
    // The empty results and the clipped variant must not have spoiled the plain shape: it still
    // comes out whole.
    expectSameTriangles(cached(placed(c, 640, 360)), fresh(placed(c, 640, 360)), 1e-3f);
}

// The case name becomes the end of the test name, so it must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Shapes, MeshCacheTest, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MeshCache, ShapesNotDrawnForAFewFramesAreForgotten) {
    DrawList list = viewport();
    Tessellator tessellator(Smooth);
    MeshCache cache(3);
    const DrawCommand kept = command(ShapeKind::Circle, Material::Flat, {40, 40});
    const DrawCommand dropped = command(ShapeKind::Box, Material::Flat, {40, 40});
    TriangleMesh mesh;
    for (int frame = 0; frame < 10; ++frame) {
        cache.append(tessellator, kept, list, mesh);
        // Drawn in frames 0 and 1, enough to be kept as in keep(), then left out for the remaining
        // eight, while the circle is drawn in all ten. Only the circle may be left.
        if (frame < 2) cache.append(tessellator, dropped, list, mesh);
        cache.endFrame();
    }
    EXPECT_EQ(cache.size(), 1u);
}

TEST(MeshCache, ShapesOfOtherTessellationOptionsAreNotCopied) {
    DrawList list = viewport();
    Tessellator tessellator(Smooth);
    MeshCache cache(3);
    const DrawCommand c = command(ShapeKind::Circle, Material::Flat, {40, 40});
    TriangleMesh mesh;
    for (int frame = 0; frame < 2; ++frame) {
        cache.append(tessellator, c, list, mesh);
        cache.endFrame();
    }
    // The command and the cache stay the same and only the options change, so a cache that
    // compared commands alone would wrongly return the old mesh.
    tessellator.setOptions({0.0f, 0.5f});
    // append adds to the mesh it is given, so the triangles of the first two frames have to go
    // before the comparison.
    mesh.clear();
    cache.append(tessellator, c, list, mesh);
    const TriangleMesh want = tessellate(c, list, {0.0f, 0.5f});
    EXPECT_EQ(mesh.indices, want.indices);
    EXPECT_EQ(mesh.vertices.size(), want.vertices.size());
}

} // namespace render_test
