/*
 * Checks the path from world units to screen pixels. Most tests place a camera and a sprite, build
 * a frame, and compare the draw command's transform and points with positions worked out by hand.
 * The bounds test asks the sprites directly, and the last test turns a command into triangles.
 * Commands hold indices into their list's points, so the two are read together.
 */
#include "render_fixture.h"

#include "engine/core/mathf.h"

namespace render_test {

namespace {
// Where the command puts its local origin, in pixels. The sprite's offset is already in the
// transform, so with an offset this differs from the object's own position.
Vector2 centreOf(const DrawCommand& c) {
    return c.transform.apply({0, 0});
}
void expectNear(Vector2 actual, Vector2 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}
} // namespace

TEST_F(RenderTest, SpriteLandsWhereTheCameraPutsItsWorldPosition) {
    Camera* camera = makeCamera({1, 1});
    SpriteRenderer* s = makeSprite("s", {3, -1});
    const DrawList& list = renderSystem().buildFrame();
    ASSERT_EQ(list.commands.size(), 1u);
    // 72 pixels per unit; the camera's (1, 1) is the viewport's centre (640, 360) and y points down.
    expectNear(centreOf(list.commands[0]), {640 + 2 * 72, 360 + 2 * 72});
    expectNear(camera->worldToScreenPoint({3, -1}), {640 + 2 * 72, 360 + 2 * 72});
    // orthographicSize is half the visible height: 720 / (2 × 5) = 72.
    EXPECT_FLOAT_EQ(camera->pixelsPerUnit(), 72.0f);
    (void)s;
}

TEST_F(RenderTest, ScreenToWorldUndoesWorldToScreen) {
    Camera* camera = makeCamera({-2.5f, 4});
    // An off-centre camera at 720 / 7, about 102.86 pixels per unit, makes the inverse undo both a
    // shift and a fractional scale.
    camera->orthographicSize = 3.5f;
    for (Vector3 p : {Vector3{0, 0}, Vector3{-2.5f, 4}, Vector3{10, -7}, Vector3{0.125f, 3.3f}}) {
        const Vector3 back = camera->screenToWorldPoint(camera->worldToScreenPoint(p));
        EXPECT_NEAR(back.x, p.x, 1e-4f);
        EXPECT_NEAR(back.y, p.y, 1e-4f);
    }
    // Now from pixel to world and back, after a resize. If just one of the two conversions kept
    // the old size, the corner would move.
    renderSystem().setViewportSize(800, 600);
    const Vector2 corner = camera->worldToScreenPoint(camera->screenToWorldPoint({0, 0}));
    expectNear(corner, {0, 0});
}

TEST_F(RenderTest, RotationScaleAndParentsMapLocalUnitsToPixels) {
    makeCamera();
    GameObject* parent = runtime.createGameObject("parent");
    parent->transform()->setPosition({1, 0});
    parent->transform()->setLocalAngle(90);
    GameObject* child = runtime.createGameObject("child", parent->transform());
    child->transform()->setLocalPosition({1, 0}); // one unit along the parent's x, which now points up
    child->transform()->setLocalScale({2, 1});
    auto* s = child->addComponent<SpriteRenderer>();
    s->offset = {0.5f, 0};
    const DrawCommand c = renderSystem().buildFrame().commands.at(0);
    // World: child at (1, 1), offset 0.5 along its x scaled by 2 → one unit up: (1, 2).
    expectNear(centreOf(c), {640 + 72, 360 - 2 * 72});
    // Local x (scaled by 2) points up the screen, local y points left.
    expectNear(c.transform.apply({1, 0}) - centreOf(c), {0, -2 * 72});
    // Subtracting the centre removes the translation and leaves the axis itself; local y has scale
    // 1, hence 72 pixels.
    expectNear(c.transform.apply({0, 1}) - centreOf(c), {-72, 0});
}

TEST_F(RenderTest, FlipsMirrorPointsAndOffsetButKeepTheMatrixHandedness) {
    makeCamera();
    SpriteRenderer* s = makeSprite("s", {0, 0});
    s->shape = SpriteShape::Polygon;
    s->points = {{1, 0}, {0, 2}, {-0.5f, -0.5f}};
    s->offset = {1, 1};
    s->flipX = true;
    const DrawList& list = renderSystem().buildFrame();
    const DrawCommand& c = list.commands.at(0);
    ASSERT_EQ(c.pointCount, 3u);
    EXPECT_EQ(list.points[c.firstPoint], (Vector2{-1, 0}));
    EXPECT_EQ(list.points[c.firstPoint + 1], (Vector2{0, 2}));
    expectNear(centreOf(c), {640 - 72, 360 - 72});
    // World y points up and screen y down, so an unflipped transform has a negative determinant,
    // here 72 × -72. A flip put into the matrix would change that sign; mirroring the points and
    // offset instead keeps it.
    EXPECT_LT(c.transform.a * c.transform.d - c.transform.b * c.transform.c, 0.0f);

    s->flipX = false;
    s->flipY = true;
    const DrawList& flipped = renderSystem().buildFrame();
    EXPECT_EQ(flipped.points[flipped.commands[0].firstPoint + 1], (Vector2{0, -2}));
    // The offset (1, 1) became (1, -1), which is one unit below the origin and so 72 pixels
    // further down the screen.
    expectNear(centreOf(flipped.commands[0]), {640 + 72, 360 + 72});
}

TEST_F(RenderTest, BoundsFollowTheDrawnShape) {
    SpriteRenderer* box = makeSprite("box", {2, 3});
    box->size = {2, 1};
    box->gameObject()->transform()->setLocalAngle(90);
    Bounds b = box->bounds();
    EXPECT_NEAR(b.min.x, 1.5f, 1e-4f);
    EXPECT_NEAR(b.max.x, 2.5f, 1e-4f);
    EXPECT_NEAR(b.min.y, 2.0f, 1e-4f);
    EXPECT_NEAR(b.max.y, 4.0f, 1e-4f);

    // A circle turned any way keeps its round extents; a capsule's ends are round too.
    SpriteRenderer* ball = makeSprite("ball", {0, 0});
    ball->shape = SpriteShape::Circle;
    ball->size = {2, 2};
    // A 2 × 2 square turned by 30° would measure about 2.73 across, so the expected 2 tells the
    // circle from its box.
    ball->gameObject()->transform()->setLocalAngle(30);
    b = ball->bounds();
    EXPECT_NEAR(b.size().x, 2.0f, 1e-4f);
    EXPECT_NEAR(b.size().y, 2.0f, 1e-4f);

    SpriteRenderer* capsule = makeSprite("capsule", {0, 0});
    capsule->shape = SpriteShape::Capsule;
    capsule->size = {1, 3};
    capsule->gameObject()->transform()->setLocalAngle(45);
    b = capsule->bounds();
    // The straight part (length 2) at 45° plus the end radius 0.5 on each side.
    EXPECT_NEAR(b.size().x, 2 * std::sqrt(0.5f) + 1.0f, 1e-4f);

    SpriteRenderer* poly = makeSprite("poly", {1, 1});
    poly->shape = SpriteShape::Polygon;
    poly->points = {{0, 0}, {2, 0}, {0, 1}};
    // Mirroring takes the x range 0..2 to -2..0, and the object's x of 1 shifts it to -1..1.
    poly->flipX = true;
    b = poly->bounds();
    EXPECT_NEAR(b.min.x, -1.0f, 1e-4f);
    EXPECT_NEAR(b.max.x, 1.0f, 1e-4f);
}

// The camera maps, the tessellator fills: a sprite covers the pixels its world box covers.
TEST_F(RenderTest, SpritePixelsMatchItsWorldBox) {
    makeCamera();
    SpriteRenderer* s = makeSprite("s", {1, 1});
    s->size = {1, 0.5f};
    const DrawList& list = renderSystem().buildFrame();
    const TriangleMesh mesh = tessellate(list.commands.at(0), list);
    EXPECT_NEAR(meshArea(mesh), 72.0f * 36.0f, 1.0f);
    // The box is centred at (712, 288) with half extents of 36 by 18 pixels. This sample lies one
    // pixel inside two edges, the next one pixel past the right edge. A count of exactly 1 also
    // rules out overlapping triangles.
    EXPECT_EQ(coverage(mesh, {640 + 72 - 35, 360 - 72 + 17}), 1);
    EXPECT_EQ(coverage(mesh, {640 + 72 + 37, 360 - 72}), 0);
}

} // namespace render_test
