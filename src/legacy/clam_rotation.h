// Keeps an object's tilt inside a range of angles, for props that may lean but never topple.
#pragma once

#include "engine/core/component.h"
#include "engine/core/component_registry.h"

/// Each frame clamps the local z angle, read from 0 (inclusive) to 360 (exclusive) degrees, to
/// [min, max]. A range cannot straddle 0: an object leaning just clockwise of 0 reads 359 degrees. So
/// give a prop a rest angle inside the range, away from 0 (a crate at 90 with [60, 120] leans 30 degrees
/// either way).
class ClamRotation : public engine::Component {
public:
    static void describe(engine::ComponentTypeBuilder<ClamRotation>& t);

    float min = 0.0f;
    float max = 0.0f;

protected:
    void update() override;
};
