/*
 * Turns a click on an arena button into an index, applies it to the world, moves the rim and saves
 * the index in the profile. The rim is placed from the world's own shown stage, so the world has
 * to change before the rim is redrawn. A click on another button starts the closing motion, and
 * the "onClosed" message later tells the same motion object that it has ended.
 */
#include "game/menus/scene_panel.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "game/match/game.h"
#include "game/match/profile.h"
#include "game/match/world.h"
#include "game/menus/picker_names.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace MOKADO {

namespace {

constexpr std::string_view ArenaPrefix = "Scene_";

} // namespace

ScenePanel::ScenePanel() {
    registerMessage("onClosed", [this](const engine::MessageArg&) { motion_.closed(); });
}

void ScenePanel::init() {
    PanelMotion::open(*gameObject());
    markChosen();
}

void ScenePanel::markChosen() {
    const World* world = World::inst.get();
    if (!world) return;
    // The buttons are the panel's descendants named by the prefix and their arena's number.
    std::vector<engine::GameObject*> buttons;
    for (std::size_t i = 0; i < world->stages.size(); ++i) {
        const std::string name = std::string(ArenaPrefix) + std::to_string(i);
        engine::GameObject* found = nullptr;
        for (engine::Transform* t : gameObject()->getComponentsInChildren<engine::Transform>(true))
            if (t->gameObject()->name() == name) found = t->gameObject();
        // Null is kept for an arena without a button, so that a position in the list stays equal
        // to the arena's number.
        buttons.push_back(found);
    }
    mark_.mark(buttons, world->shownStage());
}

void ScenePanel::performAction(engine::GameObject* go) {
    if (!go) return;
    const std::string& name = go->name();
    if (name.rfind(ArenaPrefix, 0) != 0) {
        motion_.close(*gameObject(), "MainMenuPanel");
        return;
    }
    const std::optional<int> number = pickerNumber(name, ArenaPrefix);
    World* world = World::inst.get();
    if (!number || !world) {
        runtime().log(engine::LogLevel::Warning, "ScenePanel: no arena for the button \"" + name + "\"");
        return;
    }
    const int stages = static_cast<int>(world->stages.size());
    int idx = std::max(*number, 0);
    // With 3 arenas, "Scene_7" ends as 2; with none, it ends as -1 and the next check returns.
    if (idx >= stages) idx = stages - 1;
    if (idx < 0) return; // no arena at all
    world->chooseStage(idx);
    markChosen();
    if (Game* game = Game::inst.get(); game && game->profile()) {
        game->profile()->stageIdx = idx;
        game->profile()->save();
    }
}

} // namespace MOKADO
