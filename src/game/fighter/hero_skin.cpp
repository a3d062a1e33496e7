// The fighter's look: colour, material, avatar and weapon from the stores, by the config's indexes.
#include "game/fighter/hero.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/fighter/part_transform.h"
#include "game/fighter/skin_stores.h"

#include <algorithm>

namespace MOKADO {

namespace {

/// Below `low` becomes `low`; at or above `count` becomes count - 1 (so -1 when the list is empty).
int clampIndex(int index, int low, std::size_t count) {
    // The upper bound comes last and wins over low: with low 0 and an empty list, index 0 ends as
    // -1, which callers test for before indexing.
    if (index < low) index = low;
    if (index >= static_cast<int>(count)) index = static_cast<int>(count) - 1;
    return index;
}

/// Removes the children present now; what is attached afterwards stays.
void removeChildren(engine::Transform& parent) {
    // Iterates over a copy, so destroying children cannot disturb the loop.
    const std::vector<engine::Transform*> children = parent.children();
    for (engine::Transform* child : children)
        parent.gameObject()->runtime().destroy(child->gameObject());
}

engine::GameObject* attachCopy(engine::GameObject& original, engine::Transform& parent, int layer) {
    // The old children go first, otherwise the new copy would be removed with them. Position and
    // scale are then reset relative to the parent, while the local rotation is left alone.
    removeChildren(parent);
    engine::GameObject* copy = parent.gameObject()->runtime().instantiate(original, &parent);
    copy->transform()->setLocalPosition({0, 0, 0});
    copy->setLayer(layer);
    copy->transform()->setLocalScale({1, 1, 1});
    return copy;
}

} // namespace

void Hero::renderSkin() {
    // Filled once and before the config check, so the part list exists even for a fighter without
    // a config.
    if (headSpr && partSprs.empty())
        partSprs = {headSpr,          bodySpr,          topLeftHandSpr,     bottomLeftHandSpr,
                    leftGloveHandSpr, topRightHandSpr,  bottomRightHandSpr, rightGloveHandSpr,
                    topLeftLegSpr,    bottomLeftLegSpr, topRightLegSpr,     bottomRightLegSpr,
                    rightFootSpr,     leftFootSpr};
    if (!heroConfig) return;
    HeroConfig& config = *heroConfig;
    const ColorStore* colorStore = ColorStore::inst.get();
    const MaterialStore* materialStore = MaterialStore::inst.get();
    const AvatarStore* avatarStore = AvatarStore::inst.get();
    const WeaponStore* weaponStore = WeaponStore::inst.get();
    // The clamped indexes are written back into the config, so fighters sharing it see them.
    // Colour alone may stay at -1, which skips the whole tint and material block; the other three
    // reach -1 only when their store is absent or empty.
    config.colorIdx = clampIndex(config.colorIdx, -1, colorStore ? colorStore->colors.size() : 0);
    config.materialIdx =
        clampIndex(config.materialIdx, 0, materialStore ? materialStore->materials.size() : 0);
    config.avatarIdx = clampIndex(config.avatarIdx, 0, avatarStore ? avatarStore->avatars.size() : 0);
    config.weaponIdx = clampIndex(config.weaponIdx, 0, weaponStore ? weaponStore->weapons.size() : 0);

    if (config.colorIdx >= 0 && colorStore) {
        const engine::Color c = colorStore->colors[static_cast<std::size_t>(config.colorIdx)];
        // The player's list may be shorter than the opponent's, which bounds the index: then the
        // sprites keep their material and only take the colour.
        const std::vector<engine::Material>* list =
            materialStore ? (isHero ? &materialStore->heroMaterials : &materialStore->materials) : nullptr;
        // With 8 shared materials, 5 hero materials and index 6, the clamp lets 6 pass but this
        // test fails for the player, so only the colour is applied.
        const bool hasMaterial =
            list && config.materialIdx >= 0 && static_cast<std::size_t>(config.materialIdx) < list->size();
        for (const engine::Handle<engine::SpriteRenderer>& h : partSprs) {
            engine::SpriteRenderer* s = h.get();
            if (!s) continue;
            if (hasMaterial) s->material = (*list)[static_cast<std::size_t>(config.materialIdx)];
            // The stored colour's alpha is ignored and the parts become fully opaque, which is why
            // the dim flag is cleared after the loop.
            s->color = engine::Color{c.r, c.g, c.b, 1.0f};
        }
        dimmed_ = false;
    }

    engine::Transform* head = transformOf(headRbd);
    // An empty avatar entry leaves the head's present children in place, since they are removed
    // only inside attachCopy.
    if (avatarStore && config.avatarIdx >= 0 && head)
        if (engine::GameObject* avatar =
                avatarStore->avatars[static_cast<std::size_t>(config.avatarIdx)].get())
            attachCopy(*avatar, *head, head->gameObject()->layer());

    if (weaponStore && config.weaponIdx >= 0)
        if (engine::GameObject* weapon =
                weaponStore->weapons[static_cast<std::size_t>(config.weaponIdx)].get())
            attachWeapon(*weapon);
}

void Hero::PickWeapon() {
    const WeaponStore* store = WeaponStore::inst.get();
    // With fewer than two entries there is nothing but the bare glove to draw from.
    if (!store || store->weapons.size() < 2) return;
    // Drawing starts at 1 to leave out entry 0. The config is not touched, so a later renderSkin
    // puts the configured weapon back.
    const int drawn = runtime().random().range(1, static_cast<int>(store->weapons.size()));
    if (engine::GameObject* weapon = store->weapons[static_cast<std::size_t>(drawn)].get())
        attachWeapon(*weapon);
}

void Hero::attachWeapon(engine::GameObject& weaponTemplate) {
    engine::Transform* glove = transformOf(lGloveRbd);
    engine::Transform* head = transformOf(headRbd);
    // Both parts are needed before anything changes: the glove holds the copy and the head
    // supplies the layer. Returning here keeps the current weapon.
    if (!glove || !head) return;
    const int layer = head->gameObject()->layer();
    engine::GameObject* copy = attachCopy(weaponTemplate, *glove, layer);
    // The child named W is given the head's layer separately; a template without such a child is
    // accepted.
    if (engine::Transform* w = copy->transform()->find("W")) w->gameObject()->setLayer(layer);
}

} // namespace MOKADO
