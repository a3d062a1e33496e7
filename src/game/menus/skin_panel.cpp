#include "game/menus/skin_panel.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/ui/image.h"
#include "framework/core/zyn_resources.h"
#include "game/fighter/hero.h"
#include "game/fighter/hero_config.h"
#include "game/fighter/skin_stores.h"
#include "game/match/game.h"
#include "game/match/player_settings.h"
#include "game/menus/picker_names.h"

#include <string>

namespace MOKADO {

namespace {

constexpr std::string_view SwatchPrefix = "Color_";

/// A new preview fighter from the template "HERO", made the game's player.
void makePreview(Game& game) {
    engine::GameObject* fighter = ZYNResources::loadGameObjectByNme("HERO");
    game.player = fighter->getComponentInChildren<Hero>(true);
}

/// The colour the next launches start with (-1: the parts' own colours).
void rememberColour(int colorIdx) {
    if (!PlayerSettings::live) return;
    PlayerSettings::live->colorIdx = colorIdx;
    PlayerSettings::save();
}

} // namespace

SkinPanel::SkinPanel() {
    registerMessage("onClosed", [this](const engine::MessageArg&) { motion_.closed(); });
}

void SkinPanel::describe(engine::ComponentTypeBuilder<SkinPanel>& t) {
    t.field("colorBtn", &SkinPanel::colorBtn).field("gridColors", &SkinPanel::gridColors);
}

void SkinPanel::init() {
    PanelMotion::open(*gameObject());
    if (Game* game = Game::inst.get(); game && !game->player) makePreview(*game);
    // A filled colorBtns means an earlier showing already built the grid; without this test each
    // showing would add a second set. If the store is absent the list stays empty, so the next
    // showing tries again.
    if (!colorBtns.empty() || !colorBtn || !gridColors) return;
    const ColorStore* store = ColorStore::inst.get();
    if (!store) return;
    for (std::size_t i = 0; i < store->colors.size(); ++i) {
        engine::GameObject* swatch = runtime().instantiate(*colorBtn, gridColors->transform());
        swatch->setActive(true);
        // The name is what performAction parses back: the swatch for colors[3] is "Color_3", which
        // pickerNumber turns into 3.
        swatch->setName(std::string(SwatchPrefix) + std::to_string(i));
        if (auto* image = swatch->getComponent<engine::Image>()) image->color = store->colors[i];
        swatch->transform()->setLocalScale({1, 1, 1});
        colorBtns.emplace_back(swatch);
    }
}

void SkinPanel::performAction(engine::GameObject* go) {
    if (!go) return;
    const std::string& name = go->name();
    Game* game = Game::inst.get();
    if (name == "CloseBtn") {
        motion_.close(*gameObject(), "MainMenuPanel");
    } else if (name == "ResetBtn") {
        if (!game) return;
        if (Hero* player = game->player.get()) {
            if (player->heroConfig) player->heroConfig->colorIdx = -1;
            rememberColour(-1);
            // Off at once: until the frame ends it would still collide with the new one in its place.
            player->gameObject()->setActive(false);
            runtime().destroy(player->gameObject());
        }
        makePreview(*game);
    } else if (const std::optional<int> index = pickerNumber(name, SwatchPrefix)) {
        Hero* player = game ? game->player.get() : nullptr;
        if (!player || !player->heroConfig) return;
        // Not clamped here: rendering the skin clamps it into the store.
        player->heroConfig->colorIdx = *index;
        changeSkin();
        // Kept as the store holds it: renderSkin() has clamped the index.
        rememberColour(player->heroConfig->colorIdx);
    }
}

void SkinPanel::changeSkin() {
    if (Hero* player = Game::inst ? Game::inst->player.get() : nullptr) player->renderSkin();
}

} // namespace MOKADO
