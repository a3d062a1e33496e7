// Mathf: smoothDamp (approaches without overshoot, settles in a few smooth times, respects maxSpeed)
// and moveTowards (never passes the target), on floats and on Vector2; the angle helpers.
#include "engine/core/mathf.h"
#include "engine/core/vector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>

namespace {

using engine::Mathf;
using engine::Vector2;

// Field order matters, because the test unpacks the struct by position.
struct DampCase {
    const char* name;
    float from;
    float to;
    float smoothTime;
    float dt;
};
// Makes a failure show the case's name in place of the raw bytes of the struct.
void PrintTo(const DampCase& c, std::ostream* os) {
    *os << c.name;
}

class SmoothDamp : public ::testing::TestWithParam<DampCase> {};

TEST_P(SmoothDamp, ApproachesTheTargetWithoutOvershoot) {
    const auto [name, from, to, smoothTime, dt] = GetParam();
    const float distance = std::fabs(to - from);
    // Turns both directions into one check. Going from 5 to -5, a position of 0 gives (-5 - 0) *
    // -1 = 5, a positive gap, just as on the way up.
    const float dir = to > from ? 1.0f : -1.0f;
    // The velocity belongs to the caller and carries the motion from one step to the next.
    // Resetting it inside the loop would start the spring from rest each time.
    float x = from, v = 0.0f;
    float previousGap = distance;
    // -1 stands for "not recorded yet". It cannot be mistaken for a gap, since gaps below zero end
    // the test.
    float gapAtOne = -1, gapAtThreeAndAHalf = -1;
    // Runs for six smooth times, for example 6 * 1.0 / 0.1 = 60 steps for CoarseSteps. By then the
    // spring leaves 13 e^(-12), about 0.00008 of the way, well inside the final tolerance of
    // 0.001.
    const int steps = static_cast<int>(std::ceil(6.0f * smoothTime / dt));
    for (int i = 1; i <= steps; ++i) {
        x = Mathf::smoothDamp(x, to, v, smoothTime, Mathf::Infinity, dt);
        const float gap = (to - x) * dir; // positive while short of the target
        ASSERT_GE(gap, 0.0f) << "overshot at step " << i;
        ASSERT_LE(gap, previousGap + 1e-6f) << "moved away at step " << i;
        previousGap = gap;
        // Taken from the step number, not summed up, so rounding does not build up over a long
        // run.
        const float t = i * dt;
        // After one smooth time the exact spring still has 3 e^(-2), about 41% of the way, to go.
        // The limit of 30% below leaves room for the approximation and the step size.
        if (gapAtOne < 0 && t >= smoothTime) gapAtOne = gap;
        if (gapAtThreeAndAHalf < 0 && t >= 3.5f * smoothTime) gapAtThreeAndAHalf = gap;
    }
    // A smooth approach, not a jump: still well short after one smooth time...
    EXPECT_GT(gapAtOne, 0.3f * distance);
    // ...and settled to within 1% of the distance after a few. The critically damped spring leaves
    // (1 + 2t/T) e^(-2t/T) of the way: 9% at 2 T, 1.7% at 3 T, under 1% from about 3.35 T.
    EXPECT_LE(gapAtThreeAndAHalf, 0.01f * distance);
    EXPECT_NEAR(x, to, 1e-3f * distance);
}

INSTANTIATE_TEST_SUITE_P(Cases, SmoothDamp,
                         ::testing::Values(DampCase{"UpAtSixtyHertz", 0, 10, 0.3f, 1.0f / 60},
                                           DampCase{"DownAtSixtyHertz", 5, -5, 0.3f, 1.0f / 60},
                                           DampCase{"FixedStep", 0, 1, 0.5f, 0.02f},
                                           DampCase{"LongSmoothTime", -2, 2, 2.0f, 1.0f / 60},
                                           DampCase{"CoarseSteps", 0, 100, 1.0f, 0.1f},
                                           DampCase{"Tiny", 0, 0.001f, 0.1f, 1.0f / 60},
                                           DampCase{"FarAway", 1000, -1000, 0.25f, 1.0f / 30}),
                         [](const ::testing::TestParamInfo<DampCase>& info) { return info.param.name; });

TEST(SmoothDamp, RespectsMaxSpeed) {
    for (const float maxSpeed : {0.5f, 2.0f, 10.0f}) {
        float x = 0, v = 0;
        const float dt = 1.0f / 60;
        float fastest = 0;
        // 600 steps make ten seconds. At caps of 0.5 and 2 that covers about 5 and 20 of the 100
        // units, so the target stays far off and the cap stays in force.
        for (int i = 0; i < 600; ++i) {
            const float before = x;
            x = Mathf::smoothDamp(x, 100.0f, v, 0.3f, maxSpeed, dt);
            // Speed is measured from the positions, not read from v, so the cap is checked on the
            // motion itself.
            fastest = std::max(fastest, (x - before) / dt);
        }
        EXPECT_LE(fastest, maxSpeed * 1.001f) << maxSpeed;
        EXPECT_GT(fastest, maxSpeed * 0.9f) << "travels near the cap on a long way: " << maxSpeed;
    }
}

TEST(SmoothDamp, StaysPutAtTheTargetAndWithZeroDeltaTime) {
    float v = 0;
    EXPECT_FLOAT_EQ(Mathf::smoothDamp(3, 3, v, 0.2f, Mathf::Infinity, 0.02f), 3.0f);
    EXPECT_FLOAT_EQ(v, 0.0f);
    v = 0;
    // With no time passing, the value must stay at 1. A NaN from a division by zero would fail
    // this comparison too.
    EXPECT_FLOAT_EQ(Mathf::smoothDamp(1, 5, v, 0.2f, Mathf::Infinity, 0.0f), 1.0f);
}

TEST(SmoothDamp, TargetMovingAwayIsFollowedWithoutOvershoot) {
    float x = 0, v = 0;
    for (int i = 0; i < 300; ++i) {
        // The target moves 0.05 per step, or 3 units a second. A follower with a smooth time of
        // 0.2 settles about 0.6 behind it and must not swing past.
        const float target = 0.05f * i;
        x = Mathf::smoothDamp(x, target, v, 0.2f, Mathf::Infinity, 1.0f / 60);
        ASSERT_LE(x, target + 1e-5f) << i;
    }
}

TEST(SmoothDampVector2, ApproachesAlongTheLineWithoutOvershootAndRespectsMaxSpeed) {
    const Vector2 from{-3, 4}, to{5, -2};
    // The start and the target are 10 apart, offset (8, -6). Projecting on this unit vector gives
    // a signed gap, so passing the target shows as a negative number, which a plain distance would
    // hide.
    const Vector2 along = (to - from).normalized();
    const float distance = Vector2::distance(from, to);
    for (const float maxSpeed : {Mathf::Infinity, 3.0f}) {
        Vector2 x = from, v{};
        const float dt = 1.0f / 60, smoothTime = 0.4f;
        float previous = distance, gapAtThreeAndAHalf = -1, fastest = 0;
        for (int i = 1; i <= 600; ++i) {
            const Vector2 before = x;
            x = engine::smoothDamp(x, to, v, smoothTime, maxSpeed, dt);
            const float gap = Vector2::dot(to - x, along);
            // The projection adds rounding of its own, hence a small tolerance where the scalar
            // test has none.
            ASSERT_GE(gap, -1e-5f) << "overshot at step " << i;
            ASSERT_LE(gap, previous + 1e-5f) << i;
            previous = gap;
            // Stays on the straight line from start to target.
            const Vector2 off = (x - from) - along * Vector2::dot(x - from, along);
            // What is left after taking away the part along the line is the sideways drift.
            // Damping x and y each on its own terms under a speed cap could bend the path.
            ASSERT_LT(off.magnitude(), 1e-3f) << i;
            fastest = std::max(fastest, Vector2::distance(x, before) / dt);
            if (gapAtThreeAndAHalf < 0 && i * dt >= 3.5f * smoothTime) gapAtThreeAndAHalf = gap;
        }
        // With the infinite cap this holds for any finite speed, so the pass with a cap of 3 is
        // the one it tests.
        EXPECT_LE(fastest, maxSpeed * 1.001f);
        // The settling time applies to free motion only. At 3 units a second, 1.4 s covers at most
        // 4.2 of the 10 units.
        if (maxSpeed == Mathf::Infinity) {
            EXPECT_LE(gapAtThreeAndAHalf, 0.01f * distance);
        }
        EXPECT_LT(Vector2::distance(x, to), 1e-3f);
    }
}

struct MoveCase {
    float current;
    float target;
    float maxDelta;
    float expected;
};
void PrintTo(const MoveCase& c, std::ostream* os) {
    *os << c.current << " -> " << c.target << " by " << c.maxDelta;
}

class MoveTowards : public ::testing::TestWithParam<MoveCase> {};

TEST_P(MoveTowards, StepsByAtMostMaxDeltaAndNeverPasses) {
    const auto [current, target, maxDelta, expected] = GetParam();
    EXPECT_FLOAT_EQ(Mathf::moveTowards(current, target, maxDelta), expected);
    // The same in 2D along a diagonal, scaled so that the distance matches.
    const Vector2 dir = Vector2{3, 4}.normalized();
    // The direction is (0.6, 0.8), of length 1, so both points are as far apart as the two scalars
    // and the same maxDelta applies. For 0 to 10 by 3 the points are (0, 0) and (6, 8), and the
    // result is (1.8, 2.4).
    const Vector2 moved = engine::moveTowards(dir * current, dir * target, maxDelta);
    EXPECT_NEAR(moved.x, (dir * expected).x, 1e-5f);
    EXPECT_NEAR(moved.y, (dir * expected).y, 1e-5f);
}

// The cases cover both directions, a target within reach, one exactly at maxDelta, one already
// reached, a step of zero and a huge step.
INSTANTIATE_TEST_SUITE_P(Cases, MoveTowards,
                         ::testing::Values(MoveCase{0, 10, 3, 3}, MoveCase{0, -10, 3, -3},
                                           MoveCase{9, 10, 3, 10}, MoveCase{-9, -10, 3, -10},
                                           MoveCase{10, 10, 3, 10}, MoveCase{0, 10, 10, 10},
                                           MoveCase{0, 10, 0, 0}, MoveCase{0, 0.5f, 1e6f, 0.5f},
                                           MoveCase{2.5f, 2.25f, 0.1f, 2.4f}));

TEST(MoveTowards, RepeatedStepsLandExactlyOnTheTarget) {
    float x = 0;
    Vector2 p{0, 0};
    const Vector2 goal{7, -3};
    // The scalar needs 30 steps (7.3 / 0.25 = 29.2) and the vector 31 (about 7.62 / 0.25 = 30.5).
    // The rest of the 100 show that both stay put after arriving.
    for (int i = 0; i < 100; ++i) {
        x = Mathf::moveTowards(x, 7.3f, 0.25f);
        ASSERT_LE(x, 7.3f);
        p = engine::moveTowards(p, goal, 0.25f);
        ASSERT_LE(Vector2::distance(p, {0, 0}), Vector2::distance(goal, {0, 0}) + 1e-5f);
    }
    // Exact equality is meant here: the last step must return the target itself, not a sum that
    // only comes close.
    EXPECT_EQ(x, 7.3f);
    EXPECT_EQ(p, goal);
}

TEST(Angles, WrapRepeatAndDeltaAngle) {
    EXPECT_FLOAT_EQ(Mathf::wrapAngle(190), -170);
    // The range leaves out -180 and includes 180, so both ways of writing a half turn come out as
    // 180.
    EXPECT_FLOAT_EQ(Mathf::wrapAngle(-180), 180);
    EXPECT_FLOAT_EQ(Mathf::wrapAngle(180), 180);
    EXPECT_FLOAT_EQ(Mathf::wrapAngle(-190), 170);
    EXPECT_FLOAT_EQ(Mathf::wrapAngle(720), 0);
    // A plain floating-point remainder would keep the sign and give -1.
    EXPECT_FLOAT_EQ(Mathf::repeat(-1, 360), 359);
    EXPECT_FLOAT_EQ(Mathf::repeat(370, 360), 10);
    // Floats near 360 are about 0.00003 apart, so -0.000001 + 360 rounds to 360 itself. The result
    // must still stay below the length.
    EXPECT_LT(Mathf::repeat(-1e-6f, 360), 360);
    // The short way from 350 to 10 leads through 0 and is +20, not -340. Swapping the arguments
    // changes the sign.
    EXPECT_FLOAT_EQ(Mathf::deltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(Mathf::deltaAngle(10, 350), -20);
    EXPECT_FLOAT_EQ(Mathf::lerp(0, 10, 1.5f), 10);
    EXPECT_FLOAT_EQ(Mathf::clamp01(-2), 0);
}

} // namespace
