// The fighter's physics step: ground test, hurt flicker, move cap, and the state table that ends moves.
#include "game/fighter/hero.h"

#include "engine/core/game_object.h"
#include "engine/core/mathf.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/fighter/ground_probe.h"
#include "game/fighter/part_transform.h"

#include <cmath>

namespace MOKADO {

namespace {

/// The part's turn against its parent, degrees.
float limbAngle(const engine::Transform* t) {
    return t ? t->localRotation().angleDegrees() : 0.0f;
}

engine::Vector2 velocityOf(const engine::Handle<engine::Rigidbody2D>& body) {
    const engine::Rigidbody2D* rb = body.get();
    return rb ? rb->velocity() : engine::Vector2{};
}

} // namespace

bool Hero::groundTest(engine::LayerMask mask) const {
    return GroundProbe::touches(*this, mask, groundMemo_);
}

bool Hero::backInGuard(const engine::Transform* limb, float guard) {
    return std::fabs(engine::Mathf::deltaAngle(guard, limbAngle(limb))) <= GuardTolerance;
}

void Hero::fixedUpdate() {
    testGround();
    endHurtFlicker();
    capMove();
    stepState();
    jumpPending_ = false;
}

void Hero::testGround() {
    bool onGround = groundTest(whatIsGround);
    perched_ = false;
    // Only a fighter at rest stands on the other one: a move lands on the floor alone.
    if (!onGround && heroState == IDLE) perched_ = onGround = groundTest(whatIsGround_2);
    grounded = onGround;
}

void Hero::endHurtFlicker() {
    // The hurt flicker shows only while hurt: leaving HURT keeps the sprites as they are, so a figure
    // left in the dim phase (by getting up, or by dying of a further hit) is shown whole again here.
    if (dimmed_ && heroState != HURT) {
        dimmed_ = false;
        setPartAlpha(1.0f);
    }
}

void Hero::capMove() {
    // A move that the other fighter's body pins (a knee under its weight, a leap against the ropes)
    // never meets the motion that ends it, and would leave this fighter taking no move for good.
    if (heroState != timedState_) {
        timedState_ = heroState;
        stateSeconds_ = 0.0f;
    }
    stateSeconds_ += runtime().deltaTime();
    const bool aMove = heroState != IDLE && heroState != HURT && heroState != DEAD && heroState != DOWN;
    if (aMove && stateSeconds_ > MaxMoveSeconds) {
        freeFoot();
        switchState(IDLE);
        timedState_ = IDLE;
        stateSeconds_ = 0.0f;
    }
}

void Hero::stepState() {
    // A horizontal velocity is forward when it points the way this fighter strikes (-x for +1).
    const auto notForward = [this](float vx) { return vx * static_cast<float>(direction) >= 0.0f; };
    switch (heroState) {
    case IDLE:
        setBalancer(grounded);
        freeFoot();
        break;
    case PUNCH: {
        const engine::Vector2 v = velocityOf(lGloveRbd);
        if (v.y <= 0.0f && notForward(v.x)) {
            freeFoot();
            switchState(LOST_PUNCH);
        }
        break;
    }
    case LOST_PUNCH:
    case LOST_KICK: {
        const bool arm = heroState == LOST_PUNCH;
        if (backInGuard(arm ? transformOf(lHangTop) : transformOf(lLegTopRbd), arm ? guardArm_ : guardLeg_) ||
            halfSecDeplay.expire()) {
            freeFoot();
            switchState(IDLE);
        }
        break;
    }
    case KICK: {
        const engine::Rigidbody2D* foot = lFoot ? lFoot->getComponent<engine::Rigidbody2D>() : nullptr;
        const engine::Vector2 v = foot ? foot->velocity() : engine::Vector2{};
        if (v.y <= 0.0f && notForward(v.x)) switchState(LOST_KICK);
        break;
    }
    case START_KNEE:
        if (velocityOf(bodyRbd).y <= 0.0f) switchState(KNEE);
        break;
    case KNEE:
        if (velocityOf(lKneeBoneRbd).x <= 0.0f && velocityOf(lGloveRbd).y <= 0.0f) switchState(LOST_KNEE);
        break;
    case LOST_KNEE:
        if (backInGuard(transformOf(lLegTopRbd), guardLeg_) || grounded) switchState(IDLE);
        break;
    case START_LEFT_ACROBATIC:
        if (acrobaticDelay.expire()) {
            switchState(ACROBATIC_LEFT);
            if (auto* rb = lKneeBoneRbd.get()) rb->addForce(heroConfig->jumpLKnee);
            if (auto* rb = lFootBoneRbd.get()) rb->addForce(heroConfig->jumpLKnee);
        }
        break;
    case START_RIGHT_ACROBATIC:
        if (acrobaticDelay.expire()) {
            switchState(ACROBATIC_RIGHT);
            if (auto* rb = lKneeBoneRbd.get()) rb->addForce(heroConfig->jumpRKnee);
            if (auto* rb = rKneeBoneRbd.get()) rb->addForce(heroConfig->jumpRKnee);
        }
        break;
    case ACROBATIC_LEFT:
    case ACROBATIC_RIGHT:
        // The floor alone lands a hop (grounded never counts the other fighter outside IDLE): one that
        // came down on the other fighter's body ends by the move cap, so the two cannot climb each other.
        if (grounded) switchState(IDLE);
        break;
    case HURT:
        setBalancer(false);
        freeFoot();
        if (hurtDelay.expire()) {
            setBalancer(true);
            switchState(IDLE);
        }
        if (BlindT.expire()) {
            isBlind = !isBlind;
            dimmed_ = isBlind && heroState == HURT;
            setPartAlpha(dimmed_ ? BlindAlpha : 1.0f);
        }
        break;
    case DEAD:
        setBalancer(false);
        break;
    case UP:
        // The jump's own take-off step does not count: its push is still to come.
        if (!jumpPending_ && grounded && velocityOf(bodyRbd).y < 0.0f) switchState(IDLE);
        break;
    case DOWN:
        break;
    }
}

} // namespace MOKADO
