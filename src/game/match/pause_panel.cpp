/*
 * Leaves the pause screen by setting the game state and the visible screen as a pair. Nothing
 * happens unless Game and UI both exist, so neither changes alone.
 */
#include "game/match/pause_panel.h"

#include "engine/core/game_object.h"
#include "game/match/game.h"
#include "game/match/ui.h"

namespace MOKADO {

void PausePanel::performAction(engine::GameObject* go) {
    Game* game = Game::inst.get();
    UI* ui = UI::inst.get();
    if (!go || !game || !ui) return;
    if (go->name() == "ResumeButton") {
        ui->changeScreen("InGamePanel");
        game->g_state = GS_INGAME;
    } else if (go->name() == "HomeButton") {
        game->g_state = GS_MAIN_MENU;
        ui->changeScreen("MainMenuPanel");
    }
}

} // namespace MOKADO
