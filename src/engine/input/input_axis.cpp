/*
 * Turns raw axis input into usable values: a per-frame ramp for on/off keys and a dead zone for
 * sticks.
 */
#include "engine/input/input_axis.h"

#include "engine/core/mathf.h"

#include <cmath>

namespace engine {

void AxisSmoothing::step(float raw, float dt) {
    if (raw != 0.0f) {
        if (value != 0.0f && Mathf::sign(value) != Mathf::sign(raw)) value = 0.0f;
        // With Sensitivity 3 and a dt of 0.02 s the value moves by 0.06 per step, and moveTowards
        // keeps it from passing raw.
        value = Mathf::moveTowards(value, raw, Sensitivity * dt);
    } else {
        value = Mathf::moveTowards(value, 0.0f, Gravity * dt);
    }
}

float applyDeadZone(float value, float deadZone) {
    const float magnitude = std::fabs(value);
    if (!(magnitude > deadZone)) return 0.0f; // also drops NaN
    // With a dead zone of 0.19, an input of 0.595 gives 0.405 / 0.81 = 0.5, so output starts from
    // 0 at the edge instead of jumping.
    const float stretched = std::min(1.0f, (magnitude - deadZone) / (1.0f - deadZone));
    return value < 0.0f ? -stretched : stretched;
}

} // namespace engine
