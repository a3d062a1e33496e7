/*
 * Forwards each static Physics2D call to the PhysicsWorld system of the current Runtime. The world
 * is looked up anew on each call and nothing is cached here, so results follow whichever runtime
 * is current.
 */
#include "engine/physics/physics_2d.h"

#include "engine/core/runtime.h"
#include "engine/physics/physics_world.h"

#include <cassert>

namespace engine {

namespace {
// Precondition: a runtime is current. The assert checks this only in builds without NDEBUG.
PhysicsWorld& world() {
    Runtime* rt = Runtime::current();
    assert(rt && "Physics2D needs a runtime");
    return rt->system<PhysicsWorld>();
}
} // namespace

Collider2D* Physics2D::overlapCircle(Vector2 point, float radius, LayerMask mask) {
    return world().overlapCircle(point, radius, mask);
}
std::vector<Collider2D*> Physics2D::overlapCircleAll(Vector2 point, float radius, LayerMask mask) {
    return world().overlapCircleAll(point, radius, mask);
}
RaycastHit2D Physics2D::raycast(Vector2 origin, Vector2 direction, float distance, LayerMask mask) {
    return world().raycast(origin, direction, distance, mask);
}
Vector2 Physics2D::gravity() {
    return world().gravity();
}
void Physics2D::setGravity(Vector2 g) {
    world().setGravity(g);
}
void Physics2D::ignoreLayerCollision(int a, int b, bool ignore) {
    world().ignoreLayerCollision(a, b, ignore);
}
bool Physics2D::getIgnoreLayerCollision(int a, int b) {
    return world().getIgnoreLayerCollision(a, b);
}

} // namespace engine
