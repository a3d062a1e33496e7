// Physics queries and settings of the current runtime, in the vocabulary component code expects.
#pragma once

#include "engine/core/layer_mask.h"
#include "engine/core/vector.h"

#include <vector>

namespace engine {

class Collider2D;
struct RaycastHit2D;

// Holds no state; a runtime must be current when any of these is called.
struct Physics2D {
    // Null when nothing matches; of several, the first one the query reports, not the nearest.
    static Collider2D* overlapCircle(Vector2 point, float radius, LayerMask mask = LayerMask::everything());
    static std::vector<Collider2D*> overlapCircleAll(Vector2 point, float radius,
                                                     LayerMask mask = LayerMask::everything());
    // Direction need not be unit length; a zero direction or non-positive distance gives an empty
    // hit.
    static RaycastHit2D raycast(Vector2 origin, Vector2 direction, float distance,
                                LayerMask mask = LayerMask::everything());
    static Vector2 gravity();
    static void setGravity(Vector2 g);
    static void ignoreLayerCollision(int a, int b, bool ignore = true);
    static bool getIgnoreLayerCollision(int a, int b);
};

} // namespace engine
