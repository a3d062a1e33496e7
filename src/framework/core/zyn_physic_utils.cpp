#include "framework/core/zyn_physic_utils.h"

#include "engine/physics/physics_2d.h"

#include <cmath>

namespace {

bool isFinite(engine::Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

} // namespace

engine::Vector3 ZYNPhysicUtils::CalculateBallisticVelocity(engine::Vector3 source,
                                                           engine::Vector3 destination, float angle) {
    // Every "no shot" case returns zero rather than NaN or infinity: a caller that hands the result to a
    // rigidbody would otherwise poison the physics world.
    const engine::Vector3 zero = engine::Vector3::zero();

    const engine::Vector3 d = destination - source;
    const float h = d.y;
    engine::Vector3 f{d.x, 0.0f, d.z};
    const float distance = f.magnitude();
    // Straight up or down there is no direction to aim along, and nothing to divide by below.
    if (!std::isfinite(h) || !std::isfinite(distance) || distance == 0.0f) return zero;

    // At multiples of 90 degrees tan(a) or sin(2a) is zero or infinite in exact arithmetic, but in
    // single precision they come out merely tiny or huge and would give a wild speed; catch them first.
    if (!std::isfinite(angle) || std::fmod(angle, 90.0f) == 0.0f) return zero;
    const float a = angle * 0.017453292f;
    const float tanA = std::tan(a);
    const float sin2A = std::sin(2.0f * a);
    if (!std::isfinite(tanA) || tanA == 0.0f || !std::isfinite(sin2A) || sin2A == 0.0f) return zero;

    f.y = distance * tanA;
    const float reach = distance + h / tanA;
    const engine::Vector2 gravity2d = engine::Physics2D::gravity();
    const float g = engine::Vector3{gravity2d.x, gravity2d.y, 0.0f}.magnitude();

    // Negative when the angle is too shallow (or, past 90, pointing away) to reach the target at all.
    const float underRoot = reach * g / sin2A;
    if (!std::isfinite(underRoot) || underRoot < 0.0f) return zero;

    const engine::Vector3 velocity = f.normalized() * std::sqrt(underRoot);
    return isFinite(velocity) ? velocity : zero;
}
