// Aiming help for thrown and launched bodies under the physics world's gravity.
#pragma once

#include "engine/core/vector.h"

class ZYNPhysicUtils {
public:
    /// The launch velocity that sends a body from `source` to `destination` when fired `angle` degrees
    /// above the horizontal, under the length of engine::Physics2D::gravity(). The horizontal plane is
    /// x/z, up is y. Returns the zero vector when no such shot exists or the inputs leave it undefined
    /// (no horizontal distance, an angle that is a multiple of 90 degrees, non-finite values).
    static engine::Vector3 CalculateBallisticVelocity(engine::Vector3 source, engine::Vector3 destination,
                                                      float angle);
};
