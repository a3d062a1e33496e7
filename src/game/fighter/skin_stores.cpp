/*
 * Publishes the fields of the stores and of Skin under string keys, and enters the store that
 * wakes as the singleton of its type. Code that reads a store through inst has to run after that
 * store's awake.
 */
#include "game/fighter/skin_stores.h"

#include "framework/core/zyn_singleton.h"

namespace MOKADO {

void AvatarStore::describe(engine::ComponentTypeBuilder<AvatarStore>& t) {
    t.field("avatars", &AvatarStore::avatars);
}
void AvatarStore::awake() {
    // A later copy does not take over inst, so the lists on that copy are not the ones read
    // through it.
    registerSingleton(inst, this);
}

void ColorStore::describe(engine::ComponentTypeBuilder<ColorStore>& t) {
    t.field("colors", &ColorStore::colors);
}
void ColorStore::awake() {
    registerSingleton(inst, this);
}

void MaterialStore::describe(engine::ComponentTypeBuilder<MaterialStore>& t) {
    // The length of materials bounds the index for both fighters, so heroMaterials needs at least
    // as many entries.
    t.field("materials", &MaterialStore::materials).field("heroMaterials", &MaterialStore::heroMaterials);
}
void MaterialStore::awake() {
    registerSingleton(inst, this);
}

void WeaponStore::describe(engine::ComponentTypeBuilder<WeaponStore>& t) {
    t.field("weapons", &WeaponStore::weapons);
}
void WeaponStore::awake() {
    registerSingleton(inst, this);
}

void Skin::describe(engine::ComponentTypeBuilder<Skin>& t) {
    t.field("HEAD", &Skin::HEAD)
        .field("WEAPON", &Skin::WEAPON)
        .field("headColor", &Skin::headColor)
        .field("bodyColor", &Skin::bodyColor)
        .field("topHangColor", &Skin::topHangColor)
        .field("bottomHandColor", &Skin::bottomHandColor)
        .field("gloveColor", &Skin::gloveColor)
        .field("topLegColor", &Skin::topLegColor)
        .field("bottomLegColor", &Skin::bottomLegColor)
        .field("footColor", &Skin::footColor);
}

} // namespace MOKADO
