/*
 * Turns contacts of a fighter's parts into damage. Glove filters each new contact by round,
 * striker's state and struck tag, then switches both fighters' states, pushes the struck part,
 * sends "attacked" to the victim's root object and reports the strike to the Ring. Head sends the
 * same message to its own fighter when it hits the ground. Both look the state up in
 * applyStateLst, so with an empty list no contact counts.
 */
#include "game/fighter/glove.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/collision_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "framework/core/zyn_audio.h"
#include "framework/core/zyn_log.h"
#include "game/fighter/hero.h"
#include "game/fighter/ring.h"
#include "game/fighter/tags.h"

#include <algorithm>
#include <string_view>

namespace MOKADO {

namespace {

// The Hero sits on the root object of a fighter, so any limb leads to it; for other objects the
// result is null.
Hero* heroAtRoot(const engine::GameObject& go) {
    return go.transform()->root()->gameObject()->getComponent<Hero>();
}

bool contains(const std::vector<HeroState>& states, HeroState s) {
    return std::find(states.begin(), states.end(), s) != states.end();
}

} // namespace

void Glove::describe(engine::ComponentTypeBuilder<Glove>& t) {
    t.field("applyOpponentTagLst", &Glove::applyOpponentTagLst)
        .field("applyStateLst", &Glove::applyStateLst)
        .field("attackClip", &Glove::attackClip)
        .field("FORCE_OPPONENT", &Glove::FORCE_OPPONENT);
}

void Glove::awake() {
    // Once per part: a copy made from a template carries the completed list already.
    if (setUp_) return;
    setUp_ = true;
    hero = heroAtRoot(*gameObject());
    // Added to the tags read from the scene, so a listed tag can widen the set but not narrow it.
    // Duplicates do no harm, as the list is only searched.
    for (const char* tag : {Tags::HEAD_TG, Tags::BODY_TG, Tags::HANG_TG, Tags::LEG_TG})
        applyOpponentTagLst.emplace_back(tag);
}

float Glove::calculateDampRatio(const std::string& otherTag) {
    if (otherTag == Tags::HEAD_TG) return 2.0f;
    if (otherTag == Tags::BODY_TG) return 1.25f;
    if (otherTag == Tags::HANG_TG) return 1.0f;
    if (otherTag == Tags::LEG_TG) return 1.0f;
    return 0.0f;
}

// With a punch of 5, a glove on the head gives 2 * 5 = 10 and on the trunk 1.25 * 5 = 6.25. A part
// with none of the three striking tags gives 0.
float Glove::calculateDamp(const std::string& otherTag) const {
    const float ratio = calculateDampRatio(otherTag);
    const Hero* own = hero.get();
    if (!own) return 0.0f;
    const std::string& kind = tag();
    const int base = kind == Tags::GLOVE_TG  ? own->damp.punch
                     : kind == Tags::KNEE_TG ? own->damp.knee
                     : kind == Tags::FOOT_TG ? own->damp.kick
                                             : 0;
    return ratio * static_cast<float>(base);
}

void Glove::onCollisionEnter2D(const engine::Collision2D& collision) {
    if (ZYNLog::enableFlg) ZYNLog::log("GLOVE: contact - " + collision.gameObject->name());
    Ring& ring = runtime().system<Ring>();
    if (!ring.roundOn()) return;
    Hero* own = hero.get();
    // A fighter who has just been hit cannot land a blow in return until it leaves HURT.
    if (!own || own->heroState == HURT || own->heroState == DEAD) return;
    const std::string& otherTag = collision.collider->tag();
    if (std::find(applyOpponentTagLst.begin(), applyOpponentTagLst.end(), otherTag) ==
        applyOpponentTagLst.end())
        return;
    if (!contains(applyStateLst, own->heroState)) return;
    Hero* victim = heroAtRoot(*collision.gameObject);
    // The four target tags belong to fighter parts only; a stray tagged prop is not a fighter.
    if (!victim) return;

    victim->switchState(HURT);
    // Leaving the striking state ends the swing: unless applyStateLst holds IDLE, further contacts
    // of the same blow are turned away above.
    own->switchState(IDLE);
    if (collision.contactCount > 0) {
        const engine::Vector2 p = collision.getContact(0).point;
        ring.host()->bleed({p.x, p.y, 0});
    }
    engine::Rigidbody2D* struck = collision.gameObject->getComponent<engine::Rigidbody2D>();
    // Without a rigid body the contact still changes both states and bleeds, but gives no sound,
    // push or damage.
    if (!struck) return;
    if (ZYNAudio* audio = ZYNAudio::inst.get()) audio->play(attackClip);
    const float damage = calculateDamp(otherTag);
    const engine::Rigidbody2D* mine = getComponentInParent<engine::Rigidbody2D>();
    const engine::Vector2 v = mine ? mine->velocity() : engine::Vector2{};
    // The push follows the striking body's velocity, so a part at rest adds none. For damage 10
    // and the default FORCE_OPPONENT the factor is 10 * 10 + 750 = 850.
    struck->addForce(v * (damage * 10.0f + FORCE_OPPONENT));
    victim->gameObject()->sendMessage("attacked", damage);
    // The striker's best possible blow, as a scale for this one: with punch 5, kick 8 and knee 10
    // it is 2 * 10 = 20.
    const float largest = calculateDampRatio(Tags::HEAD_TG) *
                          static_cast<float>(std::max({own->damp.punch, own->damp.kick, own->damp.knee}));
    const engine::Vector2 at =
        collision.contactCount > 0 ? collision.getContact(0).point : struck->position();
    ring.raiseStrike({*victim, *collision.gameObject, at, damage, largest, otherTag == Tags::HEAD_TG});
}

// Overlaps with triggers are only logged; strikes come from solid contacts.
void Glove::onTriggerEnter2D(engine::Collider2D& other) {
    if (ZYNLog::enableFlg) ZYNLog::log("GLOVE: trigger - " + other.gameObject()->name());
}

void Head::describe(engine::ComponentTypeBuilder<Head>& t) {
    t.field("applyStateLst", &Head::applyStateLst).field("hero", &Head::hero);
}

void Head::onCollisionEnter2D(const engine::Collision2D& collision) {
    Hero* own = hero.get();
    if (!own || !contains(applyStateLst, own->heroState)) return;
    // A substring test on the ground tag's text, as the arena's floors are tagged exactly that.
    if (std::string_view(Tags::GROUND_TG).find(collision.gameObject->tag()) == std::string_view::npos) return;
    // A flat cost, whatever the speed of the fall.
    own->gameObject()->sendMessage("attacked", static_cast<float>(COLLI_GROUND_DAMP));
    if (RingHost* host = runtime().system<Ring>().host()) {
        const engine::Vector3 p = transform()->position();
        host->bleed({p.x, p.y, 0});
    }
}

} // namespace MOKADO
