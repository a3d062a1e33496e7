/*
 * Decides whether a won match makes the player champion, records that in the live settings and
 * leads back to the main menu. Ask crownsChampion before calling crown: once the flag is set, the
 * answer is false.
 */
#include "game/match/champion_panel.h"

#include "engine/core/game_object.h"
#include "game/match/game.h"
#include "game/match/player_settings.h"
#include "game/match/ui.h"
#include "game/opponent/enemy_data.h"
#include "game/opponent/enemy_item.h"

#include <string>
#include <vector>

namespace MOKADO {

bool ChampionPanel::crownsChampion(const Game& game) {
    const PlayerSettings* settings = PlayerSettings::live.get();
    const EnemyItem* beaten = game.selectedEnemy.get();
    const std::vector<std::string> ids = EnemyData::keys();
    // The empty check must come before back(), which is undefined on an empty vector.
    return settings && !settings->champion && beaten && !ids.empty() && beaten->enemyId == ids.back();
}

void ChampionPanel::crown() {
    PlayerSettings* settings = PlayerSettings::live.get();
    if (!settings) return;
    settings->champion = true;
    PlayerSettings::save();
}

void ChampionPanel::performAction(engine::GameObject* go) {
    Game* game = Game::inst.get();
    if (!go || !game || go->name() != "ContinueButton") return;
    game->g_state = GS_MAIN_MENU;
    if (UI* ui = UI::inst.get()) ui->changeScreen("MainMenuPanel");
}

} // namespace MOKADO
