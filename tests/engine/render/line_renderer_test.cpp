/*
 * Checks a line from its stored positions to its draw command. The tests edit the points through
 * the component, then read them back, build a frame or ask for bounds. The switch between world
 * and local space runs through several of them: it decides whether the object's own position is
 * added to the points.
 */
#include "render_fixture.h"

#include "engine/render/line_renderer.h"

namespace render_test {

namespace {
class LineTest : public RenderTest {
protected:
    LineRenderer* makeLine(Vector2 at = {}) {
        GameObject* go = runtime.createGameObject("line");
        go->transform()->setPosition(at);
        return go->addComponent<LineRenderer>();
    }
};
} // namespace

TEST_F(LineTest, PositionsCanBeCountedSetAndReadBack) {
    LineRenderer* line = makeLine();
    // The count comes first because setPosition does not grow the list. Index 1 is never written
    // and reads back as zero.
    line->setPositionCount(3);
    line->setPosition(0, {1, 2});
    line->setPosition(2, {5, 6, 1});
    EXPECT_EQ(line->positionCount(), 3);
    EXPECT_EQ(line->getPosition(1), (Vector3{}));
    EXPECT_EQ(line->getPosition(2), (Vector3{5, 6, 1}));
    line->setPositionCount(1);
    EXPECT_EQ(line->positions(), (std::vector<Vector3>{{1, 2}}));

    // Both calls are out of range: the write changes nothing, the read gives a zero vector, and
    // each logs one message, hence the two entries.
    line->setPosition(4, {9, 9});
    EXPECT_EQ(line->getPosition(-1), (Vector3{}));
    EXPECT_EQ(line->positionCount(), 1);
    ASSERT_EQ(engineLog.size(), 2u);
    EXPECT_NE(engineLog[0].find("error: LineRenderer on \"line\": setPosition(4) is outside its 1 positions"),
              std::string::npos);
}

TEST_F(LineTest, WorldPointsPassThroughAndLocalOnesMoveWithTheObject) {
    makeCamera();
    LineRenderer* line = makeLine({1, 0});
    line->setPositions({{0, 0}, {1, 1}});
    line->startWidth = 0.2f;
    line->endWidth = 0.1f;
    line->startColor = Color::red();
    line->endColor = Color::blue();
    const DrawList& list = renderSystem().buildFrame();
    ASSERT_EQ(list.commands.size(), 1u);
    const DrawCommand& c = list.commands[0];
    EXPECT_EQ(c.kind, ShapeKind::Polyline);
    EXPECT_FLOAT_EQ(c.lineWidth, 0.2f);
    EXPECT_FLOAT_EQ(c.endLineWidth, 0.1f);
    EXPECT_TRUE(c.blendToEndColor);
    EXPECT_EQ(c.endColor, Color::blue());
    ASSERT_EQ(c.pointCount, 2u);
    EXPECT_NEAR(c.transform.apply(list.points[c.firstPoint + 1]).x, 640 + 72, 1e-3f);

    // The object's x of 1 now counts: the second point moves from world x 1 to 2, so from pixel
    // 712 to 784. Giving both ends the same colour also turns the blend off.
    line->useWorldSpace = false;
    line->setColor(Color::green());
    const DrawList& local = renderSystem().buildFrame();
    const DrawCommand& l = local.commands[0];
    EXPECT_FALSE(l.blendToEndColor);
    EXPECT_NEAR(l.transform.apply(local.points[l.firstPoint + 1]).x, 640 + 2 * 72, 1e-3f);
}

TEST_F(LineTest, ALoopClosesTheLineAndOnePointDrawsNothing) {
    makeCamera();
    LineRenderer* line = makeLine();
    line->setPositions({{0, 0}, {1, 0}, {1, 1}});
    line->loop = true;
    const DrawList& list = renderSystem().buildFrame();
    ASSERT_EQ(list.commands.at(0).pointCount, 4u);
    EXPECT_EQ(list.points[list.commands[0].firstPoint + 3], (Vector2{0, 0}));
    // loop is still on, yet a single point is not closed into a line back to itself.
    line->setPositionCount(1);
    EXPECT_TRUE(renderSystem().buildFrame().commands.empty());
}

TEST_F(LineTest, BoundsCoverThePointsAndHalfTheWidth) {
    LineRenderer* line = makeLine({10, 10});
    line->setPositions({{0, 0}, {2, 1}});
    // Half the width, 0.25, is added on every side. The object's (10, 10) is ignored in world
    // space, then shifts the left edge to 10 - 0.25 = 9.75 in local space.
    line->setWidth(0.5f);
    Bounds b = line->bounds();
    EXPECT_NEAR(b.min.x, -0.25f, 1e-5f);
    EXPECT_NEAR(b.max.y, 1.25f, 1e-5f);
    line->useWorldSpace = false;
    b = line->bounds();
    EXPECT_NEAR(b.min.x, 9.75f, 1e-5f);
}

} // namespace render_test
