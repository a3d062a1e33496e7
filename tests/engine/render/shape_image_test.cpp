#include "render_fixture.h"

#include "engine/render/shape_image.h"

#include <cmath>

namespace render_test {

namespace {

DrawCommand upright(ShapeKind kind, Vector2 size, Material material = Material::Flat) {
    DrawCommand c;
    c.kind = kind;
    c.size = size;
    c.material = material;
    c.cornerRadius = 12;
    c.color = Color::fromRgba8(200, 120, 40);
    c.outlineColor = Color::clear();
    c.transform = {1, 0, 0, -1, 300.5f, 200.25f};
    return c;
}

Rgba8 pixelAt(const ShapeImage& image, const ShapeImageParams& params, Vector2 screen) {
    // The image's centre sits on the shape's centre.
    const int x = static_cast<int>(std::floor(screen.x - params.centre.x + image.centre.x));
    const int y = static_cast<int>(std::floor(screen.y - params.centre.y + image.centre.y));
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) return {};
    return image.pixels[static_cast<std::size_t>(y * image.width + x)];
}

} // namespace

// The image stands in for the triangles, so both must agree on what is inside and on its colours.
TEST(ShapeImage, AgreesWithTheTessellatedShape) {
    DrawList list;
    list.width = 1280;
    list.height = 720;
    for (ShapeKind kind : {ShapeKind::Box, ShapeKind::RoundedBox, ShapeKind::Circle, ShapeKind::Capsule})
        for (Material material : {Material::Flat, Material::Outlined, Material::Glossy}) {
            const DrawCommand c = upright(kind, {90, 60}, material);
            const auto params = shapeImageParams(c);
            ASSERT_TRUE(params.has_value());
            ShapeImage image;
            rasterizeShapeImage(*params, image);
            const TriangleMesh mesh = tessellate(c, list);
            int inside = 0;
            for (float y = 160.5f; y < 240.0f; y += 3.0f)
                for (float x = 250.5f; x < 350.0f; x += 3.0f) {
                    // Only pixels well inside or well outside: the image's edge is soft.
                    bool nearEdge = false;
                    for (Vector2 d :
                         {Vector2{-1.5f, 0}, Vector2{1.5f, 0}, Vector2{0, -1.5f}, Vector2{0, 1.5f}})
                        nearEdge = nearEdge ||
                                   (coverage(mesh, Vector2{x, y} + d) > 0) != (coverage(mesh, {x, y}) > 0);
                    if (nearEdge) continue;
                    const Rgba8 p = pixelAt(image, *params, {x, y});
                    const std::optional<Color> painted = colorAt(mesh, {x, y});
                    if (!painted) {
                        EXPECT_EQ(p.a, 0) << static_cast<int>(kind) << " at " << x << ", " << y;
                        continue;
                    }
                    ++inside;
                    EXPECT_EQ(p.a, 255);
                    // Colours match away from the rim's edge, where the two draw it a pixel apart at most.
                    const Rgba8 q = Rgba8::from(*painted);
                    if (material != Material::Outlined) {
                        EXPECT_NEAR(p.r, q.r, 3) << static_cast<int>(kind) << "/"
                                                 << static_cast<int>(material) << " at " << x << ", " << y;
                    }
                }
            EXPECT_GT(inside, 100);
        }
}

TEST(ShapeImage, EdgesAreSoftAndOutlinesHaveTheirRim) {
    DrawCommand c = upright(ShapeKind::Circle, {40, 40}, Material::Outlined);
    c.outlineWidth = 5;
    c.transform = {1, 0, 0, -1, 100, 100};
    const auto params = shapeImageParams(c);
    ASSERT_TRUE(params);
    EXPECT_FLOAT_EQ(params->rimWidth, 5.0f);
    ShapeImage image;
    rasterizeShapeImage(*params, image);
    // Along the row through the centre: clear, a soft pixel, the darker rim, then the fill.
    const auto row = [&](int x) {
        return image.pixels[static_cast<std::size_t>(image.height / 2 * image.width + x)];
    };
    const int left = static_cast<int>(image.centre.x) - 20;
    EXPECT_EQ(row(left - 2).a, 0);
    int soft = 0;
    for (int x = left - 1; x <= left + 1; ++x)
        if (row(x).a > 0 && row(x).a < 255) ++soft;
    EXPECT_GE(soft, 1);
    EXPECT_EQ(row(left + 2).a, 255);
    EXPECT_LT(row(left + 2).r, 150); // rim: the colour darkened
    EXPECT_EQ(row(left + 8).r, 200); // fill
}

TEST(ShapeImage, OnlyUprightShapesAndTurnedCirclesHaveOne) {
    DrawCommand box = upright(ShapeKind::Box, {10, 10});
    EXPECT_TRUE(shapeImageParams(box));
    box.transform = {-1, 0, 0, 1, 0, 0}; // mirrored is still upright
    EXPECT_TRUE(shapeImageParams(box));
    const float c = std::cos(0.3f), s = std::sin(0.3f);
    box.transform = {c, s, -s, c, 0, 0};
    EXPECT_FALSE(shapeImageParams(box));

    DrawCommand circle = upright(ShapeKind::Circle, {10, 10}, Material::Glossy);
    circle.transform = {c, -s, -s, -c, 0, 0};
    const auto turned = shapeImageParams(circle);
    ASSERT_TRUE(turned);
    circle.transform = {1, 0, 0, -1, 0, 0};
    EXPECT_NE(shapeImageParams(circle)->upStep, turned->upStep); // its highlight turns with it
    circle.size = {10, 6};
    circle.transform = {c, -s, -s, -c, 0, 0};
    EXPECT_FALSE(shapeImageParams(circle)); // a turned ellipse is not round

    DrawCommand polygon = upright(ShapeKind::Polygon, {1, 1});
    EXPECT_FALSE(shapeImageParams(polygon));
}

} // namespace render_test
