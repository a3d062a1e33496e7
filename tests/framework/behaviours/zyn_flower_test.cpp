/*
 * Checks how a follower object chases a target: a smoothed step on each physics step, its own
 * depth kept, and per-axis follow switches and limits deciding where it comes to rest. The fixture
 * builds the follower and its target, each test places the target before it runs a frame, and
 * frames one physics step long then drive the movement. One test compares a single step with the
 * engine's own smoothing function, a table checks the resting points, and a last pair checks what
 * happens when the target goes away mid-chase.
 */
#include "framework/behaviours/zyn_flower.h"

#include "behaviour_fixture.h"

#include "engine/core/mathf.h"

#include <optional>

namespace behaviours_test {
namespace {

using behaviours_test::PrintTo;

using engine::Vector3;

constexpr float FlowerStep = engine::Runtime::DefaultFixedDeltaTime;

void expectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class ZYNFlowerTest : public BehaviourTest {
protected:
    ZYNFlowerTest() {
        flower = make<ZYNFlower>("Main Camera", {1, -1, -10});
        aim = runtime.createGameObject("Opponent");
        flower->target = aim->transform();
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i)
            runtime.frame(FlowerStep);
    }

    ZYNFlower* flower = nullptr;
    engine::GameObject* aim = nullptr;
};

TEST_F(ZYNFlowerTest, MovesOneSmoothDampStepPerPhysicsStepAndKeepsItsDepth) {
    aim->transform()->setPosition({10, 5, 3});
    runtime.frame(FlowerStep / 2); // no physics step yet
    expectNear(flower->transform()->position(), {1, -1, -10});

    runtime.frame(FlowerStep / 2);
    Vector3 velocity{};
    // The goal takes the target's x and y but the follower's own z, so the target's depth of 3
    // must not show. The velocity starts at zero and is updated by the call, which gives the value
    // the follower should have stored after the same step.
    const Vector3 expected =
        engine::smoothDamp({1, -1, -10}, {10, 5, -10}, velocity, 0.15f, engine::Mathf::Infinity, FlowerStep);
    expectNear(flower->transform()->position(), expected);
    expectNear(flower->velocity, velocity);
    EXPECT_GT(expected.x, 1.0f);
}

// An empty limit is switched off. A limit also acts on an axis whose follow flag is off: with
// followX false and an upper limit of 3, a target at x 10 draws the follower to 3, and with a
// limit of 30 to 10, while without limits it stays at 1.
struct FollowCase {
    const char* name;
    bool followX, followY;
    std::optional<float> xMin, xMax, yMin, yMax;
    Vector3 target;
    Vector3 settles; // where the follower ends up, from (1, -1, -10)
};

class ZYNFlowerGoal : public ZYNFlowerTest, public ::testing::WithParamInterface<FollowCase> {};

TEST_P(ZYNFlowerGoal, SettlesOnTheLimitedTarget) {
    const FollowCase& c = GetParam();
    flower->followX = c.followX;
    flower->followY = c.followY;
    // A disabled limit still gets the value 0, so a follower that ignored the flag would settle at
    // the wrong place, such as x 0 instead of 10 in the first row.
    flower->xMinEnabled = c.xMin.has_value();
    flower->xMinValue = c.xMin.value_or(0.0f);
    flower->xMaxEnabled = c.xMax.has_value();
    flower->xMaxValue = c.xMax.value_or(0.0f);
    flower->yMinEnabled = c.yMin.has_value();
    flower->yMinValue = c.yMin.value_or(0.0f);
    flower->yMaxEnabled = c.yMax.has_value();
    flower->yMaxValue = c.yMax.value_or(0.0f);
    aim->transform()->setPosition(c.target);
    steps(300);
    expectNear(flower->transform()->position(), c.settles, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Limits, ZYNFlowerGoal,
    ::testing::Values(
        FollowCase{"FollowsBothAxes", true, true, {}, {}, {}, {}, {10, 5, 7}, {10, 5, -10}},
        FollowCase{"XOffKeepsItsX", false, true, {}, {}, {}, {}, {10, 5}, {1, 5, -10}},
        FollowCase{"YOffKeepsItsY", true, false, {}, {}, {}, {}, {10, 5}, {10, -1, -10}},
        FollowCase{"XOffUpperLimitTakesTheClampedX", false, true, {}, 3.0f, {}, {}, {10, 5}, {3, 5, -10}},
        FollowCase{
            "XOffUpperLimitAboveTheTargetTakesItsX", false, true, {}, 30.0f, {}, {}, {10, 5}, {10, 5, -10}},
        FollowCase{"LowerLimitOnly", true, true, 2.0f, {}, {}, {}, {-5, 5}, {2, 5, -10}},
        FollowCase{"BothXLimitsFromAbove", true, true, -1.0f, 4.0f, {}, {}, {10, 5}, {4, 5, -10}},
        FollowCase{"BothXLimitsFromBelow", true, true, -1.0f, 4.0f, {}, {}, {-3, 5}, {-1, 5, -10}},
        FollowCase{"YOffUpperLimitTakesTheClampedY", true, false, {}, {}, {}, 2.0f, {10, 5}, {10, 2, -10}},
        FollowCase{
            "YOffLowerLimitBelowTheTargetTakesItsY", true, false, {}, {}, -3.0f, {}, {10, 5}, {10, 5, -10}},
        FollowCase{"BothYLimitsFromBelow", true, true, {}, {}, 0.5f, 2.0f, {10, -5}, {10, 0.5f, -10}}),
    [](const auto& info) { return std::string(info.param.name); });

class ZYNFlowerLosesTarget : public ZYNFlowerTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ZYNFlowerLosesTarget, StopsAtOnceAndKeepsItsVelocity) {
    aim->transform()->setPosition({10, 5});
    steps(5);
    const Vector3 where = flower->transform()->position();
    const Vector3 velocity = flower->velocity;
    // Without this check a follower already at rest would pass, since its position and velocity
    // would not change anyway.
    ASSERT_GT(velocity.x, 1.0f) << "still on its way";

    if (GetParam())
        runtime.destroy(aim);
    else
        flower->target.reset();
    // Both comparisons are exact, so not even one further smoothing step may run after the target
    // is lost.
    steps(5);
    EXPECT_EQ(flower->transform()->position(), where);
    EXPECT_EQ(flower->velocity, velocity);
}

INSTANTIATE_TEST_SUITE_P(ClearedOrDestroyed, ZYNFlowerLosesTarget, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Destroyed" : "Cleared"; });

} // namespace
} // namespace behaviours_test
