#include "game/fighter/hero.h"

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/fighter/fighting_ai.h"
#include "game/fighter/ring.h"
#include "game/fighter/skin_stores.h"

#include <cmath>
#include <typeinfo>

namespace MOKADO {

Hero::Hero() {
    registerMessage("attacked",
                    [this](const engine::MessageArg& arg) { attacked(engine::messageFloat(arg)); });
    registerMessage("renderSkin", [this](const engine::MessageArg&) { renderSkin(); });
    registerMessage("PickWeapon", [this](const engine::MessageArg&) { PickWeapon(); });
}

void Hero::describe(engine::ComponentTypeBuilder<Hero>& t) {
    t.field("name", &Hero::name)
        .field("balancer", &Hero::balancer)
        .field("groundRadius", &Hero::groundRadius)
        .field("lHangTop", &Hero::lHangTop)
        .field("heroConfig", &Hero::heroConfig)
        .field("heroState", &Hero::heroState)
        .field("hp", &Hero::hp, engine::FieldRange{1, 1000000}) // a fighter starts alive
        .field("bodyRbd", &Hero::bodyRbd)
        .field("headRbd", &Hero::headRbd)
        .field("lHangMidBoneRbd", &Hero::lHangMidBoneRbd)
        .field("lGloveRbd", &Hero::lGloveRbd)
        .field("lKneeBoneRbd", &Hero::lKneeBoneRbd)
        .field("rKneeBoneRbd", &Hero::rKneeBoneRbd)
        .field("lFootBoneRbd", &Hero::lFootBoneRbd)
        .field("lLegTopRbd", &Hero::lLegTopRbd)
        .field("damp", &Hero::damp)
        .field("headSpr", &Hero::headSpr)
        .field("bodySpr", &Hero::bodySpr)
        .field("topLeftHandSpr", &Hero::topLeftHandSpr)
        .field("bottomLeftHandSpr", &Hero::bottomLeftHandSpr)
        .field("leftGloveHandSpr", &Hero::leftGloveHandSpr)
        .field("topRightHandSpr", &Hero::topRightHandSpr)
        .field("bottomRightHandSpr", &Hero::bottomRightHandSpr)
        .field("rightGloveHandSpr", &Hero::rightGloveHandSpr)
        .field("topLeftLegSpr", &Hero::topLeftLegSpr)
        .field("bottomLeftLegSpr", &Hero::bottomLeftLegSpr)
        .field("leftFootSpr", &Hero::leftFootSpr)
        .field("topRightLegSpr", &Hero::topRightLegSpr)
        .field("bottomRightLegSpr", &Hero::bottomRightLegSpr)
        .field("rightFootSpr", &Hero::rightFootSpr)
        .field("lFoot", &Hero::lFoot)
        .field("rLegTop", &Hero::rLegTop)
        .field("rFoot", &Hero::rFoot)
        .field("punchTransform", &Hero::punchTransform)
        .field("kickTransform", &Hero::kickTransform)
        .field("kneeTransform", &Hero::kneeTransform)
        .field("whatIsGround", &Hero::whatIsGround)
        .field("whatIsGround_2", &Hero::whatIsGround_2)
        .field("direction", &Hero::direction);
}

namespace {

/// The opponent's fighter carries the fighting AI beside its Hero.
bool carriesFightingAI(const engine::GameObject& go) {
    for (const auto& c : go.components())
        if (dynamic_cast<const FightingAI*>(c.get())) return true;
    return false;
}

} // namespace

void Hero::onEnable() {
    if (setUp_) return;
    setUp_ = true;
    isHero = !carriesFightingAI(*gameObject());
    // Made in the guard pose: a strike's recovery lasts until the limb is back at these turns.
    if (const engine::Transform* arm = lHangTop ? lHangTop->transform() : nullptr)
        guardArm_ = arm->localRotation().angleDegrees();
    if (const engine::Rigidbody2D* thigh = lLegTopRbd.get())
        guardLeg_ = thigh->transform()->localRotation().angleDegrees();
    if (!heroConfig) heroConfig = std::make_shared<HeroConfig>();
    acrobaticDelay = ZYNCount(heroConfig->acrobaticDelayT);
    engine::RandomGenerator& random = runtime().random();
    const MaterialStore* materials = MaterialStore::inst.get();
    const ColorStore* colors = ColorStore::inst.get();
    // The opponent's look is drawn for every fighter (its AI then dresses it from the catalogue). The
    // player's is drawn once a run: the colour chosen in the skin picker, or the first draw, stays
    // on every later round.
    if (!isHero || !heroConfig->skinSettled) {
        heroConfig->materialIdx =
            random.range(0, materials ? static_cast<int>(materials->heroMaterials.size()) : 0);
        heroConfig->colorIdx = random.range(0, colors ? static_cast<int>(colors->colors.size()) : 0);
        if (isHero) heroConfig->skinSettled = true;
        // The draw is made all the same, so that a stored colour leaves the run's random sequence as it was.
        if (const RingHost* host = runtime().system<Ring>().host(); isHero && host)
            if (const std::optional<int> picked = host->playerColour()) heroConfig->colorIdx = *picked;
    }
    renderSkin();
}

// Leaving HURT skips the opacity reset; from another state the parts turn opaque first, and a DEAD
// fighter then stays DEAD.
void Hero::switchState(HeroState nxtState) {
    if (heroState != HURT) {
        setPartAlpha(1.0f);
        if (heroState == DEAD) return;
    }
    heroState = nxtState;
}

void Hero::attacked(float d) {
    if (heroState == DEAD) return;
    ++hitsTaken;
    heroState = HURT;
    // Truncation toward zero; a damage beyond int's range still kills rather than overflowing.
    const double cut = std::trunc(static_cast<double>(d));
    const double left = static_cast<double>(hp) - (std::isfinite(cut) ? cut : 0.0);
    hp = left <= 0.0 ? 0 : left >= 2147483647.0 ? 2147483647 : static_cast<int>(left);
    if (hp <= 0) {
        heroState = DEAD;
        hp = 0;
        // Only a fight has a round to end: a fighter left on a menu may still fall on its head.
        runtime().system<Ring>().raiseKnockedOut(false);
    }
    runtime().system<Ring>().raiseHit(*this);
}

bool Hero::isReady() const {
    return heroState == IDLE && runtime().system<Ring>().roundOn();
}

void Hero::setPartAlpha(float alpha) {
    // Only alpha is written, so each part keeps its colour, and empty handles are passed over.
    for (const engine::Handle<engine::SpriteRenderer>& h : partSprs)
        if (engine::SpriteRenderer* s = h.get()) s->color.a = alpha;
}

void Hero::setBalancer(bool active) {
    // setActive is called only on a change, so repeating the same value does nothing.
    if (engine::GameObject* b = balancer.get(); b && b->activeSelf() != active) b->setActive(active);
}

} // namespace MOKADO
