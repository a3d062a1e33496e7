/*
 * Gives one crowd member its jump, arm wave, colour and hat, each started by a message and varied
 * by the runtime's random generator. A wave switches the arm's animator on and schedules
 * RestArm(), which repeats its check until the animation is back at rest and then switches it off.
 * RandAvatar() removes the old hat before it decides on a new one, so a fan may end up bareheaded.
 */
#include "game/match/fan.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/animator.h"
#include "engine/render/sprite_renderer.h"
#include "framework/core/zyn_color_util.h"
#include "game/fighter/skin_stores.h"

#include <algorithm>
#include <climits>
#include <vector>

namespace {

/// Avatars are drawn for the fighters, in front of everything in the ring; on a fan they must stay
/// just in front of its head and so behind the ring. Keeps the copy's own order among its parts.
void sortJustAbove(engine::GameObject& copy, int headOrder) {
    const std::vector<engine::SpriteRenderer*> sprites =
        copy.getComponentsInChildren<engine::SpriteRenderer>(true);
    int lowest = INT_MAX;
    for (const engine::SpriteRenderer* s : sprites)
        lowest = std::min(lowest, s->sortingOrder);
    // Shifts the orders so that the lowest part lands one above the head: parts at 50 and 52 on a
    // head at 3 become 4 and 6.
    for (engine::SpriteRenderer* s : sprites)
        s->sortingOrder = headOrder + 1 + (s->sortingOrder - lowest);
}

} // namespace

Fan::Fan() {
    registerMessage("Wave", [this](const engine::MessageArg&) { Wave(); });
    registerMessage("RandColor", [this](const engine::MessageArg&) { RandColor(); });
    registerMessage("RandAvatar", [this](const engine::MessageArg&) { RandAvatar(); });
    // Registered too because Wave() and RestArm() schedule this check by its name.
    registerMessage("RestArm", [this](const engine::MessageArg&) { RestArm(); });
}

void Fan::describe(engine::ComponentTypeBuilder<Fan>& t) {
    t.field("head", &Fan::head)
        .field("body", &Fan::body)
        .field("MIN_POWER", &Fan::MIN_POWER)
        .field("MAX_POWER", &Fan::MAX_POWER);
}

engine::Transform* Fan::headPoint() const {
    return transform()->find("Head");
}

void Fan::Wave() {
    engine::RandomGenerator& random = runtime().random();
    // The draw is a whole number from 0 to 9, so 7, 8 and 9 skip the wave.
    if (random.range(0, 10) > 6) return;
    const float power = random.range(MIN_POWER, MAX_POWER);
    if (engine::Rigidbody2D* rb = getComponent<engine::Rigidbody2D>()) rb->addForce({0.0f, power});
    // A second, independent draw: the arm moves in about 49 of 100 calls (0.7 times 0.7), and the
    // other jumps are made without it.
    if (random.range(0, 10) > 6) return;
    engine::Animator* arm = this->arm();
    if (!arm) return;
    // A resting arm's animator is switched off, so that a crowd standing still costs nothing a frame.
    arm->setEnabled(true);
    arm->setTrigger("Wave");
    invoke("RestArm", RestCheckDelay);
}

engine::Animator* Fan::arm() const {
    engine::Transform* hang = transform()->find("Hang");
    return hang ? hang->gameObject()->getComponent<engine::Animator>() : nullptr;
}

void Fan::RestArm() {
    engine::Animator* arm = this->arm();
    // An arm already switched off needs no further checks.
    if (!arm || !arm->enabled()) return;
    if (arm->isInState("rest"))
        arm->setEnabled(false);
    else if (!isInvoking("RestArm"))
        invoke("RestArm", RestCheckDelay / 4);
}

void Fan::RandColor() {
    const engine::Color c = ZYNColorUtil::randColor();
    if (engine::SpriteRenderer* s = head.get()) s->color = c;
    if (engine::SpriteRenderer* s = body.get()) s->color = c;
}

void Fan::RandAvatar() {
    engine::Transform* point = headPoint();
    if (point) {
        // A local copy of the list, so that destroying the children cannot change what the loop
        // walks over.
        const std::vector<engine::Transform*> worn = point->children();
        for (engine::Transform* child : worn)
            runtime().destroy(child->gameObject());
    }
    engine::RandomGenerator& random = runtime().random();
    // 0, 1 and 2 leave the head bare; the old hat is already gone by now.
    if (random.range(0, 10) <= 2) return;
    const MOKADO::AvatarStore* store = MOKADO::AvatarStore::inst.get();
    if (!store || store->avatars.empty()) return;
    // The upper bound is excluded: four avatars give an index from 0 to 3. The empty store was
    // ruled out above, so the range holds at least one index.
    const int drawn = random.range(0, static_cast<int>(store->avatars.size()));
    // An empty entry is a bare head, as it is for the fighters.
    engine::GameObject* avatar = store->avatars[static_cast<std::size_t>(drawn)].get();
    if (!avatar || !point) return;
    engine::GameObject* copy = runtime().instantiate(*avatar, point);
    copy->transform()->setLocalPosition({0, 0, 0});
    // The copy takes the head's layer in place of the one its template was made with.
    copy->setLayer(point->gameObject()->layer());
    copy->transform()->setLocalScale({1, 1, 1});
    const engine::SpriteRenderer* headSprite = head.get();
    // Without a head sprite the parts are stacked from 1 upwards.
    sortJustAbove(*copy, headSprite ? headSprite->sortingOrder : 0);
}
