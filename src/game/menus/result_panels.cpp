/*
 * Takes the player from a finished match to the next one or back to the menu. Each panel's init()
 * decides whether there is a next opponent by asking the main menu's carousel, and its
 * performAction() maps button names onto the shared helpers. Those set the game state first and
 * then change the screen. The win and loose panels go through an ad offer on the way, the
 * game-over panel does not.
 */
#include "game/menus/result_panels.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/button_hotkey.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/fighter/hero.h"
#include "game/match/game.h"
#include "game/match/profile.h"
#include "game/match/ui.h"
#include "game/menus/main_menu_pnl.h"
#include "game/opponent/enemy_item.h"

#include <string>
#include <string_view>

namespace MOKADO {

namespace {

MainMenuPnl* mainMenu() {
    UI* ui = UI::inst.get();
    return ui ? ui->MainMenuPnl.get() : nullptr;
}

/// The next card of the menu's opponents becomes the match's, unless the last is already chosen.
void selectNextOpponent(Game& game) {
    MainMenuPnl* menu = mainMenu();
    // On the last card selectedEnemy stays as it was, so a match started afterwards is against the
    // same opponent. Otherwise this also moves the carousel's selection.
    if (menu && !menu->isLastIndex()) game.selectedEnemy = menu->nextEnemyItem();
}

void startMatch(Game& game) {
    game.g_state = GS_MATCH_INIT;
    if (UI* ui = UI::inst.get()) ui->changeScreen("CaptionPanel");
}

void startMatchAfterAd(Game& game) {
    // The match starts here only when the offer is declined with false; on true the start is left
    // to the offer, which was given the state to go to.
    if (!Game::offerOverAd(GS_MATCH_INIT)) startMatch(game);
}

/// The first object named `name` below `t`, depth first: a screen's buttons may sit on a card.
engine::Transform* findBelow(const engine::Transform& t, std::string_view name) {
    for (engine::Transform* child : t.children()) {
        // A child is tested before its own descendants, and its whole subtree before the next
        // sibling.
        if (child->gameObject()->name() == name) return child;
        if (engine::Transform* found = findBelow(*child, name)) return found;
    }
    return nullptr;
}

void setEnterKey(engine::Transform& button, bool on) {
    // A button may carry several hotkeys; those for other keys are left alone.
    for (engine::ButtonHotkey* hotkey : button.gameObject()->getComponents<engine::ButtonHotkey>())
        if (hotkey->key == engine::KeyCode::Return) hotkey->setEnabled(on);
}

void goHome(Game& game, bool withAd) {
    // The result is not needed: the menu is entered either way, unlike in startMatchAfterAd().
    if (withAd) Game::offerOverAd(GS_MAIN_MENU);
    game.g_state = GS_MAIN_MENU;
    if (UI* ui = UI::inst.get()) ui->changeScreen("MainMenuPanel");
}

} // namespace

void WinMatchPanel::init() {
    // After the last opponent there is no next one: no NEXT that would be a rematch.
    const MainMenuPnl* menu = mainMenu();
    // Set both ways, so a button hidden after the last opponent comes back on a later showing.
    if (engine::Transform* next = findBelow(*transform(), "NextButton"))
        next->gameObject()->setActive(!menu || !menu->isLastIndex());
}

void WinMatchPanel::performAction(engine::GameObject* go) {
    Game* game = Game::inst.get();
    if (!go || !game) return;
    if (go->name() == "NextButton") {
        selectNextOpponent(*game);
        startMatchAfterAd(*game);
    } else if (go->name() == "HomeButton") {
        goHome(*game, true);
    }
}

void LooseMatchPanel::performAction(engine::GameObject* go) {
    Game* game = Game::inst.get();
    if (!go || !game) return;
    if (go->name() == "ReplayButton")
        startMatchAfterAd(*game);
    else if (go->name() == "HomeButton")
        goHome(*game, true);
}

void GameOverPanel::describe(engine::ComponentTypeBuilder<GameOverPanel>& t) {
    t.field("messageTxt", &GameOverPanel::messageTxt);
}

void GameOverPanel::init() {
    const Game* game = Game::inst.get();
    if (!game) return;
    const Hero* winner = game->playerAhead() ? game->player.get() : game->bot.get();
    if (engine::Text* message = messageTxt.get())
        message->setText((winner ? winner->name : std::string()) + " win !");
    engine::Transform* next = findBelow(*transform(), "NextButton");
    engine::Button* button = next ? next->gameObject()->getComponent<engine::Button>() : nullptr;
    if (!button) return;
    const MainMenuPnl* menu = mainMenu();
    // Strictly less, because the card in question is the next one: at index 2 with botIndex 2,
    // card 3 is still locked; with botIndex 3 it is open.
    button->interactable =
        menu && !menu->isLastIndex() && game->profile() && menu->seletectedIndex < game->profile()->botIndex;
    if (auto* image = next->gameObject()->getComponent<engine::Image>()) {
        // The button's own colour is kept once, before the first tint. Taken again on a later
        // showing, it could be DisabledLook itself, and the button would never regain its look.
        if (!nextLookKept_) {
            nextLook_ = image->color;
            nextLookKept_ = true;
        }
        image->color = button->interactable ? nextLook_ : DisabledLook;
    }
    // Enter is the next opponent while there is one, else the rematch.
    setEnterKey(*next, button->interactable);
    // The opposite flag to NEXT's, so that Enter never triggers both buttons.
    if (engine::Transform* replay = findBelow(*transform(), "ReplayButton"))
        setEnterKey(*replay, !button->interactable);
}

void GameOverPanel::performAction(engine::GameObject* go) {
    Game* game = Game::inst.get();
    if (!go || !game) return;
    const std::string& name = go->name();
    if (name == "HomeButton") {
        goHome(*game, false);
    } else if (name == "NextButton") {
        selectNextOpponent(*game);
        startMatch(*game);
    } else if (name == "ReplayButton") {
        startMatch(*game);
    }
}

} // namespace MOKADO
