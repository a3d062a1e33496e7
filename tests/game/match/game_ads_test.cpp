// The game's driver as the match the ad controller resumes: its debug switch and what a close moves on to.
#include "ads/ads.h"
#include "common/file_bytes.h"
#include "common/runtime_fixture.h"
#include "engine/ads/ad_network.h"
#include "engine/assets/load_error.h"
#include "engine/assets/object_builder.h"
#include "engine/assets/source_map.h"
#include "engine/core/game_object.h"
#include "game/components.h"
#include "game/match/game.h"
#include "game/match/game_run.h"
#include "game/match/game_state.h"
#include "game/match/ui.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <string>

namespace {

using MOKADO::Ads;
using MOKADO::GameState;

// The ad controller is tested with a real game driver and UI but no boxing scene, so a test
// decides the match's state and screen itself. The fixture configures the ad network, builds the
// driver, the screens and the controller, then waits until the ads have loaded. A test then sets a
// state, shows the interstitial, closes it and reads where the close took the match. Each showing
// uses up the loaded ad, so another load delay must pass before the next.
constexpr const char* OverId = "ca-app-pub-1111222233334444/0000000003";
constexpr float LoadDelay = 0.5f;

class GameAdsTest : public test_support::RuntimeTest {
protected:
    // A member here, so it is built after the base fixture and before the constructor's body, and
    // is in place before any component is added. The fresh folder keeps saved data of other tests
    // out.
    MOKADO::GameRun run_{{test_files::freshTestFolder("game_ads_"), {}, {}}};

    GameAdsTest() {
        // The match step stays out of these tests (a fresh run has no scene loaded): they set the state
        // by hand and read what a close did.
        engine::AdSettings settings;
        settings.appId = "ca-app-pub-1111222233334444~5555666677";
        settings.bannerUnitId = "ca-app-pub-1111222233334444/0000000001";
        settings.pickWeaponInterstitialUnitId = "ca-app-pub-1111222233334444/0000000002";
        settings.overInterstitialUnitId = OverId;
        settings.loadDelay = LoadDelay;
        // Done before the controller exists, so its ads load with these units and this delay.
        runtime.system<engine::AdNetwork>().configure(settings);

        game = runtime.createGameObject("Game")->addComponent<MOKADO::Game>();
        engine::GameObject* canvas = runtime.createGameObject("UI");
        // The order counts: the first is the screen at the start, and a later test removes
        // CaptionPanel by its position, 1.
        for (const char* name : {"MainMenuPanel", "CaptionPanel", "PausePanel", "WinMatchPanel"})
            screens.push_back(runtime.createGameObject(name, canvas->transform()));
        ui = canvas->addComponent<MOKADO::UI>();
        for (engine::GameObject* s : screens)
            ui->screenLst.emplace_back(s);
        ui->curScreen = screens.front();
        ads = runtime.createGameObject("Ads")->addComponent<Ads>();
        // One frame lets the new components start; the wait that follows, 0.5 s or 30 frames, lets
        // their ads load.
        runtime.frame(Frame60);
        runFor(LoadDelay);
    }

    // Rounded to the nearest frame, since a float product just under a whole number would lose a
    // frame if it were cut off.
    void runFor(float seconds) { runFrames(static_cast<int>(std::lround(seconds * 60.0f))); }
    std::string screen() const { return ui->curScreen ? ui->curScreen->name() : "(none)"; }
    /// Shows the over interstitial as the screens do, then the player closes it.
    void showAndClose(GameState closeAdState) {
        // A failed assertion leaves only this helper and the calling test runs on, so the
        // expectations after the call fail as well.
        ASSERT_TRUE(ads->IsLoadInterstitial(Ads::ADS_INTERSTITIAL_OVER));
        // Set before showing, as the close reads it to know where the match goes.
        ads->closeAdState = closeAdState;
        ads->ShowInterstitial(Ads::ADS_INTERSTITIAL_OVER);
        runtime.frame(Frame60);
        runtime.system<engine::AdNetwork>().closeInterstitial();
        // The close is followed by a frame, so its effect on the match is there when the caller
        // looks.
        runtime.frame(Frame60);
    }

    MOKADO::Game* game = nullptr;
    MOKADO::UI* ui = nullptr;
    Ads* ads = nullptr;
    std::vector<engine::GameObject*> screens;
};

TEST_F(GameAdsTest, ClosingMovesTheMatchOnToTheStateTheScreenAskedFor) {
    // The screen changes only in the first case, where GS_MATCH_INIT brings up the caption. Going
    // back to the fight changes the state and leaves PausePanel current.
    const struct {
        const char* caller;
        GameState state;
        const char* screen;
        GameState closeAdState;
        GameState stateAfter;
        const char* screenAfter;
    } cases[] = {
        {"next or replay", MOKADO::GS_WIN_MATCH, "WinMatchPanel", MOKADO::GS_MATCH_INIT,
         MOKADO::GS_MATCH_INIT, "CaptionPanel"},
        {"pause", MOKADO::GS_PAUSE, "PausePanel", MOKADO::GS_PAUSE, MOKADO::GS_PAUSE, "PausePanel"},
        {"home", MOKADO::GS_MAIN_MENU, "MainMenuPanel", MOKADO::GS_MAIN_MENU, MOKADO::GS_MAIN_MENU,
         "MainMenuPanel"},
        {"back to the fight", MOKADO::GS_PAUSE, "PausePanel", MOKADO::GS_INGAME, MOKADO::GS_INGAME,
         "PausePanel"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caller);
        game->g_state = c.state;
        ui->changeScreen(c.screen);
        showAndClose(c.closeAdState);
        // Compared by name, so a failure prints the states as words instead of numbers.
        EXPECT_EQ(gameStateName(game->g_state), gameStateName(c.stateAfter));
        EXPECT_EQ(screen(), c.screenAfter);
        runFor(LoadDelay); // the replacement loads for the next case
    }
}

TEST_F(GameAdsTest, DebugSwitchOfTheDriverKeepsEveryInterstitialFromBeingReady) {
    // The ad is loaded beforehand, so the refusal below comes from the switch and not from a
    // missing ad. With the switch off it is ready again at once, no reload needed.
    ASSERT_TRUE(ads->overInterstitialAd->isLoaded());
    game->_debug = true;
    EXPECT_FALSE(ads->IsLoadInterstitial(Ads::ADS_INTERSTITIAL_OVER));
    game->_debug = false;
    EXPECT_TRUE(ads->IsLoadInterstitial(Ads::ADS_INTERSTITIAL_OVER));
}

TEST_F(GameAdsTest, WithoutTheCaptionScreenTheStateStillMovesAndTheFaultIsLogged) {
    // Takes CaptionPanel out of the UI's list, where screens are looked up; its object stays in
    // the scene.
    ui->screenLst.erase(ui->screenLst.begin() + 1);
    game->g_state = MOKADO::GS_LOOSE_MATCH;
    showAndClose(MOKADO::GS_MATCH_INIT);
    EXPECT_EQ(game->g_state, MOKADO::GS_MATCH_INIT);
    // The screen that was current stays, since the one asked for was not found.
    EXPECT_EQ(screen(), "MainMenuPanel");
    bool logged = false;
    for (const std::string& line : engineLog)
        logged = logged || line.find("No Screen name:CaptionPanel") != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST(GameAdsScene, TheControllerIsBuiltFromTheSceneWithItsStartingState) {
    test_support::RuntimeHarness h;
    // The JSON names the component by its type, which the builder can resolve only once the game's
    // components are registered.
    MOKADO::registerComponents(h.runtime.registry());
    const auto build = [&](const char* state) {
        const nlohmann::json objects = nlohmann::json::parse(
            std::string(R"([{"name": "Ads", "components": [{"type": "MOKADO.Ads", "closeAdState": ")") +
            state + R"("}]}])");
        return engine::buildSceneObjects(h.runtime, objects, "/objects", engine::SourceMap("ads.json", ""));
    };
    // A state name that does not exist is refused while loading, not replaced by a default. The
    // good build after it uses the same runtime.
    EXPECT_THROW(build("GS_NOWHERE"), engine::LoadError);
    build("GS_MAIN_MENU");
    ASSERT_TRUE(Ads::inst);
    EXPECT_EQ(Ads::inst->closeAdState, MOKADO::GS_MAIN_MENU);
}

} // namespace
