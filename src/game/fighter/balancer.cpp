/*
 * Computes one spring and damper torque per physics step from the body's angle and spin, and
 * applies it to that body.
 */
#include "game/fighter/balancer.h"

#include "engine/core/mathf.h"
#include "engine/physics/rigidbody_2d.h"

#include <algorithm>

namespace MOKADO {

using engine::Mathf;

void Balancer::describe(engine::ComponentTypeBuilder<Balancer>& t) {
    t.field("rigidbody", &Balancer::rigidbody)
        .field("targetRotation", &Balancer::targetRotation)
        .field("force", &Balancer::force)
        .field("damping", &Balancer::damping)
        .field("maxTorque", &Balancer::maxTorque);
}

void Balancer::fixedUpdate() {
    engine::Rigidbody2D* rb = rigidbody.get();
    if (!rb) return;
    // The shorter way round is taken: at 370 degrees with target 0 the error is -10 degrees, about
    // -0.175 rad, which at force 400 and no spin gives about -70 N·m.
    const float error = Mathf::deltaAngle(rb->rotation(), targetRotation) * Mathf::Deg2Rad;
    const float spin = rb->angularVelocity() * Mathf::Deg2Rad;
    float torque = force * error - damping * spin;
    if (maxTorque > 0.0f) torque = std::clamp(torque, -maxTorque, maxTorque);
    rb->addTorque(torque);
}

} // namespace MOKADO
