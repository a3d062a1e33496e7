/*
 * Fills in the fight screen from the running match and turns its button presses into changes of
 * that match. The state lives in Game, reached through Game::inst, and objects that are not there
 * are passed over. Buttons are told apart by their object's name, so those names must match the
 * strings in performAction().
 */
#include "game/match/in_game_pnl.h"

#include "ads/ads.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/fighter/hero.h"
#include "game/match/game.h"
#include "game/match/ui.h"

#include <string>

namespace MOKADO {

void InGamePnl::describe(engine::ComponentTypeBuilder<InGamePnl>& t) {
    t.field("roundTxt", &InGamePnl::roundTxt)
        .field("botTxt", &InGamePnl::botTxt)
        .field("pickWeaponButton", &InGamePnl::pickWeaponButton);
}

void InGamePnl::refreshUI(int roundNo) {
    engine::Text* label = roundTxt.get();
    if (!label) return;
    const Game* game = Game::inst.get();
    // Without a Game the last round counts as 1. With MAX_ROUND at 3, round 2 reads "Round 2" and
    // round 3 "Final Round".
    const int last = game ? game->MAX_ROUND : 1;
    label->setText(roundNo == last ? std::string("Final Round") : "Round " + std::to_string(roundNo));
}

void InGamePnl::init() {
    Game* game = Game::inst.get();
    if (!game) return;
    if (engine::Text* name = botTxt.get()) {
        const Hero* bot = game->bot.get();
        name->setText(bot ? bot->name : std::string());
    }
    // The flag is kept in Game, not here, so a button already used stays hidden when init() runs
    // again.
    if (engine::Button* pick = pickWeaponButton.get()) pick->gameObject()->setActive(!game->pickedWeapon);
    if (Ads* ads = Ads::inst.get()) ads->HideBanner();
}

void InGamePnl::destroy() {
    if (Ads* ads = Ads::inst.get()) ads->ShowBanner();
}

void InGamePnl::performAction(engine::GameObject* go) {
    Game* game = Game::inst.get();
    if (!go || !game) return;
    const std::string& name = go->name();
    if (name == "PauseButton") {
        if (UI* ui = UI::inst.get()) ui->changeScreen("PausePanel");
        game->g_state = GS_PAUSE;
        Game::offerOverAd(GS_PAUSE);
    } else if (name == "PickWeaponButton") {
        if (engine::Button* pick = pickWeaponButton.get())
            pick->gameObject()->setActive(false);
        else
            go->setActive(false);
        game->pickedWeapon = true;
        // Only the weapon: its interstitial is requested and kept ready, never shown over a fight.
        if (Hero* player = game->player.get()) player->PickWeapon();
    }
}

} // namespace MOKADO
