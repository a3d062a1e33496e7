/*
 * Pulls a prop's local z angle back into its range on each update: with [60, 120], 130 becomes
 * 120, while x and y stay as read.
 */
#include "legacy/clam_rotation.h"

#include "engine/core/mathf.h"
#include "engine/core/transform.h"

void ClamRotation::describe(engine::ComponentTypeBuilder<ClamRotation>& t) {
    t.field("min", &ClamRotation::min).field("max", &ClamRotation::max);
}

void ClamRotation::update() {
    engine::Transform* own = transform();
    engine::Vector3 angles = own->localEulerAngles();
    angles.z = engine::Mathf::clamp(angles.z, min, max);
    own->setLocalEulerAngles(angles);
}
