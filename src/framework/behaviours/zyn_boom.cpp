/*
 * Turns one matching collision into a delayed blast. The collision handler latches `explosion` and
 * arms a flag, update waits for a later frame and then invokes "explose" by name, and explose
 * pushes the bodies around through AddExplosionForce. The constructor's message names are what
 * connect that invoke, and outside senders, to the methods.
 */
#include "framework/behaviours/zyn_boom.h"

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/collision_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/animator.h"
#include "framework/core/zyn_log.h"

#include <algorithm>

namespace {
constexpr const char* ExplosionTrigger = "explosion";
} // namespace

ZYNBoom::ZYNBoom() {
    registerMessage("explose", [this](const engine::MessageArg&) { explose(); });
    registerMessage("destroy", [this](const engine::MessageArg&) { destroy(); });
}

void ZYNBoom::describe(engine::ComponentTypeBuilder<ZYNBoom>& t) {
    t.field("explosion", &ZYNBoom::explosion)
        .field("explosion_tags", &ZYNBoom::explosion_tags)
        .field("explosionClip", &ZYNBoom::explosionClip)
        .field("power", &ZYNBoom::power)
        .field("radius", &ZYNBoom::radius);
}

void ZYNBoom::onCollisionEnter2D(const engine::Collision2D& collision) {
    engine::GameObject* other = collision.gameObject;
    // `explosion` is the once-only latch and also a described field, so a bomb that starts with it
    // true never goes off by collision. An empty tag list matches nothing.
    if (explosion || !other) return;
    if (std::find(explosion_tags.begin(), explosion_tags.end(), other->tag()) == explosion_tags.end()) return;
    explosion = true;
    // A missing animator costs only the animation: the arming below still happens and the push
    // follows.
    if (engine::Animator* animator = getComponent<engine::Animator>())
        animator->setTrigger(ExplosionTrigger);
    else
        runtime().log(engine::LogLevel::Warning,
                      "ZYNBoom on \"" + gameObject()->path() + "\": no Animator to play the explosion on");
    // A 0 s invoke made now would still run in this frame (after update), so it is made next frame.
    armedFrame_ = engine::Time::frameCount();
    explosePending_ = true;
    if (other->compareTag("BALL_TG") && other->activeInHierarchy()) other->sendMessage("colliBom");
}

void ZYNBoom::update() {
    // With the hit in frame 120, armedFrame_ is 120 and the rest of that frame is skipped; frame
    // 121 passes, and clearing the flag first keeps it to one invoke.
    if (!explosePending_ || engine::Time::frameCount() <= armedFrame_) return;
    explosePending_ = false;
    invoke("explose", 0.0f);
}

void ZYNBoom::explose() {
    const engine::Vector3 p = transform()->position();
    for (engine::Collider2D* collider : engine::Physics2D::overlapCircleAll(p.xy(), radius)) {
        engine::GameObject* hit = collider->gameObject();
        engine::Rigidbody2D* body = hit->getComponent<engine::Rigidbody2D>();
        // The body is looked up on the collider's own object, so a collider whose object carries
        // no Rigidbody2D is passed over.
        if (!body) continue;
        AddExplosionForce(*body, power, p, radius);
        if (hit->compareTag("BOOM_TG"))
            if (engine::Animator* animator = hit->getComponent<engine::Animator>())
                animator->setTrigger(ExplosionTrigger);
        ZYNLog::log("Explosion !!");
    }
}

void ZYNBoom::destroy() {
    runtime().destroy(gameObject());
}

void ZYNBoom::AddExplosionForce(engine::Rigidbody2D& body, float explosionForce,
                                engine::Vector3 explosionPosition, float explosionRadius) {
    ZYNLog::log("AddExplosionForce:" + body.gameObject()->name());
    const engine::Vector3 d = body.transform()->position() - explosionPosition;
    // With force 10 and radius 5 in a flat scene, a body 4 units away gets 4 * 50 / 4 = 50, one at
    // 0.5 gets 0.5 * 50 = 25, and one at the centre gets none; the floor of 1 also keeps the
    // division from being by zero.
    const float m = d.magnitude();
    if (m > explosionRadius) return;
    body.addForce(d.xy() * (explosionForce * explosionRadius / std::max(m, 1.0f)));
}
