// Spins its object about its depth axis, optionally turning like a wheel rolling with its x movement.
#pragma once

#include "engine/core/component.h"
#include "engine/core/component_registry.h"

/// Turns by `rotate_speed` degrees per second while `is_rotate`. With `is_auto_direction` the sense
/// follows the object's horizontal movement: moving right turns toward -z, moving left toward +z,
/// standing still keeps the last sense. `last_x` of 0 reads as "not seen yet", so a frame spent exactly
/// at x = 0 skips the next comparison.
class ZYNRotateCom : public engine::Component {
public:
    static void describe(engine::ComponentTypeBuilder<ZYNRotateCom>& t);

    bool is_rotate = false;
    bool is_auto_direction = true;
    /// True turns about +z (counter-clockwise), false about -z.
    bool rotate_forward = true;
    float rotate_speed = 1.0f;
    float last_x = 0.0f;

protected:
    void update() override;
};
