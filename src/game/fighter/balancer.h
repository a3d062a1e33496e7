// A damped spring torque that turns one rigid body toward a world angle: a stick figure's muscle.
#pragma once

#include "engine/core/component.h"
#include "engine/core/component_registry.h"
#include "engine/core/object.h"

namespace engine {
class Rigidbody2D;
}

namespace MOKADO {

/// A fighter's "balancer" object holds the trunk upright with one of these (and the limbs in pose
/// with LimbMotors); switching that object off lets the figure go limp. Every physics step it
/// applies the continuous torque force * angle error - damping * angular velocity (radians, N·m).
/// Being outside the joint solver it suits a heavy part with the rest of the figure hanging on it;
/// light limbs are posed through their joints' motors instead, which Box2D solves stably.
class Balancer : public engine::Component {
public:
    static void describe(engine::ComponentTypeBuilder<Balancer>& t);

    engine::Handle<engine::Rigidbody2D> rigidbody;
    float targetRotation = 0.0f; // world angle, degrees
    float force = 400.0f;        // N·m per radian
    float damping = 30.0f;       // N·m per radian per second
    /// The most torque it gives (0: no cap). A fighter that fell flat is turned up gently rather
    /// than thrown into the air by the full spring.
    float maxTorque = 0.0f; // N·m

protected:
    void fixedUpdate() override;
};

} // namespace MOKADO
