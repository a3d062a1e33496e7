// The platformer's stick figure: runs, turns, jumps and double-jumps on physics, punches on W.
#pragma once

#include "engine/core/component.h"
#include "engine/core/component_registry.h"
#include "engine/core/layer_mask.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace engine {
class Animator;
class Rigidbody2D;
} // namespace engine

namespace Vostrel {

/// Drives its object's Rigidbody2D from the "Horizontal" axis and the Space key, probes for ground and
/// walls around two child points, and feeds the object's Animator the parameters "ground", "vSpeed",
/// "speed" and "stickmanState". Answers "endPunch" (an animation event at the end of the punch clip),
/// which sets "stickmanState" back to IDLE so that the next W press punches again. An object without an
/// Animator runs unanimated; one without a Rigidbody2D or probe points logs an error and stays still.
class Stickman : public engine::Component {
public:
    enum class StickmanState { IDLE = 1, RUN = 2, PUNCH = 3, JUMP = 4 };

    Stickman();
    static void describe(engine::ComponentTypeBuilder<Stickman>& t);

    /// Inverts `facingRight` and mirrors the figure by negating its local scale's x.
    void flip();
    /// Hands "stickmanState" back to IDLE once a punch has played.
    void endPunch();

    /// Never changes after construction: the animator's "stickmanState" carries the punch.
    StickmanState state() const { return m_state; }

    /// Log hooks: which collider entered the figure's trigger, which collision began.
    void onTriggerEnter2D(engine::Collider2D& other) override;
    void onCollisionEnter2D(const engine::Collision2D& collision) override;

    bool facingRight = true;
    engine::Handle<engine::Transform> groundCheck;
    bool grounded = false;
    float groundRadius = 0.2f;
    float jumpForce = 700.0f;
    engine::Handle<engine::Transform> wallCheck;
    bool walled = false;
    float wallRadius = 0.5f;
    engine::LayerMask whatIsGround;
    engine::LayerMask whatIsWall;

    /// Largest lean either way, in degrees, that the physics step lets the figure keep.
    static constexpr float MaxTilt = 15.0f;

protected:
    void start() override;
    void fixedUpdate() override;
    void update() override;

private:
    bool probe(const engine::Transform* point, float radius, engine::LayerMask mask) const;

    engine::Handle<engine::Animator> animator;
    engine::Handle<engine::Rigidbody2D> body;
    bool doubleJump = false; // the jump in the air has been used
    int takeOffSteps = -1;   // physics steps since a jump from the ground, until its probe lets go
    StickmanState m_state = StickmanState::IDLE;
    float topSpeed = 10.0f; // on the ground; half of it in the air
};

} // namespace Vostrel
