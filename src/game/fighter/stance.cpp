/*
 * Applies the stance forces to the trunk in each physics step, choosing them by the fighter's
 * state. awake records the tuck bodies' own drags; fixedUpdate swaps in the tuck drag on entering
 * an upright state and puts the own drags back on leaving. Leaving also starts the settle timer,
 * so the tuck change is handled before the landing drag. Without a Hero or a trunk, a step does
 * nothing.
 */
#include "game/fighter/stance.h"

#include "engine/core/mathf.h"
#include "engine/core/runtime.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/fighter/hero.h"
#include "game/fighter/ring.h"

#include <algorithm>
#include <cmath>

namespace MOKADO {

void Stance::describe(engine::ComponentTypeBuilder<Stance>& t) {
    t.field("trunk", &Stance::trunk)
        .field("plantedStates", &Stance::plantedStates)
        .field("plantedDrag", &Stance::plantedDrag)
        .field("uprightStates", &Stance::uprightStates)
        .field("uprightForce", &Stance::uprightForce)
        .field("uprightDamping", &Stance::uprightDamping)
        .field("tuckBodies", &Stance::tuckBodies)
        .field("tuckDrag", &Stance::tuckDrag)
        .field("riseStates", &Stance::riseStates)
        .field("riseTilt", &Stance::riseTilt)
        .field("riseForce", &Stance::riseForce)
        .field("sideGap", &Stance::sideGap)
        .field("sideStiffness", &Stance::sideStiffness)
        .field("perchPush", &Stance::perchPush)
        .field("settleSeconds", &Stance::settleSeconds)
        .field("settleDrag", &Stance::settleDrag);
}

void Stance::awake() {
    hero_ = getComponent<Hero>();
    // An unset handle still takes a slot, so that index i here stays index i in tuckBodies.
    for (const auto& b : tuckBodies)
        ownDrag_.push_back(b ? b->linearDrag() : 0.0f);
}

void Stance::keepToOwnSide(const Hero& hero, const Hero& other, engine::Rigidbody2D& body) {
    // A fighter facing -x (direction +1) belongs on the other's +x side, and the other way round.
    const float side = static_cast<float>(hero.direction);
    // Positive on the fighter's own side and negative once it has passed the other, so the push
    // keeps growing. With side 1, trunks at 2.0 and 1.5 and a sideGap of 0.8, the spring covers
    // the missing 0.3.
    const float gap = (body.position().x - other.bodyRbd->position().x) * side;
    float push = gap < sideGap ? sideStiffness * (sideGap - gap) : 0.0f;
    if (hero.perched() || other.perched()) push += perchPush;
    if (push > 0.0f) body.addForce({push * side, 0.0f});
}

void Stance::fixedUpdate() {
    const Hero* hero = hero_.get();
    engine::Rigidbody2D* body = trunk.get();
    if (!hero || !body) return;
    const auto in = [state = hero->heroState](const std::vector<HeroState>& states) {
        return std::find(states.begin(), states.end(), state) != states.end();
    };
    if (hero->grounded && in(plantedStates)) body->addForce({-plantedDrag * body->velocity().x, 0.0f});
    if (hero->grounded && riseForce > 0.0f && in(riseStates)) {
        const float tilt = std::fabs(engine::Mathf::wrapAngle(body->rotation()));
        // The lift grows from nothing at riseTilt: with 30 degrees, a tilt of 52.5 gets half of
        // riseForce, and 75 or more gets all of it.
        if (tilt > riseTilt) body->addForce({0.0f, riseForce * std::min(1.0f, (tilt - riseTilt) / 45.0f)});
    }
    if (sideStiffness > 0.0f || perchPush > 0.0f) {
        const RingHost* host = runtime().system<Ring>().host();
        const Hero* other = host ? host->opponentOf(*hero) : nullptr;
        if (other && other != hero && other->bodyRbd) keepToOwnSide(*hero, *other, *body);
    }
    const bool tuck = in(uprightStates);
    if (tuck != tucked_) {
        if (tucked_) settleLeft_ = settleSeconds;
        tucked_ = tuck;
        for (std::size_t i = 0; i < tuckBodies.size() && i < ownDrag_.size(); ++i)
            if (engine::Rigidbody2D* b = tuckBodies[i].get()) b->setLinearDrag(tuck ? tuckDrag : ownDrag_[i]);
    }
    if (settleLeft_ > 0.0f) {
        // The timer runs down in other states too, so a landing that passes through one loses that
        // time.
        settleLeft_ -= runtime().deltaTime();
        if (in(plantedStates)) body->addForce(-settleDrag * body->velocity());
    }
    if (tuck) {
        // Wrapping turns the trunk the short way round: a rotation of 350 degrees leaves an error
        // of 10, not -350.
        const float error = engine::Mathf::wrapAngle(-body->rotation()) * engine::Mathf::Deg2Rad;
        const float spin = body->angularVelocity() * engine::Mathf::Deg2Rad;
        body->addTorque(uprightForce * error - uprightDamping * spin);
    }
}

} // namespace MOKADO
