// A run owns what it reads: the next run in the same process starts from its own folder and catalogue.
#include "common/file_bytes.h"

#include "framework/core/zyn_game.h"
#include "game/match/game_run.h"
#include "game/match/player_settings.h"
#include "game/match/profile.h"
#include "game/opponent/enemy_data.h"

#include <gtest/gtest.h>

namespace {

using namespace MOKADO;

// Two runs follow each other in one process, and the second must find none of the first one's
// profile, settings, scene flag, catalogue or difficulty. The first run fills each of these on
// purpose inside its own block, so it is destroyed before the second begins.
TEST(GameRun, TheNextRunReadsNothingTheLastOneLoaded) {
    const std::string mine = R"([{"id": "solo", "name": "Solo", "hp": 50, "tick": 1.0,
        "action": {"idlePercent": 10, "kickPercent": 20, "kneePercent": 30, "movePercent": 40, "punchPercent": 50},
        "damp": {"head": 3, "kick": 7, "knee": 10, "punch": 5},
        "defense": {"count": 0, "max": 4, "min": 2, "percent": 30, "rand": 0, "type": "run"},
        "tank": {"count": 0, "max": 6, "min": 3, "percent": 70, "rand": 0, "type": "press"},
        "avatarIdx": 0, "weaponIdx": 0, "materialIdx": 0, "colorIdx": 0}])";
    {
        const GameRun first({test_files::freshTestFolder("run_first_"), Difficulty::Hard,
                             RunSetup::Catalogue{mine, "mine.json"}});
        // Saved to disk as well as held in memory, so a second run reading the first one's folder
        // would show up as 3.
        Profile::getProfile().botIndex = 3;
        Profile::getProfile().save();
        PlayerSettings::load();
        ZYNGame::isSceenLoaded = true;
        EXPECT_EQ(EnemyData::keys(), std::vector<std::string>{"solo"});
        EXPECT_EQ(PlayerSettings::effectiveDifficulty(), Difficulty::Hard);
    }
    const GameRun second({test_files::freshTestFolder("run_second_"), {}, {}});
    // Checked before getProfile() is called below, because that call loads a profile and the
    // pointer would no longer be null.
    EXPECT_EQ(Profile::profile, nullptr);
    EXPECT_EQ(PlayerSettings::live, nullptr);
    EXPECT_FALSE(ZYNGame::isSceenLoaded);
    EXPECT_EQ(PlayerSettings::effectiveDifficulty(), Difficulty::Normal);
    EXPECT_NE(EnemyData::sourceName(), "mine.json");
    EXPECT_EQ(Profile::getProfile().botIndex, 0) << "a new player in the second run's folder";
}

} // namespace
