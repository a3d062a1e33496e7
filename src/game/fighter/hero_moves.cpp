// The fighter's moves: each checks the state, pushes parts with the config's forces and switches state.
#include "game/fighter/hero.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/fighter/part_transform.h"

namespace MOKADO {

namespace {

constexpr engine::Vector2 UpDir{0, 1};
constexpr engine::Vector2 LeftDir{-1, 0};
constexpr engine::Vector2 RightDir{1, 0};

// Adds nothing when the handle is empty, so a move still runs for a fighter lacking that part.
void push(const engine::Handle<engine::Rigidbody2D>& body, engine::Vector2 force) {
    if (engine::Rigidbody2D* rb = body.get()) rb->addForce(force);
}

// A missing part counts as the world origin, so the vectors the moves store are then measured from
// or to (0, 0, 0).
engine::Vector3 worldPosition(const engine::Transform* t) {
    return t ? t->position() : engine::Vector3{};
}

engine::Vector3 worldPosition(const engine::Handle<engine::Rigidbody2D>& body) {
    return body ? body->transform()->position() : engine::Vector3{};
}

} // namespace

// LOST_PUNCH is not admitted, so a punch cannot follow a punch directly, while one may cut into a
// kick's return, a knee or a jump.
bool Hero::canPunch() const {
    return heroState == IDLE || heroState == LOST_KICK || heroState == KNEE || heroState == LOST_KNEE ||
           heroState == UP;
}

bool Hero::canKnee() const {
    return heroState == IDLE || heroState == LOST_PUNCH || heroState == LOST_KICK || heroState == UP;
}

bool Hero::canKick() const {
    return heroState == IDLE || heroState == LOST_PUNCH || heroState == KNEE || heroState == LOST_KNEE ||
           heroState == UP;
}

void Hero::freeFoot() {
    // IDLE and HURT call this in every physics step, so the body type is set only when it differs.
    if (engine::GameObject* foot = rFoot.get())
        if (auto* rb = foot->getComponent<engine::Rigidbody2D>();
            rb && rb->bodyType() != engine::RigidbodyType2D::Dynamic)
            rb->setBodyType(engine::RigidbodyType2D::Dynamic);
}

void Hero::moveLeft() {
    if (!grounded || heroState != IDLE) return;
    // The balancer goes off before the pushes so it does not hold the trunk upright. Leaving IDLE
    // matters too: the IDLE step would switch it on again while grounded.
    setBalancer(false);
    push(bodyRbd, heroConfig->jumpBodyPower * UpDir);
    push(headRbd, heroConfig->jumpHeadPower * LeftDir);
    switchState(START_LEFT_ACROBATIC);
}

void Hero::moveRight() {
    if (!grounded || heroState != IDLE) return;
    setBalancer(false);
    push(bodyRbd, heroConfig->jumpBodyPower * UpDir);
    push(headRbd, heroConfig->jumpHeadPower * RightDir);
    switchState(START_RIGHT_ACROBATIC);
}

void Hero::Up() {
    if (heroState != IDLE) return;
    push(bodyRbd, heroConfig->upValue * UpDir);
    jumpPending_ = true;
    switchState(UP);
}

void Hero::Down() {
    if (heroState != IDLE) return;
    switchState(DOWN);
}

void Hero::Punch() {
    if (!canPunch()) return;
    punchVector = worldPosition(punchTransform.get()) - worldPosition(lGloveRbd);
    // The strike runs toward -x for direction 1: with punchPower 2000 that gives (-2000, 0), and
    // (2000, 0) for -1. Arm and glove each get the full force.
    const engine::Vector2 force = (heroConfig->punchPower * static_cast<float>(direction)) * LeftDir;
    push(lHangMidBoneRbd, force);
    push(lGloveRbd, force);
    switchState(PUNCH);
}

void Hero::Knee() {
    if (!canKnee()) return;
    freeFoot();
    kneeVector = worldPosition(kneeTransform.get()) - worldPosition(lLegTopRbd);
    // The vector is not normalised, so a farther target gives a harder push: (0.5, 1) at kneePower
    // 2000 becomes (1000, 2000).
    const engine::Vector2 force = heroConfig->kneePower * engine::Vector2{kneeVector.x, kneeVector.y};
    push(lKneeBoneRbd, force);
    push(lLegTopRbd, force);
    push(rKneeBoneRbd, force);
    switchState(START_KNEE);
}

void Hero::Kick() {
    if (!canKick()) return;
    kickVector = worldPosition(kickTransform.get()) - worldPosition(transformOf(lFoot));
    const float power = heroConfig->kickPower * static_cast<float>(direction);
    // The trunk is pushed against the strike: with power 4000 it gets +4000 in x while the knee
    // and the foot get -4000 each.
    push(bodyRbd, power * RightDir);
    push(lKneeBoneRbd, power * LeftDir);
    push(lFootBoneRbd, power * LeftDir);
    switchState(KICK);
}

} // namespace MOKADO
