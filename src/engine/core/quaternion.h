// Rotation about the z axis as a unit quaternion, the form transforms expose to component code.
#pragma once

#include "engine/core/mathf.h"
#include "engine/core/vector.h"

#include <cmath>

namespace engine {

struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    /// A turn of `degrees` about z. The angle is first wrapped into (-180, 180], so the sign of `z`
    /// tells the sense of the turn (positive: counter-clockwise).
    static Quaternion euler(float degrees) {
        const float half = Mathf::wrapAngle(degrees) * Mathf::Deg2Rad * 0.5f;
        return {0.0f, 0.0f, std::sin(half), std::cos(half)};
    }
    static constexpr Quaternion identity() { return {}; }

    /// The z angle in degrees, from 0 inclusive to 360 exclusive.
    Vector3 eulerAngles() const { return {0.0f, 0.0f, Mathf::repeat(angleDegrees(), 360.0f)}; }
    /// The z angle in degrees, in (-180, 180].
    float angleDegrees() const { return Mathf::wrapAngle(2.0f * std::atan2(z, w) * Mathf::Rad2Deg); }

    Quaternion operator*(const Quaternion& o) const { return euler(angleDegrees() + o.angleDegrees()); }
    Vector3 operator*(Vector3 v) const {
        const float a = angleDegrees() * Mathf::Deg2Rad;
        const float c = std::cos(a), s = std::sin(a);
        return {c * v.x - s * v.y, s * v.x + c * v.y, v.z};
    }
    Quaternion inverse() const { return {-x, -y, -z, w}; }
};

} // namespace engine
