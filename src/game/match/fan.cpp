#include "game/match/fan.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/animator.h"
#include "engine/render/sprite_renderer.h"
#include "framework/core/zyn_color_util.h"
#include "game/fighter/skin_stores.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

namespace {

/// Avatars are drawn for the fighters, in front of everything in the ring; on a fan they must stay
/// just in front of its head and so behind the ring. Keeps the copy's own order among its parts.
void sortJustAbove(engine::GameObject& copy, int headOrder) {
    const std::vector<engine::SpriteRenderer*> sprites =
        copy.getComponentsInChildren<engine::SpriteRenderer>(true);
    int lowest = INT_MAX;
    for (const engine::SpriteRenderer* s : sprites)
        lowest = std::min(lowest, s->sortingOrder);
    // Shifts the orders so that the lowest part lands one above the head: parts at 50 and 52 on a
    // head at 3 become 4 and 6.
    for (engine::SpriteRenderer* s : sprites)
        s->sortingOrder = headOrder + 1 + (s->sortingOrder - lowest);
}

} // namespace

Fan::Fan() {
    registerMessage("Wave", [this](const engine::MessageArg&) { Wave(); });
    registerMessage("RandColor", [this](const engine::MessageArg&) { RandColor(); });
    registerMessage("RandAvatar", [this](const engine::MessageArg&) { RandAvatar(); });
    // Registered too because Wave() and RestArm() schedule this check by its name.
    registerMessage("RestArm", [this](const engine::MessageArg&) { RestArm(); });
}

void Fan::describe(engine::ComponentTypeBuilder<Fan>& t) {
    t.field("head", &Fan::head)
        .field("body", &Fan::body)
        .field("MIN_POWER", &Fan::MIN_POWER)
        .field("MAX_POWER", &Fan::MAX_POWER);
}

engine::Transform* Fan::headPoint() const {
    return transform()->find("Head");
}

namespace {

/// How far above and below the fan its stands are looked for.
constexpr float StandReach = 10.0f;
/// Closer than this to the stand, and not moving, the fan stands on it.
constexpr float RestGap = 1e-4f;
/// How far into a stand the fan may already be and still be stopped by it: it starts a little
/// above where its shape's skin meets the stand, or just inside, by rounding.
constexpr float StandSlop = 0.02f;

} // namespace

void Fan::start() {
    findStands();
}

void Fan::findStands() {
    engine::Rigidbody2D* rb = getComponent<engine::Rigidbody2D>();
    body_ = rb;
    if (!rb) return;
    rb->setBodyType(engine::RigidbodyType2D::Kinematic);
    engine::PhysicsWorld& world = runtime().system<engine::PhysicsWorld>();
    const engine::LayerMask stands{world.collisionMask(gameObject()->layer())};
    const engine::Vector2 at = rb->position();
    float below = 0.0f, above = 0.0f;
    for (const engine::Collider2D* c : gameObject()->getComponents<engine::Collider2D>())
        if (const engine::Collider2D::Bounds b = c->bounds(); !b.empty()) {
            below = std::max(below, at.y - b.min.y);
            above = std::max(above, b.max.y - at.y);
        }
    if (const engine::RaycastHit2D hit = world.raycast(at, {0.0f, -1.0f}, StandReach, stands))
        floorY_ = hit.point.y + below;
    if (const engine::RaycastHit2D hit = world.raycast(at, {0.0f, 1.0f}, StandReach, stands))
        ceilingY_ = hit.point.y - above;
}

void Fan::fixedUpdate() {
    engine::Rigidbody2D* rb = body_.get();
    if (!rb || rb->bodyType() != engine::RigidbodyType2D::Kinematic) return;
    const float vy = rb->velocity().y;
    const float y = rb->position().y;
    if (vy == 0.0f && std::abs(y - floorY_) <= RestGap) return; // standing
    // As Box2D steps a dynamic body: gravity, then drag, then the engine's speed limit.
    const float dt = runtime().deltaTime();
    float next =
        (vy + dt * engine::Physics2D::gravity().y * rb->gravityScale()) / (1.0f + dt * rb->linearDrag());
    if (rb->maxSpeed() > 0.0f) next = std::clamp(next, -rb->maxSpeed(), rb->maxSpeed());
    // The stands stop the fan where it would pass into them, coming from their open side.
    if (y >= floorY_ - StandSlop && y + next * dt < floorY_)
        next = std::abs(floorY_ - y) <= RestGap ? 0.0f : (floorY_ - y) / dt;
    if (y <= ceilingY_ + StandSlop && y + next * dt > ceilingY_) next = (ceilingY_ - y) / dt;
    rb->setVelocity({0.0f, next});
}

void Fan::Wave() {
    engine::RandomGenerator& random = runtime().random();
    if (random.range(0, 10) > 6) return;
    const float power = random.range(MIN_POWER, MAX_POWER);
    if (engine::Rigidbody2D* rb = getComponent<engine::Rigidbody2D>()) {
        if (rb->bodyType() == engine::RigidbodyType2D::Kinematic && rb->mass() > 0.0f) {
            // The force of one physics step on the worked-out jump; the next step damps it with the rest.
            const engine::Vector2 v = rb->velocity();
            rb->setVelocity({v.x, v.y + runtime().fixedDeltaTime() * power / rb->mass()});
        } else {
            rb->addForce({0.0f, power});
        }
    }
    if (random.range(0, 10) > 6) return;
    engine::Animator* arm = this->arm();
    if (!arm) return;
    // A resting arm's animator is switched off, so that a crowd standing still costs nothing a frame.
    arm->setEnabled(true);
    arm->setTrigger("Wave");
    invoke("RestArm", RestCheckDelay);
}

engine::Animator* Fan::arm() const {
    engine::Transform* hang = transform()->find("Hang");
    return hang ? hang->gameObject()->getComponent<engine::Animator>() : nullptr;
}

void Fan::RestArm() {
    engine::Animator* arm = this->arm();
    // An arm already switched off needs no further checks.
    if (!arm || !arm->enabled()) return;
    if (arm->isInState("rest"))
        arm->setEnabled(false);
    else if (!isInvoking("RestArm"))
        invoke("RestArm", RestCheckDelay / 4);
}

void Fan::RandColor() {
    const engine::Color c = ZYNColorUtil::randColor();
    if (engine::SpriteRenderer* s = head.get()) s->color = c;
    if (engine::SpriteRenderer* s = body.get()) s->color = c;
}

void Fan::RandAvatar() {
    engine::Transform* point = headPoint();
    if (point) {
        // A local copy of the list, so that destroying the children cannot change what the loop
        // walks over.
        const std::vector<engine::Transform*> worn = point->children();
        for (engine::Transform* child : worn)
            runtime().destroy(child->gameObject());
    }
    engine::RandomGenerator& random = runtime().random();
    // 0, 1 and 2 leave the head bare; the old hat is already gone by now.
    if (random.range(0, 10) <= 2) return;
    const MOKADO::AvatarStore* store = MOKADO::AvatarStore::inst.get();
    if (!store || store->avatars.empty()) return;
    // The upper bound is excluded: four avatars give an index from 0 to 3. The empty store was
    // ruled out above, so the range holds at least one index.
    const int drawn = random.range(0, static_cast<int>(store->avatars.size()));
    // An empty entry is a bare head, as it is for the fighters.
    engine::GameObject* avatar = store->avatars[static_cast<std::size_t>(drawn)].get();
    if (!avatar || !point) return;
    engine::GameObject* copy = runtime().instantiate(*avatar, point);
    copy->transform()->setLocalPosition({0, 0, 0});
    // The copy takes the head's layer in place of the one its template was made with.
    copy->setLayer(point->gameObject()->layer());
    copy->transform()->setLocalScale({1, 1, 1});
    const engine::SpriteRenderer* headSprite = head.get();
    // Without a head sprite the parts are stacked from 1 upwards.
    sortJustAbove(*copy, headSprite ? headSprite->sortingOrder : 0);
}
