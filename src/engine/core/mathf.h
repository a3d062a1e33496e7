// Scalar helpers and the smoothing and stepping functions game programmers know.
#pragma once

#include "engine/core/vector.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

struct Mathf {
    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    static constexpr float clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static constexpr float clamp01(float v) { return clamp(v, 0.0f, 1.0f); }
    static constexpr float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
    static constexpr float sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
    static bool approximately(float a, float b) {
        return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f);
    }
    /// `t` wrapped into [0, length).
    static float repeat(float t, float length) {
        float r = t - std::floor(t / length) * length;
        return r >= length ? 0.0f : r;
    }
    /// `degrees` wrapped into (-180, 180].
    static float wrapAngle(float degrees) {
        float r = repeat(degrees, 360.0f);
        return r > 180.0f ? r - 360.0f : r;
    }
    /// Shortest signed difference from `current` to `target` in degrees.
    static float deltaAngle(float current, float target) { return wrapAngle(target - current); }

    /// Moves `current` toward `target` by at most `maxDelta`, never past it.
    static float moveTowards(float current, float target, float maxDelta) {
        if (std::fabs(target - current) <= maxDelta) return target;
        return current + sign(target - current) * maxDelta;
    }

    /// Critically damped spring toward `target` that reaches it in about `smoothTime` seconds,
    /// never overshooting; `velocity` carries the spring's state between calls.
    static float smoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                            float deltaTime);
};

Vector2 moveTowards(Vector2 current, Vector2 target, float maxDistanceDelta);
Vector3 moveTowards(Vector3 current, Vector3 target, float maxDistanceDelta);
Vector2 smoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime, float maxSpeed,
                   float deltaTime);
Vector3 smoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float maxSpeed,
                   float deltaTime);

} // namespace engine
