/*
 * Binds the concrete body, collider and joint classes to string names in a runtime's component
 * registry.
 */
#include "engine/physics/physics_components.h"

#include "engine/core/component_registry.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/joint_2d.h"
#include "engine/physics/rigidbody_2d.h"

namespace engine {

void registerPhysicsComponents(ComponentRegistry& registry) {
    // The strings are what scene files refer to, so changing one breaks files that use it.
    registry.add<Rigidbody2D>("Rigidbody2D");
    registry.add<BoxCollider2D>("BoxCollider2D");
    registry.add<CircleCollider2D>("CircleCollider2D");
    registry.add<CapsuleCollider2D>("CapsuleCollider2D");
    registry.add<PolygonCollider2D>("PolygonCollider2D");
    registry.add<HingeJoint2D>("HingeJoint2D");
    registry.add<FixedJoint2D>("FixedJoint2D");
}

} // namespace engine
