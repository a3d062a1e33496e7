/*
 * Opens "InGamePanel" when the object passed in is named "PlayButton"; null and other names change
 * nothing.
 */
#include "template/main_menu_pnl.h"

#include "engine/core/game_object.h"
#include "template/ui.h"

namespace TEMPLATE {

void MainMenuPnl::performAction(engine::GameObject* go) {
    if (!go) return;
    if (go->name() == "PlayButton") changeScreen(*this, "InGamePanel");
}

} // namespace TEMPLATE
