/*
 * Runs the main menu from showing to button press. init() enters GS_MAIN_MENU, brings the camera,
 * switches and audio into line and has the carousel lay out its cards. ZYNUPdate() then copies the
 * carousel's selection into seletectedIndex and lets play be pressed for unlocked cards.
 * performAction() turns a button's object name into a match, a picker screen or a saved audio
 * switch. The carousel holds the real selection; seletectedIndex is a copy that nextEnemyItem()
 * also keeps up to date.
 */
#include "game/menus/main_menu_pnl.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"
#include "framework/core/zyn_audio.h"
#include "game/match/fan_manager.h"
#include "game/match/game.h"
#include "game/match/profile.h"
#include "game/match/ui.h"
#include "game/menus/enemy_scroll_rect.h"
#include "game/opponent/enemy_item.h"

#include <string>

namespace MOKADO {

void MainMenuPnl::describe(engine::ComponentTypeBuilder<MainMenuPnl>& t) {
    t.field("enemyScrollRect", &MainMenuPnl::enemyScrollRect)
        .field("playButton", &MainMenuPnl::playButton)
        .field("musicTog", &MainMenuPnl::musicTog)
        .field("soundTog", &MainMenuPnl::soundTog)
        .field("skinButton", &MainMenuPnl::skinButton)
        .field("sceneButton", &MainMenuPnl::sceneButton);
}

EnemyItem* MainMenuPnl::selectedItem() const {
    const EnemyScrollRect* carousel = enemyScrollRect.get();
    return carousel ? carousel->selectedItem.get() : nullptr;
}

bool MainMenuPnl::isLastIndex() const {
    const EnemyScrollRect* carousel = enemyScrollRect.get();
    // True without a carousel, so a caller that asks before advancing does not try to move on.
    return !carousel || carousel->isLastIndex();
}

EnemyItem* MainMenuPnl::nextEnemyItem() {
    EnemyScrollRect* carousel = enemyScrollRect.get();
    if (!carousel) return nullptr;
    EnemyItem* card = carousel->nextEnemyItem();
    // Copied here because ZYNUPdate() follows the carousel only in GS_MAIN_MENU, while the result
    // screens call this in other states and compare the index with botIndex.
    seletectedIndex = carousel->selectedIndex;
    return card;
}

void MainMenuPnl::init() {
    Game* game = Game::inst.get();
    if (!game) return;
    game->g_state = GS_MAIN_MENU;
    game->clearRing();
    // The crowd in colour from the first menu on, not grey until the first match.
    if (!crowdDressed_) {
        crowdDressed_ = true;
        if (FanManager* fans = FanManager::inst.get()) fans->randColor();
    }
    game->placeCamera(); // wherever the fight took it
    engine::Toggle* sound = soundTog.get();
    engine::Toggle* music = musicTog.get();
    // Without notifying: the toggles' own handlers would save the profile and change the track.
    if (game->profile()) {
        if (sound) sound->setIsOnWithoutNotify(game->profile()->soundOn);
        if (music) music->setIsOnWithoutNotify(game->profile()->musicOn);
    }
    if (ZYNAudio* audio = ZYNAudio::inst.get()) {
        // Read back from the toggles rather than the profile, so without a profile the audio
        // follows the toggles as they stand.
        if (sound) audio->isAudioOn = sound->isOn();
        if (music) audio->isMusicOn = music->isOn();
        audio->randomMusic();
    }
    if (EnemyScrollRect* carousel = enemyScrollRect.get()) carousel->renderScroll();
    if (const UI* ui = UI::inst.get()) {
        if (engine::Button* skin = skinButton.get()) skin->interactable = ui->hasScreen("SkinPanel");
        if (engine::Button* scene = sceneButton.get()) scene->interactable = ui->hasScreen("ScenePanel");
    }
}

void MainMenuPnl::ZYNUPdate() {
    const Game* game = Game::inst.get();
    const EnemyScrollRect* carousel = enemyScrollRect.get();
    if (!game || !carousel || game->g_state != GS_MAIN_MENU) return;
    seletectedIndex = carousel->selectedIndex;
    // botIndex is the highest unlocked card: with botIndex 2, cards 0 to 2 can be played and card
    // 3 cannot. Without a profile nothing can.
    if (engine::Button* play = playButton.get())
        play->interactable = game->profile() && game->profile()->botIndex >= seletectedIndex;
}

void MainMenuPnl::performAction(engine::GameObject* go) {
    Game* game = Game::inst.get();
    if (!go || !game) return;
    const std::string& name = go->name();
    if (name == "PlayButton") {
        // The card under the finger now, not the one the strip may glide onto next; a locked one never.
        EnemyItem* card = selectedItem();
        // Checked on the card itself, because the button's interactable flag and seletectedIndex
        // are only as fresh as the last ZYNUPdate().
        if (!card || !game->profile() || card->enemyIndex > game->profile()->botIndex) return;
        game->selectedEnemy = card;
        game->g_state = GS_MATCH_INIT;
    } else if (name == "SkinButton" || name == "SceneButton") {
        game->selectedEnemy = selectedItem();
        if (UI* ui = UI::inst.get()) ui->changeScreen(name == "SkinButton" ? "SkinPanel" : "ScenePanel");
        // Set after the screen change, so the state is the menu's whatever that change did to it.
        game->g_state = GS_MAIN_MENU;
    } else if (name == "SoundButton" || name == "MusicButton") {
        const engine::Toggle* toggle = go->getComponent<engine::Toggle>();
        if (!toggle) return;
        // Nothing is flipped here: the toggle must already hold its new state when this runs.
        const bool on = toggle->isOn();
        ZYNAudio* audio = ZYNAudio::inst.get();
        if (name == "SoundButton") {
            if (audio) audio->isAudioOn = on;
            if (game->profile()) game->profile()->soundOn = on;
        } else {
            if (audio) audio->isMusicOn = on;
            if (game->profile()) game->profile()->musicOn = on;
        }
        if (game->profile()) game->profile()->save();
        if (audio) audio->randomMusic();
    }
}

} // namespace MOKADO
