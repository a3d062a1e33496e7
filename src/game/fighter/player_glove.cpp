/*
 * Keeps a glove's collider in line with the animated arm and passes new contacts to the Player.
 * fixedUpdate compares the glove's pose, seen from the attached body, with the one last recorded
 * and refreshes the collider when it has shifted enough. Trigger overlaps are wrapped as
 * collisions, so gloveCollision handles both kinds.
 */
#include "game/fighter/player_glove.h"

#include "engine/core/game_object.h"
#include "engine/core/mathf.h"
#include "engine/core/transform.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/collision_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/fighter/player.h"

#include <cmath>

namespace MOKADO {

namespace {

// Smaller moves than these leave the shape where it is: rebuilding it restarts its contacts.
constexpr float MinShift = 0.002f;
constexpr float MinTurn = 0.5f; // degrees

} // namespace

void PlayerGlove::describe(engine::ComponentTypeBuilder<PlayerGlove>& t) {
    t.field("player", &PlayerGlove::player);
}

void PlayerGlove::awake() {
    if (!player) player = transform()->root()->gameObject()->getComponent<Player>();
    collider_ = getComponent<engine::Collider2D>();
}

void PlayerGlove::fixedUpdate() {
    engine::Collider2D* collider = collider_.get();
    const engine::Rigidbody2D* body = collider ? collider->attachedRigidbody() : nullptr;
    if (!body) return;
    const engine::Transform* own = transform();
    const engine::Transform* frame = body->transform();
    const engine::Vector3 d = own->position() - frame->position();
    // Undoes the body's rotation, so a fighter moving or turning as a whole triggers no rebuild.
    // With the body at 90 degrees and the glove 1 unit above it, local is (1, 0).
    const float a = -frame->worldAngle() * engine::Mathf::Deg2Rad;
    const engine::Vector2 local{std::cos(a) * d.x - std::sin(a) * d.y, std::sin(a) * d.x + std::cos(a) * d.y};
    const float angle = own->worldAngle() - frame->worldAngle();
    if (std::abs(local.x - placedAt_.x) < MinShift && std::abs(local.y - placedAt_.y) < MinShift &&
        std::abs(angle - placedAngle_) < MinTurn)
        return;
    // Recorded only on a rebuild, so slow drift adds up: two shifts of 0.0015 make 0.003 and pass
    // MinShift.
    placedAt_ = local;
    placedAngle_ = angle;
    collider->refresh();
}

void PlayerGlove::onCollisionEnter2D(const engine::Collision2D& collision) {
    if (Player* p = player.get()) p->gloveCollision(collision);
}

void PlayerGlove::onTriggerEnter2D(engine::Collider2D& other) {
    Player* p = player.get();
    if (!p) return;
    engine::Collision2D contact;
    contact.collider = &other;
    contact.otherCollider = collider_.get();
    contact.rigidbody = other.attachedRigidbody();
    contact.gameObject = other.gameObject();
    contact.transform = other.transform();
    p->gloveCollision(contact);
}

} // namespace MOKADO
