/*
 * Switches between screens by calling visible() and invisible() on the panels of the listed
 * objects. start() puts the first screen up, and changeScreen() moves curScreen to prevScreen
 * before looking up the next.
 */
#include "framework/core/zyn_ui.h"

#include "engine/core/errors.h"
#include "engine/core/game_object.h"
#include "framework/core/zyn_game.h"
#include "framework/core/zyn_panel.h"

namespace {
// Null for a missing object or one without a panel; callers then skip it, so such a screen is
// neither shown nor hidden by changeScreen().
ZYNPanel* panelOf(engine::GameObject* screen) {
    return screen ? screen->getComponent<ZYNPanel>() : nullptr;
}
} // namespace

void ZYNUI::start() {
    // Runs before the first screen is shown, since curScreen may be in the list too. Objects are
    // switched off directly, without the panels' destroy().
    for (const auto& screen : screenLst)
        if (engine::GameObject* go = screen.get()) go->setActive(false);
    if (ZYNPanel* panel = panelOf(curScreen.get())) panel->visible();
    ZYNInit();
}

void ZYNUI::update() {
    if (ZYNGame::isSceenLoaded) ZYNUPdate();
}

void ZYNUI::changeScreen(const std::string& screenName) {
    prevScreen = curScreen;
    engine::GameObject* next = getScreen(screenName);
    curScreen = next;
    // Hiding comes before showing so that switching to the current screen runs destroy(), then
    // init(), and leaves it active; the reverse order would leave it hidden.
    if (ZYNPanel* previous = panelOf(prevScreen.get())) previous->invisible();
    if (ZYNPanel* shown = panelOf(next)) shown->visible();
}

engine::GameObject* ZYNUI::getScreen(const std::string& screenName) const {
    engine::GameObject* found = nullptr;
    for (const auto& screen : screenLst)
        if (engine::GameObject* go = screen.get(); go && go->name() == screenName) found = go;
    if (!found) throw engine::MissingComponentException("No Screen name:" + screenName);
    return found;
}
