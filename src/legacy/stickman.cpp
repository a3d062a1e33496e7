/*
 * Moves a stick figure with physics. Key presses are read in update(), once a frame, while
 * running, probing and tilt are handled in fixedUpdate(), once a physics step. The two share
 * grounded, doubleJump and takeOffSteps: a press changes them at once, and the next step corrects
 * them from the ground probe. The punch lives in the animator's state, set on W and cleared by the
 * "endPunch" message.
 */
#include "legacy/stickman.h"

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/mathf.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/collision_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/animator.h"
#include "framework/core/zyn_log.h"

#include <cmath>
#include <string>

namespace Vostrel {

Stickman::Stickman() {
    registerMessage("endPunch", [this](const engine::MessageArg&) { endPunch(); });
}

void Stickman::describe(engine::ComponentTypeBuilder<Stickman>& t) {
    t.field("facingRight", &Stickman::facingRight)
        .field("groundCheck", &Stickman::groundCheck)
        .field("grounded", &Stickman::grounded)
        .field("groundRadius", &Stickman::groundRadius)
        .field("jumpForce", &Stickman::jumpForce)
        .field("wallCheck", &Stickman::wallCheck)
        .field("walled", &Stickman::walled)
        .field("wallRadius", &Stickman::wallRadius)
        .field("whatIsGround", &Stickman::whatIsGround)
        .field("whatIsWall", &Stickman::whatIsWall);
}

void Stickman::start() {
    body = getComponent<engine::Rigidbody2D>();
    // Optional, unlike the body and the probe points, so each use below tests it for null.
    animator = getComponent<engine::Animator>();
    // Without a body or its probe points the figure cannot move; say which part the scene lacks
    // and stand still instead of failing later.
    const char* missing = !body          ? "a Rigidbody2D on its object"
                          : !groundCheck ? "a groundCheck point"
                          : !wallCheck   ? "a wallCheck point"
                                         : nullptr;
    if (missing) {
        runtime().log(engine::LogLevel::Error,
                      "Stickman \"" + gameObject()->name() + "\" needs " + missing + "; it stays still");
        setEnabled(false);
    }
}

bool Stickman::probe(const engine::Transform* point, float radius, engine::LayerMask mask) const {
    // The point must not be null; fixedUpdate() checks both points before it calls here.
    const engine::Vector3 p = point->position();
    return engine::Physics2D::overlapCircle({p.x, p.y}, radius, mask) != nullptr;
}

void Stickman::fixedUpdate() {
    engine::Rigidbody2D* rb = body.get();
    if (!rb || !groundCheck || !wallCheck) return;
    engine::Animator* anim = animator.get();

    const engine::Vector2 velocity = rb->velocity();
    grounded = probe(groundCheck.get(), groundRadius, whatIsGround);
    if (takeOffSteps >= 0) {
        // The probe reaches past the feet, so it still touches the ground for a few steps after a
        // take-off: the figure is in the air from the press until the probe lets go, unless the jump
        // stalled (the force has acted and the body does not rise).
        ++takeOffSteps;
        // The first step after a press can still read the velocity from before the force, often 0,
        // so the stall test waits for the second. From then on a rising body stays in take-off
        // until the probe lets go.
        if (!grounded || (takeOffSteps > 1 && velocity.y <= 0.0f))
            takeOffSteps = -1;
        else
            grounded = false;
    }
    walled = probe(wallCheck.get(), wallRadius, whatIsWall);
    // Has to follow the take-off handling: while the probe still touches the ground after a jump,
    // grounded has been forced to false, so the second jump is not handed back early.
    if (grounded) doubleJump = false;

    if (anim) {
        anim->setBool("ground", grounded);
        anim->setFloat("vSpeed", velocity.y);
    }

    const float h = engine::Input::getAxis("Horizontal");

    engine::Transform* own = transform();
    engine::Vector3 angles = own->localEulerAngles();
    // Wrapping comes first because a small clockwise lean can read as 350 degrees. Wrapped to -10
    // it is kept; unwrapped it would be clamped to +15 and tip the figure the other way.
    angles.z = engine::Mathf::clamp(engine::Mathf::wrapAngle(angles.z), -MaxTilt, MaxTilt);
    own->setLocalEulerAngles(angles);

    // In the air against a wall the figure keeps its velocity, so it slides down instead of clinging.
    if (grounded || !walled) rb->setVelocity({h * (grounded ? topSpeed : topSpeed * 0.5f), velocity.y});

    // With no input h is 0 and the figure keeps facing the way it did.
    if ((h > 0.0f && !facingRight) || (h < 0.0f && facingRight)) flip();

    if (anim) anim->setFloat("speed", std::fabs(h));
}

void Stickman::update() {
    engine::Rigidbody2D* rb = body.get();
    if (!rb) return;
    engine::Animator* anim = animator.get();

    // Allows one jump from the ground and one in the air. Walking off a ledge leaves doubleJump
    // false, so a single air jump remains.
    if ((grounded || !doubleJump) && engine::Input::getKeyDown(engine::KeyCode::Space)) {
        if (anim) anim->setBool("ground", false);
        // The force adds to the current velocity, so a second jump made while falling rises less
        // than one made near the top.
        rb->addForce({0.0f, jumpForce});
        if (grounded) {
            // Cleared here and not left to the probe, because another frame may come before the
            // next physics step and its press must count as the air jump.
            grounded = false;
            takeOffSteps = 0;
        } else {
            doubleJump = true;
        }
    }

    if (engine::Input::getKeyDown(engine::KeyCode::W) && anim)
        anim->setInteger("stickmanState", static_cast<int>(StickmanState::PUNCH));
}

void Stickman::flip() {
    facingRight = !facingRight;
    engine::Vector3 scale = transform()->localScale();
    // Mirroring the scale also carries child points to the other side, so a wallCheck placed ahead
    // of the figure stays ahead after a turn.
    scale.x = -scale.x;
    transform()->setLocalScale(scale);
}

void Stickman::endPunch() {
    if (engine::Animator* anim = animator.get())
        anim->setInteger("stickmanState", static_cast<int>(StickmanState::IDLE));
}

void Stickman::onTriggerEnter2D(engine::Collider2D& other) {
    ZYNLog::log(gameObject()->name() + " Trigger" + other.gameObject()->name());
}

void Stickman::onCollisionEnter2D(const engine::Collision2D& collision) {
    // A collision may lack either collider; its name is then logged as empty.
    const std::string other = collision.collider ? collision.collider->gameObject()->name() : "";
    const std::string own = collision.otherCollider ? collision.otherCollider->gameObject()->name() : "";
    ZYNLog::log(gameObject()->name() + " Collision" + other + " " + own);
}

} // namespace Vostrel
