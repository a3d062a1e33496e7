/*
 * Runs the boxing match as a state machine over g_state. ZYNUpdate() acts on three states: the
 * match reset leads to the round set-up, the set-up to the intro, and a finished round to a win or
 * a loss; other code moves the state in between. lateUpdate() notes the state each frame ends in,
 * and ZYNUpdate() acts only on a state noted that way, so no two steps run in one frame. Both
 * fighters live in handles that replaceFighter() empties and refills, so a Hero pointer must not
 * be kept from one round to the next.
 */
#include "game/match/game.h"

#include "ads/ads.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/input/input_system.h"
#include "engine/render/particle_system.h"
#include "framework/core/zyn_audio.h"
#include "framework/core/zyn_log.h"
#include "framework/core/zyn_resources.h"
#include "framework/core/zyn_singleton.h"
#include "game/controls/hero_simulation.h"
#include "game/fighter/hero.h"
#include "game/match/blood_panel.h"
#include "game/match/champion_panel.h"
#include "game/match/fan_manager.h"
#include "game/match/in_game_pnl.h"
#include "game/match/ko_moment.h"
#include "game/match/player_settings.h"
#include "game/match/profile.h"
#include "game/match/ui.h"
#include "game/opponent/enemy_item.h"

#include <algorithm>
#include <string>
#include <vector>

namespace MOKADO {

void Game::describe(engine::ComponentTypeBuilder<Game>& t) {
    t.field("_debug", &Game::_debug)
        .field("selectedEnemy", &Game::selectedEnemy)
        .field("heroPosition", &Game::heroPosition)
        .field("enemyPosition", &Game::enemyPosition)
        .field("cameraHome", &Game::cameraHome);
}

void Game::awake() {
    // An instance that fails to register stops here, before it can take over the ads or the ring
    // from the one in charge.
    if (!registerSingleton(inst, this)) return;
    subscribeSceneLoaded();
    Ads::bindMatch(this);
    Ring& ring = runtime().system<Ring>();
    ring.setHost(*this, *this);
    // The older animation-driven fighter ends its round whatever the match is doing.
    ring.onKnockedOut(*this, [this](bool anyState) {
        // Without anyState a knock-out counts only during the fight, so a second one after the
        // round has ended is not judged again.
        if (anyState || g_state == GS_INGAME) g_state = GS_ROUND_FINISH;
    });
    Profile::getProfile();
    PlayerSettings::load();
}

void Game::ZYNStart() {
    ZYNLog::log("ZYNStart");
    engine::GameObject* blood = ZYNResources::loadGameObjectByNme("BloodEffect");
    // Kept across scene loads, since ZYNStart() is the only place that fills bloodParticle.
    runtime().dontDestroyOnLoad(blood);
    bloodParticle = blood->getComponent<engine::ParticleSystem>();
    clampBotIndex();
}

Hero* Game::playerFighter() const {
    return player.get();
}

// A fighter that is not the current player gets the player as its opponent, even if it is not the
// current bot either. The result is null when that slot is empty.
Hero* Game::opponentOf(const Hero& fighter) const {
    return player.get() == &fighter ? bot.get() : player.get();
}

std::optional<int> Game::playerColour() const {
    const PlayerSettings* settings = PlayerSettings::live.get();
    return settings ? settings->colorIdx : std::nullopt;
}

std::optional<std::string> Game::chosenOpponent() const {
    const EnemyItem* item = selectedEnemy.get();
    return item ? std::optional<std::string>(item->enemyId) : std::nullopt;
}

Difficulty Game::difficulty() const {
    return PlayerSettings::effectiveDifficulty();
}

Profile* Game::profile() const {
    return Profile::profile.get();
}

void Game::clampBotIndex() {
    Profile* profile = this->profile();
    if (!profile) return;
    const int n = static_cast<int>(EnemyData::keys().size());
    // The upper bound comes before the lower one for the sake of an empty catalogue: with n = 0,
    // an index of 0 becomes -1 here and 0 again on the next line.
    if (profile->botIndex >= n) profile->botIndex = n - 1;
    if (profile->botIndex < 0) profile->botIndex = 0;
}

void Game::ZYNUpdate() {
    if (g_state != GS_MATCH_INIT && g_state != GS_ROUND_INIT && g_state != GS_ROUND_FINISH) return;
    // A state written earlier in this frame (a press, a knock-out) is acted on in the next one, so that
    // every state is seen for a whole frame.
    if (g_state != settled_) return;
    // The menu-less bouts (the Bout driver) make and judge their fighters themselves.
    const UI* ui = UI::inst.get();
    if (!ui || !ui->hasScreen("RoundIntroPanel")) return;
    switch (g_state) {
    case GS_MATCH_INIT:
        resetMatch();
        break;
    case GS_ROUND_INIT:
        setUpRound();
        break;
    case GS_ROUND_FINISH:
        finishRound();
        break;
    default:
        break;
    }
}

bool Game::matchOver() const {
    return g_state == GS_WIN_MATCH || g_state == GS_LOOSE_MATCH || g_state == GS_GAMEOVER;
}

bool Game::playerWon() const {
    // A tie at game over counts as the player's win, because playerAhead() compares with >=.
    return g_state == GS_WIN_MATCH || (g_state == GS_GAMEOVER && playerAhead());
}

bool Game::inMenus() const {
    return g_state == GS_MAIN_MENU || g_state == GS_SPLASH || g_state == GS_LOADING || g_state == GS_SETTING;
}

bool Game::chooseOpponent(const std::string& id) {
    const std::vector<std::string> ids = EnemyData::keys();
    const auto at = std::find(ids.begin(), ids.end(), id);
    if (at == ids.end()) return false;
    if (EnemyItem* item = selectedEnemy.get()) {
        // Id and index are written together so that the card keeps naming one catalogue entry.
        item->enemyId = id;
        item->enemyIndex = static_cast<int>(at - ids.begin());
    }
    return true;
}

bool Game::offerOverAd(GameState closeAdState) {
    Ads* ads = Ads::inst.get();
    if (!ads || !ads->IsLoadInterstitial(Ads::ADS_INTERSTITIAL_OVER)) return false;
    // The state to return to is stored before the ad opens, so it is in place by the time the ad
    // closes.
    ads->closeAdState = closeAdState;
    ads->ShowInterstitial(Ads::ADS_INTERSTITIAL_OVER);
    return true;
}

void Game::unlockNextOpponent() {
    Profile* profile = this->profile();
    if (!profile) return;
    // The index stops at the last opponent: with five in the catalogue, 3 becomes 4 and 4 stays 4.
    // The profile is saved either way.
    if (profile->botIndex + 1 < static_cast<int>(EnemyData::keys().size())) ++profile->botIndex;
    profile->save();
}

Hero* Game::replaceFighter(engine::Handle<Hero>& slot, const std::string& templateName, engine::Vector2 at) {
    // Switched off at once as well: a destroyed fighter would still collide with the new ones until the
    // frame ends.
    if (Hero* h = slot.get()) {
        h->gameObject()->setActive(false);
        h->runtime().destroy(h->gameObject());
    }
    // Emptied before the template is looked at, so a call without one leaves no handle to the
    // fighter being destroyed.
    slot.reset();
    if (templateName.empty()) return nullptr;
    engine::GameObject* go = ZYNResources::loadGameObjectByNme(templateName);
    go->transform()->setPosition({at.x, at.y, 0.0f});
    // A template without a Hero leaves the slot empty, and the caller gets null.
    slot = go->getComponent<Hero>();
    return slot.get();
}

void Game::placeCamera() {
    if (engine::GameObject* camera = engine::GameObject::find("Main Camera"))
        camera->transform()->setPosition(cameraHome);
}

void Game::clearRing() {
    replaceFighter(player);
    replaceFighter(bot);
}

// Clears the counters of the last match and hands over to setUpRound(), which runs in a later
// frame because the new state has to settle first. The opponent made here only fills the ring
// until then; setUpRound() replaces it with a fresh one.
void Game::resetMatch() {
    pickedWeapon = false;
    replaceFighter(player);
    replaceFighter(bot);
    if (Profile* profile = this->profile()) profile->save();
    roundNo = 0;
    _youWinNum = 0;
    botWinNum = 0;
    if (FanManager* fans = FanManager::inst.get()) fans->randColor();
    replaceFighter(bot, "ENEMY", enemyPosition);
    g_state = GS_ROUND_INIT;
    placeCamera();
}

// Builds both fighters first and then points the controls and the health bars at them, since the
// old ones are on their way out. It ends in the intro state and does not start the fight itself.
void Game::setUpRound() {
    placeCamera();
    replaceFighter(player);
    replaceFighter(bot);
    clearBlood();
    if (Hero* p = replaceFighter(player, "HERO", heroPosition)) p->gameObject()->setActive(true);
    replaceFighter(bot, "ENEMY", enemyPosition);
    UI* ui = UI::inst.get();
    if (ui) {
        if (HeroSimulation* controls = ui->heroControlPanel.get())
            controls->attackedHero(player ? player->gameObject() : nullptr);
        // The bars follow the fighters' sides: the opponent stands on the left at x = -1.5, the
        // player on the right at 1.5.
        if (BloodPanel* left = ui->blood_left.get()) left->bind(bot.get());
        if (BloodPanel* right = ui->blood_right.get()) right->bind(player.get());
    }
    g_state = GS_ROUND_INTRO;
    // Counted before the panel is refreshed, so the first round after a reset shows as 1.
    ++roundNo;
    if (ui) {
        if (InGamePnl* ingame = ui->ingamePanel.get()) ingame->refreshUI(roundNo);
        ui->changeScreen("RoundIntroPanel");
    }
}

// Judges the round by the player alone: a dead player loses, even if the opponent is down too, and
// anything else is a win. The state changes at once, while the result screen is opened here only
// if KoMoment::deferResult() declines it.
void Game::finishRound() {
    ZYNLog::log("win:" + std::to_string(_youWinNum));
    const Hero* p = player.get();
    UI* ui = UI::inst.get();
    if (p && p->heroState == DEAD) {
        ++botWinNum;
        const Hero* b = bot.get();
        winMsg = (b ? b->name : std::string()) + " win !";
        g_state = GS_LOOSE_MATCH;
        if (ui && !KoMoment::deferResult("LooseMatchPanel")) ui->changeScreen("LooseMatchPanel");
        return;
    }
    ++_youWinNum;
    winMsg = "You win";
    g_state = GS_WIN_MATCH;
    // Progress is saved before any screen is chosen, so it does not depend on which one follows.
    unlockNextOpponent();
    if (!ui) return;
    // The screen is checked first, so a scene without a champion panel goes to the ordinary win
    // panel.
    const bool champion = ui->hasScreen("ChampionPanel") && ChampionPanel::crownsChampion(*this);
    if (champion) ChampionPanel::crown();
    const std::string screen = champion ? "ChampionPanel" : "WinMatchPanel";
    if (!KoMoment::deferResult(screen)) ui->changeScreen(screen);
}

bool Game::hasPauseScreen() const {
    const UI* ui = UI::inst.get();
    return ui && ui->hasScreen("PausePanel");
}

void Game::lateUpdate() {
    if (g_state == GS_INGAME) {
        if (!input_) input_ = runtime().findSystem<engine::InputSystem>();
        if (input_ && input_->focusLostThisFrame() && hasPauseScreen()) {
            UI::inst->changeScreen("PausePanel");
            g_state = GS_PAUSE;
        }
    }
    // Only the game with a pause screen stands still; the other scenes keep their own rules.
    const bool paused = g_state == GS_PAUSE && hasPauseScreen();
    // Taken after the focus check, so a pause made just above is already the settled state.
    settled_ = g_state;
    // Past this line only the frame where the pause begins or ends gets through. Saving the scale
    // on every paused frame would overwrite the real one, say 1, with the 0 set here.
    if (paused == frozen_) return;
    frozen_ = paused;
    ZYNAudio* audio = ZYNAudio::inst.get();
    engine::AudioSource* music = audio ? audio->music.get() : nullptr;
    if (paused) {
        scaleBeforePause_ = runtime().timeScale();
        runtime().setTimeScale(0.0f);
        // Only playing music is paused, and only paused music resumes, so a track that was stopped
        // stays stopped.
        if (music && music->isPlaying()) music->pause();
    } else {
        runtime().setTimeScale(scaleBeforePause_);
        if (music && music->isPaused()) music->unPause();
    }
}

void Game::clearBlood() {
    if (engine::ParticleSystem* blood = bloodParticle.get()) blood->clear();
}

void Game::playBloodParticle(engine::Vector3 pos) {
    engine::ParticleSystem* blood = bloodParticle.get();
    if (!blood) return;
    blood->transform()->setPosition(pos);
    blood->play();
}

void Game::resumeAfterAd(GameState closeAdState) {
    switch (closeAdState) {
    case GS_INGAME:
        g_state = GS_INGAME;
        break;
    case GS_MATCH_INIT:
        // Only the state is set here; ZYNUpdate() resets the match once a frame has ended in it.
        g_state = GS_MATCH_INIT;
        if (UI* ui = UI::inst.get()) ui->changeScreen("CaptionPanel");
        break;
    default:
        break;
    }
}

} // namespace MOKADO
