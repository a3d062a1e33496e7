/*
 * Turns a press on one of the panel's buttons into a screen change by the button's name; without a
 * UI instance the press does nothing.
 */
#include "game/menus/panel_mokado.h"

#include "engine/core/game_object.h"
#include "game/match/ui.h"

namespace MOKADO {

void Panel_MOKADO::performAction(engine::GameObject* go) {
    if (!go) return;
    UI* ui = UI::inst.get();
    const std::string& name = go->name();
    if (name == "REMATCH_BUTTON") {
        if (ui) ui->changeScreen("InGamePanel");
    } else if (name == "HOME_BUTTON") {
        if (ui) ui->changeScreen("MenuPanel");
    }
}

} // namespace MOKADO
