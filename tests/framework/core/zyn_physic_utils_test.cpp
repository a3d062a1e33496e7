/*
 * Checks the launch velocity worked out for a ballistic shot from a source, a target and an angle
 * in degrees. Gravity is not an argument: each test sets it on engine::Physics2D, with a Runtime
 * alive, before it asks for a velocity. The expected speeds follow speed^2 = (ground distance +
 * height / tan(a)) * g / sin(2a), and a shot with no usable answer must give the zero vector.
 */
#include "framework/core/zyn_physic_utils.h"

#include "engine/core/runtime.h"
#include "engine/physics/physics_2d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using engine::Vector3;

TEST(ZYNPhysicUtils, AimsAlongTheGroundDirectionRaisedByTheAngle) {
    engine::Runtime rt;
    // In the fourth case the offset is (6, 0, 8): the ground distance is 10, the ground direction
    // (0.6, 0.8), and tan(45) = 1 raises it before it is normalized. The last case writes 30 and
    // 60 degrees in radians.
    const struct {
        Vector3 source, destination;
        float angle;
        engine::Vector2 gravity;
        Vector3 direction; // unit
        float speed;
    } cases[] = {
        // On level ground the classic range formula: speed^2 = distance * g / sin(2a).
        {{0, 0, 0}, {10, 0, 0}, 45, {0, -9.81f}, Vector3(1, 1, 0).normalized(), std::sqrt(10 * 9.81f)},
        {{0, 0, 0}, {-10, 0, 0}, 45, {0, -9.81f}, Vector3(-1, 1, 0).normalized(), std::sqrt(10 * 9.81f)},
        // Only the length of gravity counts, whatever way it points.
        {{0, 0, 0}, {10, 0, 0}, 45, {3, -4}, Vector3(1, 1, 0).normalized(), std::sqrt(10 * 5.0f)},
        // The ground plane is x/z, from the source, not from the origin.
        {{1, 2, 3}, {7, 2, 11}, 45, {0, -9.81f}, Vector3(0.6f, 1, 0.8f).normalized(), std::sqrt(10 * 9.81f)},
        // A higher target adds height / tan(a) to the distance.
        {{0, 0, 0}, {10, 5, 0}, 45, {0, -9.81f}, Vector3(1, 1, 0).normalized(), std::sqrt(15 * 9.81f)},
        {{0, 0, 0},
         {10, 0, 0},
         30,
         {0, -9.81f},
         Vector3(1, std::tan(0.5235988f), 0).normalized(),
         std::sqrt(10 * 9.81f / std::sin(1.0471976f))},
    };
    for (const auto& c : cases) {
        engine::Physics2D::setGravity(c.gravity);
        const Vector3 v = ZYNPhysicUtils::CalculateBallisticVelocity(c.source, c.destination, c.angle);
        const Vector3 expected = c.direction * c.speed;
        EXPECT_NEAR(v.x, expected.x, 1e-4f)
            << c.destination.x << ", " << c.destination.y << " at " << c.angle;
        EXPECT_NEAR(v.y, expected.y, 1e-4f)
            << c.destination.x << ", " << c.destination.y << " at " << c.angle;
        EXPECT_NEAR(v.z, expected.z, 1e-4f)
            << c.destination.x << ", " << c.destination.y << " at " << c.angle;
    }
}

TEST(ZYNPhysicUtils, ALevelShotLandsOnTheTarget) {
    engine::Runtime rt;
    engine::Physics2D::setGravity({0, -9.81f});
    const Vector3 v = ZYNPhysicUtils::CalculateBallisticVelocity({2, 1, 0}, {14, 1, 0}, 60);
    // Climb and fall each take v.y / g. Here speed^2 = 12 * 9.81 / sin(120), so v is about (5.83,
    // 10.10), the flight lasts about 2.06 and covers the 12 units.
    const float flight = 2 * v.y / 9.81f; // back at launch height
    EXPECT_NEAR(2 + v.x * flight, 14, 1e-3f);
}

TEST(ZYNPhysicUtils, GivesZeroWhenThereIsNoShot) {
    engine::Runtime rt;
    engine::Physics2D::setGravity({0, -9.81f});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // The low target gives 10 - 20 / tan(45) = -10, a negative speed^2, and -30 degrees makes
    // sin(2a) negative. In the last case each coordinate fits a float, but their difference of
    // 6e38 does not.
    const struct {
        const char* why;
        Vector3 source, destination;
        float angle;
    } cases[] = {
        {"same point", {1, 1, 0}, {1, 1, 0}, 45},
        {"straight above", {0, 0, 0}, {0, 5, 0}, 45},
        {"straight below", {0, 0, 0}, {0, -5, 0}, 45},
        {"flat", {0, 0, 0}, {10, 0, 0}, 0},
        {"vertical", {0, 0, 0}, {10, 0, 0}, 90},
        {"vertical downward", {0, 0, 0}, {10, 0, 0}, -90},
        {"backwards flat", {0, 0, 0}, {10, 0, 0}, 180},
        {"full turn", {0, 0, 0}, {10, 0, 0}, 360},
        {"too shallow for a low target", {0, 0, 0}, {10, -20, 0}, 45},
        {"pointing below the horizon", {0, 0, 0}, {10, 0, 0}, -30},
        {"NaN angle", {0, 0, 0}, {10, 0, 0}, nan},
        {"infinite angle", {0, 0, 0}, {10, 0, 0}, inf},
        {"NaN destination", {0, 0, 0}, {nan, 0, 0}, 45},
        {"infinitely far", {0, 0, 0}, {inf, 0, 0}, 45},
        {"infinitely high", {0, 0, 0}, {10, inf, 0}, 45},
        {"beyond single precision", {-3e38f, 0, 0}, {3e38f, 0, 0}, 45},
    };
    for (const auto& c : cases) {
        const Vector3 v = ZYNPhysicUtils::CalculateBallisticVelocity(c.source, c.destination, c.angle);
        EXPECT_EQ(v, Vector3::zero()) << c.why << ": (" << v.x << ", " << v.y << ", " << v.z << ")";
    }
}

// With g = 0 the formula gives speed^2 = 0, so this zero is a computed speed, not a refused shot.
TEST(ZYNPhysicUtils, WithoutGravityTheSpeedIsZero) {
    engine::Runtime rt;
    engine::Physics2D::setGravity({0, 0});
    EXPECT_EQ(ZYNPhysicUtils::CalculateBallisticVelocity({0, 0, 0}, {10, 0, 0}, 45), Vector3::zero());
}

} // namespace
