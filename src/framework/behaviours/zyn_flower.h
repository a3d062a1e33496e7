// Smooth follow of a target transform, within optional limits on x and y (the game's camera uses it).
#pragma once

#include "engine/core/component.h"
#include "engine/core/component_registry.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/core/vector.h"

/// Each physics step, damps the object toward the target's x and y (its own z is kept). An enabled limit
/// takes the target's coordinate on that axis even when following it is off, so a follower pinned on
/// one axis can still be kept inside a range. Clearing `target` stops it where it is.
class ZYNFlower : public engine::Component {
public:
    static void describe(engine::ComponentTypeBuilder<ZYNFlower>& t);

    bool followX = true;
    bool followY = true;
    float smoothTime = 0.15f;
    engine::Handle<engine::Transform> target;
    /// The damping's state, kept between steps and across a cleared target.
    engine::Vector3 velocity{};
    bool xMaxEnabled = false;
    float xMaxValue = 0.0f;
    bool xMinEnabled = false;
    float xMinValue = 0.0f;
    bool yMaxEnabled = false;
    float yMaxValue = 0.0f;
    bool yMinEnabled = false;
    float yMinValue = 0.0f;

protected:
    void fixedUpdate() override;
};
