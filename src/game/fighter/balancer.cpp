#include "game/fighter/balancer.h"

#include "engine/core/mathf.h"
#include "engine/physics/rigidbody_2d.h"

namespace MOKADO {

using engine::Mathf;

void Balancer::describe(engine::ComponentTypeBuilder<Balancer>& t) {
    t.field("rigidbody", &Balancer::rigidbody)
        .field("targetRotation", &Balancer::targetRotation)
        .field("force", &Balancer::force)
        .field("damping", &Balancer::damping);
}

void Balancer::fixedUpdate() {
    engine::Rigidbody2D* rb = rigidbody.get();
    if (!rb) return;
    const float error = Mathf::deltaAngle(rb->rotation(), targetRotation) * Mathf::Deg2Rad;
    const float spin = rb->angularVelocity() * Mathf::Deg2Rad;
    rb->addTorque(force * error - damping * spin);
}

} // namespace MOKADO
