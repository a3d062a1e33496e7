/*
 * Turns pad commands into animator parameters and a walking speed, and lets the clips that follow
 * drive forces and damage. Commands arrive as messages or direct calls and leave their result in
 * pMove, pAction and xVelocity. Each frame copies the playing clip's name, which the physics step
 * reads to decide whether to walk and glove contacts read to decide whether to hurt. A hit then
 * runs on the struck fighter, whose health reaching zero ends the round through Ring.
 */
#include "game/fighter/player.h"

#include "engine/core/game_object.h"
#include "engine/core/message.h"
#include "engine/core/runtime.h"
#include "engine/physics/collision_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/animator.h"
#include "framework/core/zyn_audio.h"
#include "framework/core/zyn_log.h"
#include "game/fighter/ring.h"

#include <string_view>

namespace MOKADO {

namespace {

/// A bound UI event or message carries a whole number; one outside the pad's values is no command.
bool padValue(const engine::MessageArg& arg, DPad& out) {
    const int v = engine::messageInt(arg);
    if (v < static_cast<int>(DPad::NONE) || v > static_cast<int>(DPad::RIGHT)) return false;
    out = static_cast<DPad>(v);
    return true;
}

// The match is by substring and case-sensitive, so a clip named "P1_PUNCH" would count and
// "P1_punch" would not.
bool isHurtingClip(std::string_view clip) {
    for (std::string_view strike : {"PUNCH", "CUT", "RABBIT"})
        if (clip.find(strike) != std::string_view::npos) return true;
    return false;
}

} // namespace

Player::Player() {
    registerMessage("onMoveEvent", [this](const engine::MessageArg& arg) {
        if (DPad d; padValue(arg, d)) onMoveEvent(d);
    });
    registerMessage("onActionEvent", [this](const engine::MessageArg& arg) {
        if (DPad d; padValue(arg, d)) onActionEvent(d);
    });
    registerMessage("damp", [this](const engine::MessageArg& arg) { damp(engine::messageInt(arg)); });
    registerMessage("onDamp", [this](const engine::MessageArg&) { onDamp(); });
    registerMessage("looseDamp", [this](const engine::MessageArg&) { looseDamp(); });
    registerMessage("jumpForce", [this](const engine::MessageArg&) { jumpForce(); });
    registerMessage("actionForce", [this](const engine::MessageArg&) { actionForce(); });
}

void Player::describe(engine::ComponentTypeBuilder<Player>& t) {
    t.field("ACTION_FORCE", &Player::ACTION_FORCE)
        .field("DAMP_BODY", &Player::DAMP_BODY)
        .field("DAMP_HEAD", &Player::DAMP_HEAD)
        .field("dSpeed", &Player::dSpeed)
        .field("faceRight", &Player::faceRight)
        .field("groundCheck", &Player::groundCheck)
        .field("groundRadius", &Player::groundRadius)
        .field("jumpSpeed", &Player::jumpSpeed)
        .field("p_state", &Player::p_state)
        .field("punchClip", &Player::punchClip)
        .field("whatIsGround", &Player::whatIsGround);
}

void Player::awake() {
    animator = getComponent<engine::Animator>();
    rigidbody2D = getComponent<engine::Rigidbody2D>();
    // Health is not among the described fields, so a fighter starts full whatever its template
    // holds.
    hp = MAX_HP;
}

bool Player::isReady() const {
    return p_state == P_READY && runtime().system<Ring>().roundOn();
}

void Player::setAnimatorInt(const char* name, DPad value) {
    if (engine::Animator* a = animator.get()) a->setInteger(name, static_cast<int>(value));
}

void Player::onMoveEvent(DPad direction) {
    if (isReady()) {
        // Stored even for an UP pressed in the air: the walk in fixedUpdate then stops setting the
        // velocity, while the animator keeps its old "p_move".
        pMove = direction;
        // A jump starts only from the ground; in the air the clip playing goes on.
        if (direction != DPad::UP)
            setAnimatorInt("p_move", direction);
        else if (grounded)
            setAnimatorInt("p_move", DPad::UP);
    } else {
        // Letting go of the pad is accepted even when the fighter may not act; otherwise a
        // direction held as the round ended would stay set.
        if (direction != DPad::NONE) return;
        pMove = DPad::NONE;
        setAnimatorInt("p_move", DPad::NONE);
    }
    // With dSpeed 2 and faceRight -1, RIGHT gives -2 and LEFT gives +2. NONE and UP leave the old
    // speed in place, harmless because fixedUpdate checks pMove before using it.
    if (pMove == DPad::RIGHT)
        xVelocity = faceRight * dSpeed;
    else if (pMove == DPad::LEFT)
        xVelocity = -(faceRight * dSpeed);
}

void Player::onActionEvent(DPad action) {
    // NONE always passes, so an action can be cleared after the fighter is hurt, dead or out of
    // the round.
    if (action != DPad::NONE && !isReady()) return;
    pAction = action;
    setAnimatorInt("p_action", action);
}

void Player::update() {
    const engine::Animator* a = animator.get();
    curAnimationName = a ? a->currentClipName() : std::string();
}

void Player::fixedUpdate() {
    const engine::Transform* check = groundCheck.get();
    // Done before the early returns below, so grounded stays current while the fighter is idle or
    // not ready; onMoveEvent relies on it to admit a jump.
    if (check) {
        const engine::Vector3 p = check->position();
        grounded = engine::Physics2D::overlapCircle({p.x, p.y}, groundRadius, whatIsGround) != nullptr;
    } else {
        grounded = false;
    }
    if (!isReady() || (pMove != DPad::LEFT && pMove != DPad::RIGHT)) return;
    if (curAnimationName != "P1_MOVE" && curAnimationName != "P1_JUMP") return;
    engine::Rigidbody2D* body = rigidbody2D.get();
    if (!body) return;
    // Only x is replaced, so a jump or fall keeps its vertical speed. In the air the walk is
    // halved: 2 becomes 1.
    body->setVelocity({grounded ? xVelocity : xVelocity * 0.5f, body->velocity().y});
}

void Player::gloveCollision(const engine::Collision2D& collision) {
    if (!isReady() || !isDamping || !isHurtingClip(curAnimationName)) return;
    // Parts are told apart by name, "head" before "body", so a name holding both takes DAMP_HEAD.
    // A contact with any other part leaves the window open for a later one.
    const engine::GameObject* other = collision.gameObject;
    if (!other) return;
    const std::string& otherName = other->name();
    // Only another fighter's parts count: a prop that happens to be called "body" has nobody to hurt.
    Player* victim = other->transform()->root()->gameObject()->getComponent<Player>();
    if (victim && victim != this) {
        if (otherName.find("head") != std::string::npos)
            pushDamp(*victim, DAMP_HEAD);
        else if (otherName.find("body") != std::string::npos)
            pushDamp(*victim, DAMP_BODY);
    }
    if (ZYNLog::enableFlg)
        ZYNLog::log(gameObject()->name() + ":" + curAnimationName + ": Damp -  " + otherName);
}

void Player::pushDamp(Player& p, int damp) {
    p.damp(damp);
    isDamping = false; // one hit per window
    if (ZYNAudio* audio = ZYNAudio::inst.get()) audio->play(punchClip);
}

// Health is not clamped and may end below zero: 3 left minus 5 gives -2, which counts as dead just
// as 0 does.
void Player::damp(int blood) {
    hp -= blood;
    if (hp > 0) return;
    p_state = P_DEAD;
    runtime().system<Ring>().raiseKnockedOut(true);
}

void Player::jumpForce() {
    // No ground test here: onMoveEvent has already made it before asking the animator for the jump
    // clip.
    if (engine::Rigidbody2D* body = rigidbody2D.get()) body->addForce({0.0f, jumpSpeed});
}

void Player::actionForce() {
    // The push follows faceRight, so a positive ACTION_FORCE drives the fighter forward on either
    // side.
    if (engine::Rigidbody2D* body = rigidbody2D.get()) body->addForce({ACTION_FORCE * faceRight, 0.0f});
}

} // namespace MOKADO
