// A simple fighter's glove: reports its contacts to the fighter, its collider following the animated arm.
#pragma once

#include "engine/core/component.h"
#include "engine/core/component_registry.h"
#include "engine/core/object.h"
#include "engine/core/vector.h"

namespace engine {
class Collider2D;
struct Collision2D;
} // namespace engine

namespace MOKADO {

class Player;

/// On a glove object under a Player's animated arm, with a collider that sits on the fighter's rigid
/// body. Each contact that begins goes to the Player at the root (`gloveCollision`): a solid glove's
/// collisions and a trigger glove's overlaps alike. A trigger suits a glove that should reach past the
/// other fighter's guard instead of bumping into it. The animator moves
/// the glove's transform but a collider's shape is fixed on its body when it is built, so before each
/// physics step the shape is rebuilt wherever the arm has moved it relative to the body.
class PlayerGlove : public engine::Component {
public:
    static void describe(engine::ComponentTypeBuilder<PlayerGlove>& t);

    engine::Handle<Player> player;

protected:
    void awake() override;
    void fixedUpdate() override;
    void onCollisionEnter2D(const engine::Collision2D& collision) override;
    void onTriggerEnter2D(engine::Collider2D& other) override;

private:
    engine::Handle<engine::Collider2D> collider_;
    engine::Vector2 placedAt_{}; // the glove's position in the body's frame when its shape was built
    float placedAngle_ = 0.0f;
};

} // namespace MOKADO
