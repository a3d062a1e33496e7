/*
 * Moves values toward a target, either with a damped spring or in steps of limited length. The
 * vector overloads share one template for each kind of motion, so two and three dimensions follow
 * the same arithmetic, and the scalar spring mirrors it. No state is kept here: the caller must
 * pass the same velocity variable back on each call.
 */
#include "engine/core/mathf.h"

namespace engine {

namespace {

// Coefficients of the spring's exponential decay (a Padé approximation of exp(-omega * dt)).
struct SpringStep {
    float omega;
    float decay;
};

// With smoothTime 0.5 and deltaTime 0.1, omega is 4, x is 0.4 and decay about 0.67. The floor on
// smoothTime keeps the division finite for zero or negative input.
SpringStep springStep(float smoothTime, float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    return {omega, 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x)};
}

template <class V>
V smoothDampVector(V current, V target, V& velocity, float smoothTime, float maxSpeed, float deltaTime) {
    const SpringStep s = springStep(smoothTime, deltaTime);
    V change = current - target;
    const V originalTarget = target;
    const float maxChange = maxSpeed * std::max(0.0001f, smoothTime);
    // Limits the length of the offset rather than each axis, so the direction of travel is kept.
    if (change.sqrMagnitude() > maxChange * maxChange) change = change.normalized() * maxChange;
    // Aims at a point within the allowed distance; the real target is kept aside for the overshoot
    // test.
    target = current - change;
    const V temp = (velocity + change * s.omega) * deltaTime;
    velocity = (velocity - temp * s.omega) * s.decay;
    V output = target + (change + temp) * s.decay;
    // Never overshoot: if the step crossed the target, land on it.
    if (V::dot(originalTarget - current, output - originalTarget) > 0.0f) {
        output = originalTarget;
        // Leftover speed would carry the next call past the target again.
        velocity = V{};
    }
    return output;
}

template <class V>
V moveTowardsVector(V current, V target, float maxDistanceDelta) {
    const V delta = target - current;
    const float dist = delta.magnitude();
    // The zero test matters when the allowed step is negative: without it, equal points would
    // divide by zero.
    if (dist <= maxDistanceDelta || dist == 0.0f) return target;
    return current + delta / dist * maxDistanceDelta;
}

} // namespace

float Mathf::smoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    const SpringStep s = springStep(smoothTime, deltaTime);
    float change = current - target;
    const float originalTarget = target;
    const float maxChange = maxSpeed * std::max(0.0001f, smoothTime);
    change = clamp(change, -maxChange, maxChange);
    target = current - change;
    const float temp = (velocity + s.omega * change) * deltaTime;
    velocity = (velocity - s.omega * temp) * s.decay;
    float output = target + (change + temp) * s.decay;
    // The two tests agree once the output has passed the target. Going from 0 to 10, an output of
    // 9 gives true and false and stands; 10.2 gives true and true and becomes 10.
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        output = originalTarget;
        velocity = 0.0f;
    }
    return output;
}

Vector2 moveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
    return moveTowardsVector(current, target, maxDistanceDelta);
}
Vector3 moveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
    return moveTowardsVector(current, target, maxDistanceDelta);
}
Vector2 smoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime, float maxSpeed,
                   float deltaTime) {
    return smoothDampVector(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}
Vector3 smoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float maxSpeed,
                   float deltaTime) {
    return smoothDampVector(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

} // namespace engine
