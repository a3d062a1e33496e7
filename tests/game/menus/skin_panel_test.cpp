// The skin picker: swatches made once from the colour store, a pick recolours the preview fighter.
#include "menus_fixture.h"

#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "game/fighter/hero.h"
#include "game/fighter/hero_config.h"
#include "game/fighter/skin_stores.h"
#include "game/match/ui.h"
#include "game/menus/skin_panel.h"

namespace menus_test {

namespace {

using MOKADO::SkinPanel;

/// Twelve colours, the fighter's other stores, and two screens: the main menu and the skin picker,
/// whose closing animation lasts 0.2 s.
constexpr const char* SkinScreens = R"([
  {"name": "SkinStores", "components": [
     {"type": "MOKADO.MaterialStore", "materials": ["flat", "glossy"], "heroMaterials": ["glossy", "flat"]},
     {"type": "MOKADO.AvatarStore", "avatars": [null]}, {"type": "MOKADO.WeaponStore", "weapons": [null]}]},
  {"name": "UI", "components": [{"type": "RectTransform"}, {"type": "Canvas"},
                                {"type": "MOKADO.UI", "curScreen": "UI/MainMenuPanel", "screenLst": ["UI/MainMenuPanel", "UI/SkinPanel"]}],
   "children": [
     {"name": "MainMenuPanel", "components": [{"type": "RectTransform"}, {"type": "MOKADO.Panel_MOKADO"}]},
     {"name": "SkinPanel", "components": [{"type": "RectTransform"},
        {"type": "MOKADO.SkinPanel", "colorBtn": "UI/SkinPanel/Swatch", "gridColors": "UI/SkinPanel/Grid"},
        {"type": "Animator", "controller": {
           "clips": [{"name": "open", "duration": 0.2, "tracks": [{"path": "", "property": "scale", "keys": [[0, 0.9, 0.9], [0.2, 1, 1]]}]},
                     {"name": "close", "duration": 0.2, "tracks": [{"path": "", "property": "scale", "keys": [[0, 1, 1], [0.2, 0.9, 0.9]]}],
                      "events": [{"time": 0.2, "function": "onClosed"}]}],
           "states": [{"name": "open", "clip": "open"}, {"name": "close", "clip": "close"}]}}],
      "children": [
        {"name": "Grid", "components": [{"type": "RectTransform", "sizeDelta": [600, 400]}, {"type": "GridLayoutGroup"}]},
        {"name": "Swatch", "active": false, "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]},
        {"name": "CloseBtn", "components": [{"type": "RectTransform"}]},
        {"name": "ResetBtn", "components": [{"type": "RectTransform"}]}]}]}])";

// Replaces the store's colours with twelve of its own and stops on the main menu, so the first
// show() in a test is also the picker's first showing. The pointers are borrowed from the scene.
class SkinPanelTest : public MenusTest {
protected:
    SkinPanelTest() {
        build(SkinScreens);
        MOKADO::ColorStore* store = rt.find("Stores")->getComponent<MOKADO::ColorStore>();
        // This has to happen before the picker is first shown: the swatches are made once, from
        // the colours the store holds at that moment.
        store->colors.clear();
        // Red runs from 0 to 11/12, so no two swatches look alike. The alpha of 0.5 tells a
        // swatch, which keeps the store's alpha, from the fighter, which is painted opaque.
        for (int i = 0; i < 12; ++i)
            store->colors.push_back(engine::Color(static_cast<float>(i) / 12.0f, 0.5f, 0.25f, 0.5f));
        panelObject = rt.find("UI/SkinPanel");
        panel = panelObject->getComponent<SkinPanel>();
        frames(1);
        ui = MOKADO::UI::inst.get();
    }
    // The frame after the change gives the panel its turn before a test looks at the swatches or
    // the preview.
    void show() {
        ui->changeScreen("SkinPanel");
        frames(1);
    }
    // The child is used without a null check, so it must exist. The Color_ buttons under Grid do
    // so only after a first show().
    void press(const std::string& button) {
        panel->onclickEvent(panelObject->transform()->find(button)->gameObject(), false);
    }
    void pressSwatch(int i) { press("Grid/Color_" + std::to_string(i)); }
    MOKADO::Hero* player() const { return game->player.get(); }
    std::string screen() const { return ui->curScreen ? ui->curScreen->name() : ""; }

    MOKADO::UI* ui = nullptr;
    engine::GameObject* panelObject = nullptr;
    SkinPanel* panel = nullptr;
};

TEST_F(SkinPanelTest, TheFirstShowingMakesOneSwatchPerColourAndAPreviewFighter) {
    // No fighter exists before the picker opens, so the one found below was made by showing it.
    EXPECT_EQ(player(), nullptr);
    show();
    ASSERT_NE(player(), nullptr);
    const MOKADO::ColorStore* store = MOKADO::ColorStore::inst.get();
    ASSERT_EQ(panel->swatches().size(), 12u);
    engine::Transform* grid = panelObject->transform()->find("Grid");
    // Child order must equal store order, since the number in a swatch's name is the colour index
    // a press picks. The template Swatch sits outside Grid and is not counted.
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        const engine::GameObject* swatch = grid->getChild(i)->gameObject();
        EXPECT_EQ(swatch->name(), "Color_" + std::to_string(i));
        // The template is inactive, so each copy has to be switched on.
        EXPECT_TRUE(swatch->activeSelf());
        EXPECT_EQ(swatch->getComponent<engine::Image>()->color, store->colors[static_cast<std::size_t>(i)]);
    }
    MOKADO::Hero* preview = player();
    ui->changeScreen("MainMenuPanel");
    show();
    // A second showing that made its swatches again would leave 24 children here.
    EXPECT_EQ(grid->childCount(), 12);
    EXPECT_EQ(player(), preview); // the fighter there is kept
}

TEST_F(SkinPanelTest, ASwatchRecoloursThePreviewAndLeavesTheProfileAlone) {
    show();
    const auto file = ZYNProfile::dataDirectory() / "mokado_profile_object.ser";
    // Read after show(), so whatever the showing itself may write is already in these bytes and
    // only the presses are judged.
    const test_files::Bytes before = test_files::readBytes(file);
    struct Case {
        int swatch, stored;
    };
    // A middle colour, then the first and the last; index 0 must count as a real pick.
    for (const Case c : {Case{3, 3}, Case{0, 0}, Case{11, 11}}) {
        SCOPED_TRACE(c.swatch);
        pressSwatch(c.swatch);
        EXPECT_EQ(player()->heroConfig->colorIdx, c.stored);
        const engine::Color want = MOKADO::ColorStore::inst->colors[static_cast<std::size_t>(c.stored)];
        // No frame runs between press and check, so the click itself must repaint. Swatch 3 is
        // stored as (0.25, 0.5, 0.25, 0.5) and has to arrive with alpha 1.
        EXPECT_EQ(player()->headSpr->color, (engine::Color{want.r, want.g, want.b, 1.0f}));
        EXPECT_EQ(player()->bodySpr->color, (engine::Color{want.r, want.g, want.b, 1.0f}));
    }
    // A number past the store is not cut here; rendering the skin clamps it to the last colour.
    panel->onclickEvent(rt.createGameObject("Color_40"), false);
    // 40 has already become 11, the last of twelve entries, when the click returns.
    EXPECT_EQ(player()->heroConfig->colorIdx, 11);
    // Lets a save put off to a later frame show up before the file is compared.
    frames(2);
    EXPECT_EQ(test_files::readBytes(file), before);
}

TEST_F(SkinPanelTest, ResetMakesAFreshPreviewAndCloseReturnsToTheMenuAfterItsAnimation) {
    show();
    // A handle is needed here because a raw pointer would dangle once the reset destroys the
    // fighter.
    engine::Handle<MOKADO::Hero> old = player();
    press("ResetBtn");
    EXPECT_FALSE(old); // destroyed: its handle reads empty at once
    ASSERT_NE(player(), nullptr);
    EXPECT_NE(player(), old.get());

    press("CloseBtn");
    press("CloseBtn"); // a second press while closing changes nothing
    // The screen changes only when the close clip reaches its onClosed event at 0.2 s, so right
    // after the press the picker is still current.
    EXPECT_EQ(screen(), "SkinPanel");
    // Enough frames to play the 0.2 s clip to its end.
    frames(14);
    EXPECT_EQ(screen(), "MainMenuPanel");
    EXPECT_FALSE(panelObject->activeSelf());
    show(); // opens again and closes again
    EXPECT_TRUE(panelObject->activeSelf());
    // This press must work again: if the state that swallowed the second press above outlived the
    // closing, the picker could not be closed a second time.
    press("CloseBtn");
    frames(14);
    EXPECT_EQ(screen(), "MainMenuPanel");
}

TEST_F(SkinPanelTest, OtherNamesAndNoObjectDoNothing) {
    show();
    const int colorIdx = player()->heroConfig->colorIdx;
    // Each name misses in its own way: no number, a letter for the number, a small first letter,
    // another spelling, and a button the picker does not have.
    for (const char* name : {"Color_", "Color_x", "color_3", "Colour_3", "PlayButton"})
        panel->onclickEvent(rt.createGameObject(name), false);
    panel->onclickEvent(nullptr, false);
    // The same wait as for a real closing, so one started by mistake would be over and seen in the
    // screen check.
    frames(14);
    EXPECT_EQ(player()->heroConfig->colorIdx, colorIdx);
    EXPECT_EQ(screen(), "SkinPanel");
}

} // namespace

} // namespace menus_test
