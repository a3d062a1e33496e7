// The main menu's lasting choices and its notice of an opponent a win has just unlocked.
#include "boxing_scene.h"

#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/match/player_settings.h"
#include "game/menus/enemy_scroll_rect.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

using match_test::BoxingScene;
using MOKADO::Difficulty;
using MOKADO::PlayerSettings;

// Presses the main menu's choice buttons and plays matches in a BoxingScene, then checks both what
// the menu shows and what was saved. savedSettings reads the settings file anew at each call, so a
// choice kept only in memory would not pass. A file that does not parse is reported as a failure,
// and the defaults are returned so that the test can go on. Widgets are looked up once and held
// while matches come and go.
MOKADO::PlayerSettings savedSettings() {
    std::ifstream in(PlayerSettings::path(), std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const MOKADO::SettingsRead read = MOKADO::parseSettings(text);
    EXPECT_TRUE(read.settings) << read.error;
    return read.settings.value_or(PlayerSettings{});
}

TEST(MenuChoices, TheLevelAndRumbleSwitchAreSavedAsTheyAreChosen) {
    BoxingScene s;
    const auto* label = s.uiComponent<engine::Text>("MainMenuPanel/Choices/DifficultyButton/Label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "NORMAL");
    const struct {
        const char* shown;
        Difficulty saved;
    } steps[] = {{"HARD", Difficulty::Hard}, {"EASY", Difficulty::Easy}, {"NORMAL", Difficulty::Normal}};
    // The level starts at NORMAL and each press moves it on, so three presses come back round to
    // NORMAL.
    for (const auto& step : steps) {
        s.press("DifficultyButton");
        EXPECT_EQ(label->text(), step.shown);
        EXPECT_EQ(savedSettings().difficulty, step.saved);
    }
    s.press("RumbleButton");
    EXPECT_FALSE(s.uiComponent<engine::Toggle>("MainMenuPanel/Choices/RumbleButton")->isOn());
    EXPECT_FALSE(savedSettings().rumbleOn);

    // A fourth press goes from NORMAL to HARD again, and the opponent's base of 50 hp must be
    // scaled by that level.
    s.press("DifficultyButton");
    s.fight();
    EXPECT_EQ(s.bot()->hp, MOKADO::scaledHp(50, MOKADO::difficultyScale(Difficulty::Hard)))
        << "the match is fought at the level chosen";
}

TEST(MenuChoices, AWinThatUnlocksAnOpponentIsAnnouncedAndTheCarouselRestsOnItsCard) {
    BoxingScene s;
    engine::GameObject* notice = s.uiObject("MainMenuPanel/Choices/NewOpponent");
    ASSERT_NE(notice, nullptr);
    EXPECT_FALSE(notice->activeInHierarchy());

    s.fight();
    s.knockOut(s.bot());
    ASSERT_EQ(s.screen(), "WinMatchPanel");
    s.press("HomeButton");
    s.frames(2);
    ASSERT_EQ(s.screen(), "MainMenuPanel");
    EXPECT_TRUE(notice->activeInHierarchy());
    // The notice shows the opponent's key, not its index: index 1 is the second key.
    const std::string second = MOKADO::EnemyData::keys().at(1);
    EXPECT_EQ(notice->getComponent<engine::Text>()->text(),
              "New opponent: No." + second + " " + BoxingScene::opponentName(1));
    EXPECT_EQ(s.menu->enemyScrollRect->selectedIndex, 1);
    EXPECT_EQ(s.game->selectedEnemy->enemyId, second);

    // A loss unlocks nothing: the next showing has no notice.
    s.fight();
    s.knockOut(s.player());
    s.press("HomeButton");
    s.frames(2);
    EXPECT_FALSE(notice->activeInHierarchy());
}

} // namespace
