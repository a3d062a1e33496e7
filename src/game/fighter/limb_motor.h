// Drives a hinge's motor toward a pose angle while active, and lets the limb hang free when not.
#pragma once

#include "engine/core/component.h"
#include "engine/core/component_registry.h"
#include "engine/core/object.h"

#include <limits>

namespace engine {
class HingeJoint2D;
}

namespace MOKADO {
class Hero;
}

namespace MOKADO {

/// Sits on a fighter's balancer object beside the trunk's Balancer. The motor speed follows the
/// angle error (speed = gain * error) and its torque is capped, so a punch or a hit can still move
/// the limb and the pose comes back by itself.
class LimbMotor : public engine::Component {
public:
    static void describe(engine::ComponentTypeBuilder<LimbMotor>& t);

    engine::Handle<engine::HingeJoint2D> joint;
    float targetAngle = 0.0f; // the hinge's angle to hold, degrees
    /// The angle held instead while the fighter this motor belongs to crouches (DOWN); NaN (the
    /// default) holds targetAngle then too.
    float crouchAngle = std::numeric_limits<float>::quiet_NaN();
    /// A motor outside the fighter's balancer keeps working through hops; this lets it go limp while
    /// the fighter is hurt or dead, as the balancer's own motors do.
    bool limpWhenHurt = false;
    float gain = 10.0f;       // motor speed per unit of error, 1/s
    float maxTorque = 100.0f; // N·m

protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void fixedUpdate() override;

private:
    engine::Handle<Hero> hero_; // the fighter above, when the motor sits in one
};

} // namespace MOKADO
