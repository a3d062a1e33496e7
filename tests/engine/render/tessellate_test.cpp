/*
 * Checks the triangle meshes made from draw commands: fills, polylines, materials, anti-aliased
 * fringes, culling and bad input. Most tests start from an empty 1280 by 720 list, describe one
 * shape about the screen centre, tessellate it, and then probe the mesh by its area, by how many
 * triangles cover a point, or by the colour there. Probe points are screen pixels with y growing
 * downwards, so 360 - 45 lies above the centre. Polylines and polygons keep their points in the
 * list, so they are added to it first and tessellated with that same list. Tests that need special
 * options or the answer about blending call Tessellator::append directly.
 */
#include "render_fixture.h"

#include "engine/core/mathf.h"
#include "engine/render/material_shading.h"
#include "engine/render/shape_outline.h"

#include <algorithm>
#include <cmath>

namespace render_test {

namespace {

DrawList viewport() {
    DrawList list;
    list.width = 1280;
    list.height = 720;
    return list;
}

/// A shape centred at `centre` (pixels), one local unit per pixel; `yUp` flips y as the camera does.
DrawCommand shape(ShapeKind kind, Vector2 size, Vector2 centre = {640, 360}, bool yUp = true) {
    DrawCommand c;
    c.kind = kind;
    c.size = size;
    c.color = Color::fromRgba8(200, 120, 40);
    // The first pair is where local x lands on screen, the second where local y lands, the last
    // the position of the local origin. With yUp, local (0, 10) lands 10 px above the centre.
    c.transform = {1, 0, 0, yUp ? -1.0f : 1.0f, centre.x, centre.y};
    return c;
}

/// Signed distance to a rectangle of half extents `core` grown by a circle of radius `r`.
float roundedDistance(Vector2 p, Vector2 core, float r) {
    // Each q is positive where the point is past the core on that axis. Outside, the hypotenuse of
    // the positive parts is the distance; inside, the larger (least negative) q is. For core {100,
    // 50} and r 0, the point (90, 0) gives q = (-10, -50) and a distance of -10.
    const float qx = std::fabs(p.x) - core.x, qy = std::fabs(p.y) - core.y;
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - r;
}

// One shape with its exact area and an equivalent rounded form. On each axis core plus radius must
// equal half the size, as in roundedBox: 70 + 30 = 100 and 20 + 30 = 50; otherwise the distance
// test would describe another shape.
struct ShapeCase {
    const char* name;
    ShapeKind kind;
    Vector2 size;
    float cornerRadius;
    Vector2 core; // the shape as core grown by radius, for the distance test
    float radius;
    float area;
};

class ShapeFillTest : public ::testing::TestWithParam<ShapeCase> {};

} // namespace

// Area and a grid of samples together catch gaps, overlaps (a wrong triangulation) and wrong extents.
TEST_P(ShapeFillTest, TrianglesCoverTheShapeOnceAndNothingElse) {
    const ShapeCase& s = GetParam();
    DrawList list = viewport();
    DrawCommand c = shape(s.kind, s.size);
    c.cornerRadius = s.cornerRadius;
    const TriangleMesh mesh = tessellate(c, list);
    // The relative slack is for curves: chords between points on the rim enclose slightly less
    // than the true area.
    EXPECT_NEAR(meshArea(mesh), s.area, s.area * 0.015f);
    // The grid reaches 0.6 of the size from the centre, past the edge at 0.5, so triangles that
    // stick out are sampled too.
    for (float y = -s.size.y * 0.6f; y <= s.size.y * 0.6f; y += s.size.y / 23.0f)
        for (float x = -s.size.x * 0.6f; x <= s.size.x * 0.6f; x += s.size.x / 29.0f) {
            const float d = roundedDistance({x, y}, s.core, s.radius);
            // The sample is in local units with y up, so y is subtracted to reach the same point
            // on screen.
            const int covered = coverage(mesh, {640 + x, 360 - y});
            // Samples within 1 px of the edge are not judged, because there the chords and the
            // ideal curve may disagree.
            if (d < -1.0f) {
                EXPECT_EQ(covered, 1) << s.name << " inside at " << x << ", " << y;
            } else if (d > 1.0f) {
                EXPECT_EQ(covered, 0) << s.name << " outside at " << x << ", " << y;
            }
        }
}

// Areas add a rectangle and a full circle made of the round ends or corners: wideCapsule is 200 x
// 100 plus pi x 50 squared. A rounded box instead loses (4 - pi) r squared at its corners. In
// cornerWiderThanBox the radius of 100 has to be cut to 20, half the shorter side, which leaves a
// 20 x 40 middle of 800.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeFillTest,
    ::testing::Values(
        ShapeCase{"box", ShapeKind::Box, {200, 100}, 0, {100, 50}, 0, 20000},
        ShapeCase{
            "roundedBox", ShapeKind::RoundedBox, {200, 100}, 30, {70, 20}, 30, 20000 - (4 - Mathf::PI) * 900},
        ShapeCase{"circle", ShapeKind::Circle, {200, 200}, 0, {0, 0}, 100, Mathf::PI * 10000},
        ShapeCase{"wideCapsule", ShapeKind::Capsule, {300, 100}, 0, {100, 0}, 50, 20000 + Mathf::PI * 2500},
        ShapeCase{"tallCapsule", ShapeKind::Capsule, {40, 160}, 0, {0, 60}, 20, 4800 + Mathf::PI * 400},
        ShapeCase{
            "cornerWiderThanBox", ShapeKind::RoundedBox, {60, 40}, 100, {10, 0}, 20, 800 + Mathf::PI * 400}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Tessellate, EllipseFollowsBothDiameters) {
    const DrawList list = viewport();
    const TriangleMesh mesh = tessellate(shape(ShapeKind::Circle, {200, 100}), list);
    // The size holds the diameters, so the half axes are 100 and 50. The probes 45 and 55 px below
    // the centre straddle the shorter one.
    EXPECT_NEAR(meshArea(mesh), Mathf::PI * 100 * 50, Mathf::PI * 5000 * 0.01f);
    EXPECT_EQ(coverage(mesh, {640 + 95, 360}), 1);
    EXPECT_EQ(coverage(mesh, {640, 360 + 45}), 1);
    EXPECT_EQ(coverage(mesh, {640, 360 + 55}), 0);
}

// Curves are cut finely enough to look round at any size, and coarsely when small.
TEST(Tessellate, CircleChordsStayWithinTheToleranceAtEverySize) {
    const DrawList list = viewport();
    // Vertex count of the next smaller circle; it must grow strictly with each radius, so one
    // fixed segment count for all sizes fails.
    std::size_t previous = 0;
    for (float radius : {2.0f, 10.0f, 50.0f, 300.0f}) {
        const TriangleMesh mesh = tessellate(shape(ShapeKind::Circle, {2 * radius, 2 * radius}), list);
        // The outline's points in turn around the centre; each chord between neighbours must hug the rim.
        std::vector<float> angles;
        // This requires each vertex to lie on the rim, so a mesh with an extra vertex at the
        // centre would fail here.
        for (const Vertex& v : mesh.vertices) {
            const Vector2 d = Vector2{v.x, v.y} - Vector2{640, 360};
            EXPECT_NEAR(d.magnitude(), radius, 1e-3f);
            angles.push_back(std::atan2(d.y, d.x));
        }
        // Mesh vertices need not come in order around the circle, and neighbours are only found
        // once the angles are sorted.
        std::sort(angles.begin(), angles.end());
        // Repeating the first angle one full turn later makes the gap from the last point back to
        // the first count like the others.
        angles.push_back(angles.front() + 2 * Mathf::PI);
        // Largest gap between a chord's middle and the rim, r (1 - cos(half the angle)). For
        // example, 32 even points at radius 50 would give about 0.24 px.
        float worst = 0.0f;
        for (std::size_t i = 0; i + 1 < angles.size(); ++i)
            worst = std::max(worst, radius * (1.0f - std::cos((angles[i + 1] - angles[i]) * 0.5f)));
        EXPECT_LE(worst, TessellationOptions{}.curveTolerance + 1e-3f) << "radius " << radius;
        EXPECT_GT(mesh.vertices.size(), previous) << "radius " << radius;
        previous = mesh.vertices.size();
    }
    // A polygon of n rim points splits into n - 2 triangles, so this allows at most 10 points for
    // a circle 4 px across.
    EXPECT_LE(tessellate(shape(ShapeKind::Circle, {4, 4}), list).triangleCount(), 8u);
}

TEST(Tessellate, RoundedCornersStayInsideTheBox) {
    const DrawList list = viewport();
    DrawCommand c = shape(ShapeKind::RoundedBox, {120, 80});
    // The corner circle is centred 30 px right of and 10 px above the middle. The probe at (58,
    // 38) from the middle is about 39.6 px from there, beyond the radius of 30, so it must be
    // empty.
    c.cornerRadius = 30;
    const TriangleMesh mesh = tessellate(c, list);
    for (const Vertex& v : mesh.vertices) {
        EXPECT_LE(std::fabs(v.x - 640), 60.0f + 1e-3f);
        EXPECT_LE(std::fabs(v.y - 360), 40.0f + 1e-3f);
    }
    // The box's own corner is cut away; the middle of each side is not.
    EXPECT_EQ(coverage(mesh, {640 + 58, 360 - 38}), 0);
    EXPECT_EQ(coverage(mesh, {640 + 59, 360}), 1);
    EXPECT_EQ(coverage(mesh, {640, 360 - 39}), 1);
}

TEST(Tessellate, TransformMapsLocalUnitsWithRotationAndScale) {
    const DrawList list = viewport();
    DrawCommand c = shape(ShapeKind::Box, {2, 1});
    // 50 px per unit along x, 20 along y, turned a quarter: local x points down the screen.
    c.transform = Affine2{0, 50, -20, 0, 640, 360};
    const TriangleMesh mesh = tessellate(c, list);
    EXPECT_NEAR(meshArea(mesh), 2 * 50 * 1 * 20, 1.0f);
    EXPECT_EQ(coverage(mesh, {640, 360 + 48}), 1); // along local x
    EXPECT_EQ(coverage(mesh, {640 + 12, 360}), 0); // beyond half a unit of local y (10 px)
    // Combines both axes: local y 0.4 gives -20 x 0.4 = -8 px across, local x -0.8 gives 50 x -0.8
    // = -40 px down.
    EXPECT_EQ(coverage(mesh, {640 - 8, 360 - 40}), 1);
}

TEST(Tessellate, PolylineIsAStripOfItsWidth) {
    DrawList list = viewport();
    const Vector2 pts[] = {{100, 100}, {300, 100}};
    DrawCommand c;
    c.kind = ShapeKind::Polyline;
    c.lineWidth = 20;
    c.color = Color::white();
    // The command refers to its points by their place in the list's pool, so tessellating it with
    // another list would read other points or none.
    const DrawCommand& line = list.addPoints(c, pts, 2);
    const TriangleMesh mesh = tessellate(line, list);
    EXPECT_NEAR(meshArea(mesh), 200 * 20, 1.0f);
    for (const Vertex& v : mesh.vertices)
        EXPECT_LE(std::fabs(v.y - 100), 10.0f + 1e-3f);
    EXPECT_EQ(coverage(mesh, {200, 109}), 1);
    EXPECT_EQ(coverage(mesh, {200, 111}), 0);
    EXPECT_EQ(coverage(mesh, {99, 100}), 0); // butt ends
}

TEST(Tessellate, PolylineCornerIsMitredAndWidthTapers) {
    DrawList list = viewport();
    const Vector2 pts[] = {{100, 100}, {300, 100}, {300, 300}};
    DrawCommand c;
    c.kind = ShapeKind::Polyline;
    c.lineWidth = 20;
    c.color = Color::white();
    const TriangleMesh corner = tessellate(list.addPoints(c, pts, 3), list);
    // Two strips that simply ended at (300, 100) would both miss this point: the first stops at x
    // = 300 and the second starts at y = 100. Only a mitre reaching towards (310, 90) covers it.
    EXPECT_EQ(coverage(corner, {308, 92}), 1); // the outer corner is filled
    EXPECT_EQ(coverage(corner, {200, 100}), 1);
    EXPECT_EQ(coverage(corner, {300, 200}), 1);

    DrawList taper = viewport();
    c.endLineWidth = 4;
    const Vector2 straight[] = {{100, 100}, {300, 100}};
    const TriangleMesh mesh = tessellate(taper.addPoints(c, straight, 2), taper);
    // The area is the length times the mean width of 12. At x = 110 the half width is still 9.6,
    // which covers 8 px off the line; at x = 290 it is 2.4, which does not.
    EXPECT_NEAR(meshArea(mesh), 200 * (20 + 4) / 2.0f, 1.0f);
    EXPECT_EQ(coverage(mesh, {110, 108}), 1);
    EXPECT_EQ(coverage(mesh, {290, 108}), 0);
}

TEST(Tessellate, PolylineColourRunsFromStartToEnd) {
    DrawList list = viewport();
    const Vector2 pts[] = {{100, 100}, {200, 100}, {300, 100}};
    DrawCommand c;
    c.kind = ShapeKind::Polyline;
    c.lineWidth = 10;
    c.color = Color::black();
    c.endColor = Color::white();
    c.blendToEndColor = true;
    const TriangleMesh mesh = tessellate(list.addPoints(c, pts, 3), list);
    // The blend follows the length of the line: x = 150 is a quarter of the way from 100 to 300,
    // so black to white gives 0.25 there.
    EXPECT_NEAR(colorAt(mesh, {150, 100})->r, 0.25f, 0.02f);
    EXPECT_NEAR(colorAt(mesh, {250, 100})->r, 0.75f, 0.02f);
}

TEST(Tessellate, OutlinedRimIsDarkerAndOfItsWidth) {
    const DrawList list = viewport();
    DrawCommand c = shape(ShapeKind::Box, {100, 100});
    c.material = Material::Outlined;
    c.outlineWidth = 10;
    c.outlineColor = Color::clear(); // alpha 0: the colour darkened
    const TriangleMesh mesh = tessellate(c, list);
    // The box edge is 50 px from the centre and the rim grows inwards, covering 40 to 50: 45 is in
    // the rim and 35 in the fill.
    const Color rim = *colorAt(mesh, {640 - 45, 360});
    const Color fill = *colorAt(mesh, {640 - 35, 360});
    EXPECT_LT(brightness(rim), brightness(c.color) * 0.8f);
    EXPECT_NEAR(fill.r, c.color.r, 0.01f);
    EXPECT_NEAR(fill.g, c.color.g, 0.01f);

    // An outline colour with alpha is used as it is, instead of a darkened fill.
    c.outlineColor = Color::blue();
    const TriangleMesh blue = tessellate(c, list);
    EXPECT_NEAR(colorAt(blue, {640, 360 + 47})->b, 1.0f, 0.01f);
    EXPECT_NEAR(colorAt(blue, {640, 360 + 40})->b, c.color.b, 0.01f);
}

TEST(Tessellate, TranslucentOutlinedShapeNeverStacksItsLayers) {
    const DrawList list = viewport();
    for (ShapeKind kind : {ShapeKind::Box, ShapeKind::Circle, ShapeKind::RoundedBox}) {
        DrawCommand c = shape(kind, {100, 100});
        c.cornerRadius = 20;
        c.material = Material::Outlined;
        c.outlineWidth = 10;
        c.color = c.color.withAlpha(0.5f);
        c.outlineColor = Color::clear();
        const TriangleMesh mesh = tessellate(c, list);
        // A blended layer under another would show through: every point is covered once.
        EXPECT_EQ(coverage(mesh, {640, 360}), 1);
        // At 46 px the point is in the rim, at 30 px in the fill. A rim drawn over a full-size
        // fill would give 2 here.
        EXPECT_EQ(coverage(mesh, {640 - 46, 360}), 1);
        EXPECT_EQ(coverage(mesh, {640 - 30, 360}), 1);
    }
}

TEST(Tessellate, GlossIsLightAtTheTopOnScreenAndDarkAtTheBottom) {
    const DrawList list = viewport();
    // Local up is screen up in one round and screen down in the other, yet the light end must be
    // at the top of the screen in both.
    for (bool yUp : {true, false}) {
        DrawCommand c = shape(ShapeKind::RoundedBox, {100, 100}, {640, 360}, yUp);
        c.cornerRadius = 10;
        c.material = Material::Glossy;
        const TriangleMesh mesh = tessellate(c, list);
        const Color top = *colorAt(mesh, {640, 360 - 45});
        const Color middle = *colorAt(mesh, {640, 360});
        const Color bottom = *colorAt(mesh, {640, 360 + 45});
        EXPECT_GT(brightness(top), brightness(middle) + 0.1f) << "y up " << yUp;
        EXPECT_LT(brightness(bottom), brightness(middle) - 0.1f) << "y up " << yUp;
        EXPECT_NEAR(middle.r, c.color.r, 0.01f);
        EXPECT_NEAR(meshArea(mesh), 10000 - (4 - Mathf::PI) * 100, 100.0f); // bands still tile the shape once
        // Sampled off the centre line, where bands of the gloss laid over each other would count
        // twice.
        EXPECT_EQ(coverage(mesh, {640, 360 - 20}), 1);
    }
    // The highlight belongs to the shape: turned upside down it is at the bottom of the screen.
    DrawCommand turned = shape(ShapeKind::Box, {100, 100});
    turned.material = Material::Glossy;
    // This is the y-up transform {1, 0, 0, -1} given half a turn. Its local y points down the
    // screen just as in the y-down case, so that direction alone cannot decide which end is lit.
    // The determinant tells them apart: negative here and for y up, positive for y down.
    turned.transform = Affine2{-1, 0, 0, 1, 640, 360};
    const TriangleMesh mesh = tessellate(turned, list);
    EXPECT_GT(brightness(*colorAt(mesh, {640, 360 + 45})), brightness(*colorAt(mesh, {640, 360 - 45})));
}

TEST(Tessellate, ReportsWhetherBlendingIsNeeded) {
    const DrawList list = viewport();
    Tessellator tessellator;
    TriangleMesh mesh;
    DrawCommand c = shape(ShapeKind::Circle, {50, 50});
    EXPECT_FALSE(tessellator.append(c, list, mesh));
    c.color = c.color.withAlpha(0.5f);
    EXPECT_TRUE(tessellator.append(c, list, mesh));
    c.color = c.color.withAlpha(1.0f);
    c.material = Material::Glossy;
    // The same tessellator and mesh have just taken a translucent shape, so false shows that the
    // answer concerns the command at hand and not what came before.
    EXPECT_FALSE(tessellator.append(c, list, mesh));
}

TEST(Tessellate, AntiAliasingAddsAFringeFadingToClear) {
    const DrawList list = viewport();
    DrawCommand c = shape(ShapeKind::Circle, {100, 100});
    TessellationOptions smooth;
    smooth.antiAliasWidth = 1.0f;
    Tessellator tessellator(smooth);
    TriangleMesh mesh;
    // The colour is opaque, but the fringe fades to alpha 0, so blending is needed all the same.
    EXPECT_TRUE(tessellator.append(c, list, mesh));
    float reach = 0.0f;
    for (const Vertex& v : mesh.vertices) {
        const float r = (Vector2{v.x, v.y} - Vector2{640, 360}).magnitude();
        reach = std::max(reach, r);
        // The fringe lies outside the shape, from radius 50 to 51. Anything past 50.5 is its outer
        // ring and must be fully clear, which puts the alpha halfway across at about 0.5.
        if (r > 50.5f) {
            EXPECT_EQ(v.color.a, 0);
        }
    }
    EXPECT_NEAR(reach, 51.0f, 0.05f);
    EXPECT_NEAR(colorAt(mesh, {640 + 50.5f, 360})->a, 0.5f, 0.1f);
    EXPECT_EQ(coverage(mesh, {640, 360}), 1);
}

TEST(Tessellate, ShapesOutsideTheViewportOrTheirClipMakeNothing) {
    const DrawList list = viewport();
    EXPECT_EQ(tessellate(shape(ShapeKind::Circle, {50, 50}, {-100, 300}), list).triangleCount(), 0u);
    EXPECT_EQ(tessellate(shape(ShapeKind::Circle, {50, 50}, {700, 900}), list).triangleCount(), 0u);
    // The radius is 25, so this circle still reaches x = 15, while the one at -100 ends at -75.
    EXPECT_GT(tessellate(shape(ShapeKind::Circle, {50, 50}, {-10, 300}), list).triangleCount(), 0u);

    DrawCommand clipped = shape(ShapeKind::Box, {50, 50}, {100, 100});
    clipped.clipped = true;
    clipped.clipX = 400;
    clipped.clipY = 0;
    clipped.clipW = 200;
    clipped.clipH = 720;
    EXPECT_EQ(tessellate(clipped, list).triangleCount(), 0u);
    // The box spans x from 75 to 125, so a clip starting at 110 leaves a strip 15 px wide, whereas
    // one starting at 400 misses it.
    clipped.clipX = 110;
    EXPECT_GT(tessellate(clipped, list).triangleCount(), 0u);
}

TEST(Tessellate, FullyTransparentShapesMakeNothingUnlessTheirRimShows) {
    const DrawList list = viewport();
    const Tessellator smooth({1.0f, 0.3f});
    for (const Material material : {Material::Flat, Material::Glossy, Material::Outlined}) {
        DrawCommand clear = shape(ShapeKind::Capsule, {80, 30});
        clear.material = material;
        clear.color = Color::red().withAlpha(0.0f);
        clear.outlineColor = Color::black().withAlpha(0.0f);
        // Each material gets its own copy, so nothing one append leaves in a tessellator can
        // affect the next.
        Tessellator t = smooth;
        TriangleMesh mesh;
        t.append(clear, list, mesh);
        EXPECT_EQ(mesh.triangleCount(), 0u) << static_cast<int>(material);
    }
    // A clear fill alone must not drop the command, since an outlined shape can still show its
    // opaque rim.
    DrawCommand rim = shape(ShapeKind::Capsule, {80, 30});
    rim.material = Material::Outlined;
    rim.color = Color::red().withAlpha(0.0f);
    rim.outlineColor = Color::black();
    EXPECT_GT(tessellate(rim, list).triangleCount(), 0u);

    DrawCommand line;
    line.kind = ShapeKind::Polyline;
    line.lineWidth = 4;
    // Only the start is clear. The line fades in to opaque red, so both end colours have to be
    // looked at before it is skipped.
    line.color = Color::red().withAlpha(0.0f);
    line.blendToEndColor = true;
    line.endColor = Color::red();
    const Vector2 points[] = {{100, 100}, {300, 100}};
    DrawList withLine = viewport();
    withLine.addPoints(line, points, 2);
    EXPECT_GT(tessellate(withLine.commands[0], withLine).triangleCount(), 0u);
}

TEST(ShapeOutline, DirectionsWorkedOutOnceGiveTheSamePoints) {
    OutlineDirections directions;
    const RoundedShape shapes[] = {{{10, 4}, {3, 3}}, {{0, 0}, {7, 2}}, {{5, 5}, {0, 0}}};
    // One directions object serves all rounds. Coming back to 3 after 32 checks that it gives the
    // right points again when the count changes in either direction.
    for (const int k : {0, 1, 3, 8, 32, 3})
        for (const RoundedShape& s : shapes) {
            std::vector<Vector2> plain, cached;
            appendOutline(s, k, plain);
            appendOutline(s, k, directions, cached);
            ASSERT_EQ(plain.size(), static_cast<std::size_t>(4 * (k + 1)));
            // The loop below indexes both vectors by the size of plain, so a mismatch must stop
            // the test first.
            ASSERT_EQ(cached.size(), plain.size());
            for (std::size_t i = 0; i < plain.size(); ++i) {
                // The comparison is exact, without tolerance: the cached path has to give the very
                // same floats as the plain one.
                EXPECT_EQ(cached[i].x, plain[i].x) << k << " " << i;
                EXPECT_EQ(cached[i].y, plain[i].y) << k << " " << i;
            }
        }
}

TEST(Tessellate, BadCommandsMakeNothingRatherThanGarbage) {
    DrawList list = viewport();
    DrawCommand polygon;
    polygon.kind = ShapeKind::Polygon;
    const Vector2 two[] = {{0, 0}, {10, 0}};
    EXPECT_EQ(tessellate(list.addPoints(polygon, two, 2), list).triangleCount(), 0u);
    polygon.firstPoint = 0;
    // Only two points were added to the list, so the range must be checked against the pool before
    // any point is read.
    polygon.pointCount = 50; // beyond the point pool
    EXPECT_EQ(tessellate(polygon, list).triangleCount(), 0u);

    DrawCommand nan = shape(ShapeKind::Circle, {10, 10});
    // NaN makes ordered comparisons false, so a test that only asks whether the shape lies outside
    // the viewport would let it through.
    nan.transform.a = std::nanf("");
    EXPECT_EQ(tessellate(nan, list).triangleCount(), 0u);
    EXPECT_EQ(tessellate(shape(ShapeKind::Box, {0, 10}), list).triangleCount(), 0u);
    DrawCommand text = shape(ShapeKind::Text, {10, 10});
    EXPECT_EQ(tessellate(text, list).triangleCount(), 0u);
}

TEST(Tessellate, StarPolygonFillsItsOutlineOnce) {
    DrawList list = viewport();
    std::vector<Vector2> star;
    for (int i = 0; i < 10; ++i) {
        const float a = Mathf::PI * 2 * static_cast<float>(i) / 10.0f;
        // Alternating radii of 100 and 40 make the outline concave at five points, where a plain
        // fan of triangles from one vertex would spill out or overlap.
        const float r = i % 2 == 0 ? 100.0f : 40.0f;
        star.push_back({r * std::cos(a), r * std::sin(a)});
    }
    DrawCommand c = shape(ShapeKind::Polygon, {1, 1});
    const TriangleMesh mesh = tessellate(list.addPoints(c, star.data(), star.size()), list);
    // signedArea2 is twice the area with a sign, hence the absolute value and the half; here it
    // comes to about 11756.
    EXPECT_NEAR(meshArea(mesh), std::fabs(signedArea2(star.data(), star.size())) * 0.5f, 1.0f);
    EXPECT_EQ(coverage(mesh, {640 + 90, 360}), 1);      // in a spike
    // This point is about 74 px from the centre at about 36 degrees, where the outline dips in to
    // 40.
    EXPECT_EQ(coverage(mesh, {640 + 60, 360 - 44}), 0); // between two spikes
}

// SDL's software renderer turns two triangles sharing an upright rectangle's top-left to bottom-right
// diagonal into a blended rectangle fill, several times slower than the triangles themselves.
TEST(Tessellate, UprightBoxAvoidsTheTopLeftToBottomRightDiagonal) {
    const DrawList list = viewport();
    const TriangleMesh mesh = tessellate(shape(ShapeKind::Box, {200, 100}), list);
    // Stops the test unless there are exactly the six indices read below.
    ASSERT_EQ(mesh.triangleCount(), 2u);
    const Vector2 topLeft{540, 310}, bottomRight{740, 410};
    int corners = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        const Vector2 p = at(mesh, i);
        if (p == topLeft || p == bottomRight) ++corners;
    }
    for (std::size_t i = 3; i < 6; ++i) {
        const Vector2 p = at(mesh, i);
        if (p == topLeft || p == bottomRight) ++corners;
    }
    // Triangles sharing that diagonal would each contain both of its ends, a count of 4. Split
    // along the other diagonal, each holds just one of them, a count of 2.
    EXPECT_LT(corners, 4);
}

} // namespace render_test
