#include "game/menus/main_menu_pnl.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "framework/core/zyn_audio.h"
#include "game/match/game.h"
#include "game/match/profile.h"
#include "game/match/ui.h"
#include "game/menus/enemy_item.h"
#include "game/opponent/enemy_data.h"
#include "game/opponent/enemy_model.h"

#include <algorithm>
#include <string>
#include <vector>

namespace MOKADO {

void MainMenuPnl::describe(engine::ComponentTypeBuilder<MainMenuPnl>& t) {
    t.field("enemyItem", &MainMenuPnl::enemyItem)
        .field("playButton", &MainMenuPnl::playButton)
        .field("musicTog", &MainMenuPnl::musicTog)
        .field("soundTog", &MainMenuPnl::soundTog)
        .field("opponentTxt", &MainMenuPnl::opponentTxt)
        .field("skinButton", &MainMenuPnl::skinButton)
        .field("sceneButton", &MainMenuPnl::sceneButton);
}

void MainMenuPnl::choose(int index) {
    EnemyItem* item = enemyItem.get();
    if (!item) return;
    const std::vector<std::string> ids = EnemyData::keys();
    if (ids.empty()) return;
    index = std::clamp(index, 0, static_cast<int>(ids.size()) - 1);
    item->enemyIndex = index;
    item->enemyId = ids[static_cast<std::size_t>(index)];
    chosen_ = true;
}

EnemyItem* MainMenuPnl::selectedItem() {
    if (!chosen_) {
        const Game* game = Game::inst.get();
        choose(game && game->profile ? game->profile->botIndex : 0);
    }
    return enemyItem.get();
}

int MainMenuPnl::selectedIndex() const {
    const EnemyItem* item = enemyItem.get();
    return item ? item->enemyIndex : 0;
}

bool MainMenuPnl::isLastIndex() const {
    return selectedIndex() >= static_cast<int>(EnemyData::keys().size()) - 1;
}

EnemyItem* MainMenuPnl::nextEnemyItem() {
    EnemyItem* item = selectedItem();
    if (!item || isLastIndex()) return item;
    choose(item->enemyIndex + 1);
    seletectedIndex = selectedIndex();
    return item;
}

void MainMenuPnl::renderScroll() {
    const EnemyItem* item = selectedItem();
    engine::Text* label = opponentTxt.get();
    if (!item || !label) return;
    const EnemyModel* model = EnemyData::dictionary().find(item->enemyId);
    label->setText(model ? model->name : item->enemyId);
}

void MainMenuPnl::init() {
    Game* game = Game::inst.get();
    if (!game) return;
    game->g_state = GS_MAIN_MENU;
    engine::Toggle* sound = soundTog.get();
    engine::Toggle* music = musicTog.get();
    // Without notifying: the toggles' own handlers would save the profile and change the track.
    if (game->profile) {
        if (sound) sound->setIsOnWithoutNotify(game->profile->soundOn);
        if (music) music->setIsOnWithoutNotify(game->profile->musicOn);
    }
    if (ZYNAudio* audio = ZYNAudio::inst.get()) {
        if (sound) audio->isAudioOn = sound->isOn();
        if (music) audio->isMusicOn = music->isOn();
        audio->randomMusic();
    }
    renderScroll();
    if (const UI* ui = UI::inst.get()) {
        if (engine::Button* skin = skinButton.get()) skin->interactable = ui->hasScreen("SkinPanel");
        if (engine::Button* scene = sceneButton.get()) scene->interactable = ui->hasScreen("ScenePanel");
    }
}

void MainMenuPnl::ZYNUPdate() {
    const Game* game = Game::inst.get();
    if (!game || game->g_state != GS_MAIN_MENU) return;
    selectedItem();
    seletectedIndex = selectedIndex();
    if (engine::Button* play = playButton.get())
        play->interactable = game->profile && game->profile->botIndex >= seletectedIndex;
}

void MainMenuPnl::performAction(engine::GameObject* go) {
    Game* game = Game::inst.get();
    if (!go || !game) return;
    const std::string& name = go->name();
    if (name == "PlayButton") {
        game->selectedEnemy = selectedItem();
        game->g_state = GS_MATCH_INIT;
    } else if (name == "SkinButton" || name == "SceneButton") {
        game->selectedEnemy = selectedItem();
        if (UI* ui = UI::inst.get()) ui->changeScreen(name == "SkinButton" ? "SkinPanel" : "ScenePanel");
        game->g_state = GS_MAIN_MENU;
    } else if (name == "SoundButton" || name == "MusicButton") {
        const engine::Toggle* toggle = go->getComponent<engine::Toggle>();
        if (!toggle) return;
        const bool on = toggle->isOn();
        ZYNAudio* audio = ZYNAudio::inst.get();
        if (name == "SoundButton") {
            if (audio) audio->isAudioOn = on;
            if (game->profile) game->profile->soundOn = on;
        } else {
            if (audio) audio->isMusicOn = on;
            if (game->profile) game->profile->musicOn = on;
        }
        if (game->profile) game->profile->save();
        if (audio) audio->randomMusic();
    }
}

} // namespace MOKADO
