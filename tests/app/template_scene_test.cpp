// The template game's scene: two screens switched by their buttons, music on the game screen.
#include "ads/zyn_ads.h"
#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/input/input_system.h"
#include "engine/platform/application.h"
#include "engine/ui/ui_lookup.h"
#include "framework/core/zyn_game.h"
#include "framework/core/zyn_log.h"
#include "runner/game_setup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr float Frame = 1.0f / 60.0f;

class TemplateScene : public ::testing::Test {
protected:
    TemplateScene() {
        // Set before the game is set up and the scene loaded, so that lines logged during those
        // steps are caught too.
        rt.setLogSink([this](engine::LogLevel, std::string_view line) { log.emplace_back(line); });
        runner::setUpGame(rt, MOKADO_TEST_ASSETS);
        rt.loadScene("template");
        // A few frames let the scene's objects start and update before a test looks at them; the
        // driver test relies on at least two updates having happened here.
        run(3);
    }
    ~TemplateScene() override {
        // The driver turns these on for the whole program; other tests expect them off.
        ZYNLog::disable();
        ZYNAds::isTest = false;
        ZYNGame::isSceenLoaded = false;
    }

    void run(int frames) {
        for (int i = 0; i < frames; ++i)
            rt.frame(Frame);
    }
    // Clicks the middle of the named object. A failed ASSERT leaves only this function, so the
    // calling test goes on and its own checks run without the click.
    void press(const std::string& name) {
        const std::optional<engine::Vector2> at = engine::uiObjectCentre(rt, name);
        ASSERT_TRUE(at) << name;
        auto& input = rt.system<engine::InputSystem>();
        // Down and up share one pointer id and one position, so they form a single click without a
        // drag.
        input.pointerDown(7, *at);
        input.pointerUp(7, *at);
        // The events are only queued up to here as far as the tests are concerned; the frames give
        // the scene time to react before the caller checks it.
        run(2);
    }
    /// Screens are found under the canvas, which stays active (a lookup from the root sees only
    /// active objects).
    bool active(const char* screen) {
        const engine::Transform* t = rt.find("Canvas")->transform()->find(screen);
        EXPECT_NE(t, nullptr) << screen;
        // EXPECT_NE does not stop the test, so a missing screen must be caught here before it is
        // dereferenced. The state in the hierarchy counts, so an inactive parent makes the screen
        // inactive as well.
        return t && t->gameObject()->activeInHierarchy();
    }
    // Counts the starts of the music since the runtime was made, not whether it is playing now. A
    // count that stays the same therefore means that nothing started it again.
    long musicPlays() {
        const auto& record = rt.system<engine::AudioSystem>().record();
        return std::count_if(record.begin(), record.end(), [](const engine::AudioEvent& e) {
            return e.kind == engine::AudioEventKind::Play && e.source == "Music";
        });
    }

    engine::Runtime rt;
    std::vector<std::string> log;
};

TEST_F(TemplateScene, OpensOnTheMainMenuInSilence) {
    EXPECT_TRUE(active("MainMenuPanel"));
    EXPECT_FALSE(active("InGamePanel"));
    EXPECT_FALSE(active("TemplatePanel"));
    EXPECT_EQ(musicPlays(), 0);
}

TEST_F(TemplateScene, PlayShowsTheGameScreenWithMusicAndMenuComesBack) {
    press("PlayButton");
    EXPECT_TRUE(active("InGamePanel"));
    EXPECT_FALSE(active("MainMenuPanel"));
    EXPECT_EQ(musicPlays(), 1);

    press("MenuButton");
    EXPECT_TRUE(active("MainMenuPanel"));
    EXPECT_FALSE(active("InGamePanel"));

    // The count covers both visits to the game screen, so 1 here means that the second press added
    // no start.
    press("PlayButton"); // the track goes on where it is rather than starting again
    EXPECT_EQ(musicPlays(), 1);
}

TEST_F(TemplateScene, DriverLogsItsHooksWithTheLogAndAdTestModeOn) {
    EXPECT_TRUE(ZYNLog::enableFlg);
    EXPECT_TRUE(ZYNAds::isTest);
    // The start hook must run exactly once, however many frames have passed.
    EXPECT_EQ(std::count(log.begin(), log.end(), "ZYNStart"), 1);
    const long updates = std::count(log.begin(), log.end(), "ZYNUpdate");
    EXPECT_GE(updates, 2);
    run(10);
    // One line per frame exactly: a second driver or a skipped frame would break the sum.
    EXPECT_EQ(std::count(log.begin(), log.end(), "ZYNUpdate"), updates + 10);
    // How many fixed steps fall into a frame depends on the step length, so only their presence is
    // checked.
    EXPECT_GT(std::count(log.begin(), log.end(), "ZYNFixUpdate"), 0);
}

TEST_F(TemplateScene, StoreButtonsOpenTheStoreLinks) {
    press("RateButton");
    press("MoreButton");
    const std::vector<std::string>& urls = rt.system<engine::ApplicationSystem>().openedUrls();
    // Stops the test when a link is missing, since the lines below index both entries. The order
    // is that of the presses.
    ASSERT_EQ(urls.size(), 2u);
    // Only the start of the link is compared; the id that follows it is left open.
    EXPECT_EQ(urls[0].rfind("market://details?id=", 0), 0u) << urls[0];
    EXPECT_EQ(urls[1].rfind("market://developer?id=", 0), 0u) << urls[1];
}

} // namespace
