// A fighter's look from the stores: clamped indexes, one colour and material for every part, one
// avatar and one weapon however often it is rendered, and the weapon draw that never takes entry 0.
#include "fighter_fixture.h"

#include "engine/physics/rigidbody_2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/fighter/skin_stores.h"

#include <set>

namespace {

using namespace MOKADO;
using fighter_test::FightScene;

// Sets the four look indexes in a fighter's heroConfig, calls renderSkin or PickWeapon, and reads
// the result from the config, the part sprites and the children of the head and left glove bodies.
// The fighters come from the fight scene, and the stores are reached through their shared inst
// pointers, so expected limits are computed from the store sizes. Frames are run between renders
// where old and new children could overlap, and children marked destroyed are left out of the
// counts.
class SkinTest : public ::testing::Test, public FightScene {
protected:
    Hero& hero() { return *player(); }
    HeroConfig& config() { return *player()->heroConfig; }
    // A replaced child can still be listed under its body after it was destroyed, so the raw
    // length of the list would count it as a second avatar or weapon.
    static int childCount(const engine::Handle<engine::Rigidbody2D>& body) {
        int n = 0;
        for (const engine::Transform* t : body->transform()->children())
            if (!t->isDestroyed()) ++n;
        return n;
    }
};

TEST_F(SkinTest, IndexesAreClampedIntoTheStoresAndWrittenBack) {
    const int colors = static_cast<int>(ColorStore::inst->colors.size());
    const int materials = static_cast<int>(MaterialStore::inst->materials.size());
    struct Case {
        int color, material, avatar, weapon;
        int colorAfter, materialAfter;
    };
    // Colour stops at -1 and not 0, because -1 is a legal value: -5 becomes -1, and 99 becomes the
    // last index. Avatar and weapon have no expected value here and need only end up inside their
    // stores.
    const Case cases[] = {
        {-5, 0, -2, -2, -1, 0},
        {99, 99, 99, 99, colors - 1, materials - 1},
        {2, 1, 0, 0, 2, 1},
    };
    for (const Case& c : cases) {
        config().colorIdx = c.color;
        config().materialIdx = c.material;
        config().avatarIdx = c.avatar;
        config().weaponIdx = c.weapon;
        hero().renderSkin();
        EXPECT_EQ(config().colorIdx, c.colorAfter) << c.color;
        EXPECT_EQ(config().materialIdx, c.materialAfter) << c.material;
        EXPECT_GE(config().avatarIdx, 0);
        EXPECT_LT(config().avatarIdx, static_cast<int>(AvatarStore::inst->avatars.size()));
        EXPECT_GE(config().weaponIdx, 0);
        EXPECT_LT(config().weaponIdx, static_cast<int>(WeaponStore::inst->weapons.size()));
    }
}

TEST_F(SkinTest, EveryPartWearsTheStoreColourOpaqueAndThePlayersMaterial) {
    // The stored alpha of 0.5 differs from the 1.0 expected on the sprites, which shows that
    // renderSkin takes red, green and blue from the store but not the alpha.
    ColorStore::inst->colors[3] = engine::Color{0.2f, 0.4f, 0.6f, 0.5f};
    config().colorIdx = 3;
    config().materialIdx = 1;
    hero().renderSkin();
    // Without the exact count the loop below would also pass on an empty or shortened list.
    ASSERT_EQ(hero().partSprs.size(), 14u);
    for (const auto& s : hero().partSprs) {
        EXPECT_EQ(s->color, (engine::Color{0.2f, 0.4f, 0.6f, 1.0f}));
        EXPECT_EQ(s->material, MaterialStore::inst->heroMaterials[1]);
    }
    // Colour -1 leaves every sprite as it is.
    const engine::Color before = hero().partSprs[5]->color;
    // The sprite still carries colour 3 from the render above, so a reset to some default would
    // show up as a change.
    config().colorIdx = -1;
    hero().renderSkin();
    EXPECT_EQ(hero().partSprs[5]->color, before);
    EXPECT_EQ(hero().partSprs.size(), 14u);
}

TEST_F(SkinTest, RenderingTwiceLeavesOneAvatarAndOneWeapon) {
    ASSERT_GE(AvatarStore::inst->avatars.size(), 2u);
    ASSERT_GE(WeaponStore::inst->weapons.size(), 2u);
    config().avatarIdx = 1;
    config().weaponIdx = 1;
    hero().renderSkin();
    frames(1);
    hero().renderSkin();
    frames(1);
    EXPECT_EQ(childCount(hero().headRbd), 1);
    EXPECT_EQ(childCount(hero().lGloveRbd), 1);
    const engine::Transform* weapon = hero().lGloveRbd->transform()->getChild(0);
    // Child 0 may be the destroyed weapon of the first render, in which case the live one follows
    // it.
    if (weapon->isDestroyed()) weapon = hero().lGloveRbd->transform()->getChild(1);
    EXPECT_EQ(weapon->gameObject()->layer(), hero().headRbd->gameObject()->layer());
    ASSERT_NE(weapon->find("W"), nullptr);
    // The layer has to reach the nested object too, not just the weapon's root.
    EXPECT_EQ(weapon->find("W")->gameObject()->layer(), hero().headRbd->gameObject()->layer());
}

TEST_F(SkinTest, APickedWeaponIsNeverTheBareGloveAndLeavesTheIndexAlone) {
    config().weaponIdx = 0;
    // Names are gathered in a set, so repeated draws add nothing, and 40 draws give each entry a
    // chance to turn up. The count at the end relies on the weapons having distinct names.
    std::set<std::string> drawn;
    for (int i = 0; i < 40; ++i) {
        hero().PickWeapon();
        frames(1);
        for (const engine::Transform* t : hero().lGloveRbd->transform()->children())
            if (!t->isDestroyed()) drawn.insert(t->gameObject()->name());
    }
    EXPECT_EQ(config().weaponIdx, 0);
    EXPECT_EQ(drawn.size(), WeaponStore::inst->weapons.size() - 1); // every entry but the bare glove
}

TEST_F(SkinTest, ThePlayerAndTheOpponentEachHaveTheirOwnTuning) {
    EXPECT_NE(player()->heroConfig.get(), opponent()->heroConfig.get());
    // A second fighter from the same template shares its asset.
    place(1.5f, -1.5f);
    EXPECT_EQ(player()->heroConfig.get(), Game::inst->player->heroConfig.get());
    EXPECT_EQ(player()->heroConfig->assetName, "hero_config");
    EXPECT_EQ(opponent()->heroConfig->assetName, "enemy_config");
}

} // namespace
