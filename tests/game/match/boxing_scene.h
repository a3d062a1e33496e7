// The shipped boxing scene for tests: it opens on the main menu, and presses go through the UI as a
// finger's would.
#pragma once

#include "../game_world.h"

#include "ads/ads.h"
#include "engine/ads/ad_network.h"
#include "engine/assets/json_file.h"
#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/input/input_system.h"
#include "engine/ui/ui_lookup.h"
#include "framework/core/zyn_profile.h"
#include "game/fighter/hero.h"
#include "game/match/game.h"
#include "game/match/ko_moment.h"
#include "game/match/profile.h"
#include "game/match/ui.h"
#include "game/menus/main_menu_pnl.h"
#include "game/opponent/enemy_catalogue.h"
#include "game/opponent/enemy_data.h"
#include "game/opponent/enemy_item.h"
#include "game/opponent/enemy_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace match_test {

constexpr float Frame = 1.0f / 60.0f;

struct BoxingScene : game_test::GameWorld {
    /// `botIndex`: what the profile file holds before the game starts (0 is a new player's);
    /// `difficulty`: the level the run is told to play at, as by the command line.
    explicit BoxingScene(int botIndex = 0, std::optional<MOKADO::Difficulty> difficulty = {})
        : GameWorld("boxing_", {{}, difficulty, {}}) {
        if (botIndex != 0) {
            MOKADO::Profile stored;
            stored.botIndex = botIndex;
            EXPECT_EQ(ZYNProfile::persistChecked(stored), "");
        }
        setUpGame();
        // Every request fills, quickly, so that a test that wants an interstitial gets one.
        engine::AdNetwork& network = rt.system<engine::AdNetwork>();
        engine::AdSettings settings = network.settings();
        settings.fillRate = 1.0f;
        settings.loadDelay = 0.1f;
        network.configure(settings);
        rt.loadScene("boxing");
        frames(2);
        game = MOKADO::Game::inst.get();
        ui = MOKADO::UI::inst.get();
        ads = MOKADO::Ads::inst.get();
        menu = ui->MainMenuPnl.get();
        game->_debug = true; // no interstitial unless a test asks for one
    }
    BoxingScene(const BoxingScene&) = delete;
    BoxingScene& operator=(const BoxingScene&) = delete;

    /// A tap on the shown object of that name, and the frame that handles it.
    void press(const std::string& name) {
        const std::optional<engine::Vector2> at = engine::uiObjectCentre(rt, name);
        ASSERT_TRUE(at) << name << " is not on screen (" << screen() << ")";
        auto& input = rt.system<engine::InputSystem>();
        input.newFrame();
        input.pointerDown(7, *at);
        input.pointerUp(7, *at);
        rt.frame(Frame);
    }
    std::string screen() const { return ui->curScreen ? ui->curScreen->name() : "(none)"; }
    MOKADO::GameState state() const { return game->g_state; }
    MOKADO::Hero* player() const { return game->player.get(); }
    MOKADO::Hero* bot() const { return game->bot.get(); }
    /// An object under the canvas, shown or not.
    engine::GameObject* uiObject(const std::string& path) const {
        engine::Transform* t = ui->transform()->find(path);
        return t ? t->gameObject() : nullptr;
    }
    template <class T>
    T* uiComponent(const std::string& path) const {
        engine::GameObject* go = uiObject(path);
        return go ? go->getComponent<T>() : nullptr;
    }

    /// From the menu to the round intro: the press, then a frame each for the match reset and the
    /// round set-up.
    void play() {
        press("PlayButton");
        frames(2);
    }
    /// Until the intro's animation has started the fight.
    void fight() {
        play();
        for (int i = 0; i < 240 && state() != MOKADO::GS_INGAME; ++i)
            frames(1);
        ASSERT_EQ(state(), MOKADO::GS_INGAME);
    }
    /// The strike that ends the round (as if in the last frame's physics), the frame that judges it,
    /// and the knock-out's moment played on to the result screen, its replay skipped at once.
    void knockOut(MOKADO::Hero* victim) {
        ASSERT_NE(victim, nullptr);
        victim->attacked(10000.0f);
        frames(2);
        throughMoment();
    }
    void throughMoment() {
        MOKADO::KoMoment* moment = MOKADO::KoMoment::inst.get();
        for (int i = 0; i < 3000 && moment && moment->phase() != MOKADO::KoMoment::Phase::Watching; ++i) {
            if (moment->phase() == MOKADO::KoMoment::Phase::Replay) moment->skip();
            frames(1);
        }
    }
    /// With `ready`, waits for the over interstitial to load; without, none counts as ready.
    void overAdReady(bool ready) {
        game->_debug = !ready;
        if (!ready) return;
        for (int i = 0; i < 60 && !interstitialLoaded(MOKADO::Ads::ADS_INTERSTITIAL_OVER); ++i)
            frames(1);
        ASSERT_TRUE(interstitialLoaded(MOKADO::Ads::ADS_INTERSTITIAL_OVER));
    }
    bool interstitialLoaded(const std::string& unit) const {
        const engine::InterstitialAd* ad = ads->GetInterstitialAdByAdId(unit);
        return ad && ad->isLoaded();
    }
    bool adOpen() { return rt.system<engine::AdNetwork>().openInterstitial() != nullptr; }
    void closeAd() { rt.system<engine::AdNetwork>().closeInterstitial(); }

    /// The profile as the file holds it now.
    MOKADO::Profile saved() const {
        const std::unique_ptr<ZYNProfile> loaded = ZYNProfile::load(MOKADO::Profile::storedKinds());
        const auto* read = dynamic_cast<const MOKADO::Profile*>(loaded.get());
        EXPECT_NE(read, nullptr) << "no profile file";
        return read ? *read : MOKADO::Profile{};
    }
    static int opponents() { return static_cast<int>(MOKADO::EnemyData::keys().size()); }
    /// The catalogue's last index, also before any scene of the test is made.
    static int lastOpponent() {
        const std::string file = std::string(MOKADO_TEST_ASSETS) + "/texts/enemy_data.json";
        return static_cast<int>(MOKADO::readEnemyCatalogue(engine::readTextFile(file, file), file).size()) -
               1;
    }
    static std::string opponentName(int index) {
        const std::string id = MOKADO::EnemyData::keys().at(static_cast<std::size_t>(index));
        return MOKADO::EnemyData::dictionary().find(id)->name;
    }
    long plays(const std::string& clip) {
        const auto& record = rt.system<engine::AudioSystem>().record();
        return std::count_if(record.begin(), record.end(), [&](const engine::AudioEvent& e) {
            return e.kind == engine::AudioEventKind::Play && e.clip == clip;
        });
    }
    engine::Vector3 cameraPosition() const { return rt.find("Main Camera")->transform()->position(); }

    MOKADO::Game* game = nullptr;
    MOKADO::UI* ui = nullptr;
    MOKADO::Ads* ads = nullptr;
    MOKADO::MainMenuPnl* menu = nullptr;
    std::vector<engine::Handle<MOKADO::Hero>> earlier; // fighters a test keeps an eye on
};

} // namespace match_test
