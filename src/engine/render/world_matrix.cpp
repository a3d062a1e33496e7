/*
 * Composes scale, then rotation, then translation from the transform's world-space values.
 */
#include "engine/render/world_matrix.h"

#include "engine/core/mathf.h"
#include "engine/core/transform.h"

#include <cmath>

namespace engine {

Affine2 localToWorldMatrix(const Transform& transform) {
    const Vector3 p = transform.position();
    const Vector3 s = transform.lossyScale();
    const float rad = transform.worldAngle() * Mathf::Deg2Rad;
    const float c = std::cos(rad), sn = std::sin(rad);
    // Turned 90 degrees with scale (2, 3), local x lands on (0, 2) and local y on (-3, 0).
    return {c * s.x, sn * s.x, -sn * s.y, c * s.y, p.x, p.y};
}

} // namespace engine
