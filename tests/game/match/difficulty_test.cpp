// The difficulty levels: how each scales the opponent of a match, Normal leaving the catalogue as it is.
#include "boxing_scene.h"

#include "game/match/player_settings.h"
#include "game/opponent/difficulty.h"
#include "game/opponent/stick_ai.h"

#include <gtest/gtest.h>

namespace {

using match_test::BoxingScene;
using MOKADO::Difficulty;

// Each level is measured on a real fight: a boxing scene is built for it, the fight is started,
// and the opponent's numbers are copied out before the scene is destroyed. The copies are then
// compared with one another and with the catalogue's own record. The other tests need no fight:
// one works on the settings' static state, which it must put back itself, and one calls the
// scaling functions directly with extreme factors.
struct Opponent {
    int hp;
    float tick;
    MOKADO::Damp damp;
};

Opponent opponentAt(std::optional<Difficulty> level) {
    BoxingScene s(0, level);
    s.fight();
    const MOKADO::StickAI* ai = s.bot()->getComponent<MOKADO::StickAI>();
    return {s.bot()->hp, ai->tick.max, s.bot()->damp};
}

/// The catalogue's first record, as a run reads it.
MOKADO::EnemyModel firstOpponent() {
    // The scene is not used by name, but it has to be alive while the dictionary is read. The
    // record is returned by value and so outlives it.
    BoxingScene s;
    return *MOKADO::EnemyData::dictionary().find(MOKADO::EnemyData::keys().front());
}

TEST(Difficulty, EasyAndHardScaleTheOpponentAndNormalIsTheCatalogue) {
    const Opponent unset = opponentAt(std::nullopt);
    const Opponent normal = opponentAt(Difficulty::Normal);
    const MOKADO::EnemyModel first = firstOpponent();
    EXPECT_EQ(normal.hp, first.hp);
    EXPECT_EQ(normal.tick, first.tick);
    EXPECT_EQ(unset.hp, normal.hp);
    EXPECT_EQ(unset.damp, normal.damp);

    const Opponent easy = opponentAt(Difficulty::Easy);
    EXPECT_GT(easy.tick, normal.tick) << "an easy opponent thinks more slowly";
    EXPECT_LT(easy.damp.punch, normal.damp.punch);
    EXPECT_EQ(easy.hp, normal.hp) << "only Hard changes the opponent's health";

    const Opponent hard = opponentAt(Difficulty::Hard);
    EXPECT_LT(hard.tick, normal.tick);
    EXPECT_GT(hard.damp.kick, normal.damp.kick);
    EXPECT_GT(hard.hp, normal.hp);
    EXPECT_EQ(hard.hp, MOKADO::scaledHp(first.hp, MOKADO::difficultyScale(Difficulty::Hard)));
}

TEST(Difficulty, TheSavedLevelRulesUnlessTheCommandLineNamesOne) {
    MOKADO::PlayerSettings::live = std::make_unique<MOKADO::PlayerSettings>();
    MOKADO::PlayerSettings::live->difficulty = Difficulty::Hard;
    EXPECT_EQ(MOKADO::PlayerSettings::effectiveDifficulty(), Difficulty::Hard);
    MOKADO::PlayerSettings::runDifficulty = Difficulty::Easy;
    EXPECT_EQ(MOKADO::PlayerSettings::effectiveDifficulty(), Difficulty::Easy);
    // Both sources are cleared in turn, so the last check sees neither and falls back to Normal;
    // it also leaves no level behind for later tests.
    MOKADO::PlayerSettings::runDifficulty.reset();
    MOKADO::PlayerSettings::live.reset();
    EXPECT_EQ(MOKADO::PlayerSettings::effectiveDifficulty(), Difficulty::Normal);
}

TEST(Difficulty, ScaledStrikesKeepZeroAtZeroAndNeverFallToNothing) {
    const MOKADO::DifficultyScale tiny{1.0f, 0.01f, 0.01f};
    // By 0.01, 1 becomes 0.01 and 2 becomes 0.02, both lifted to 1, while 300 becomes 3 and 0
    // stays 0.
    EXPECT_EQ(MOKADO::scaledDamp({0, 1, 2, 300}, tiny), (MOKADO::Damp{0, 1, 1, 3}));
    EXPECT_EQ(MOKADO::scaledHp(60, tiny), 1);
    const MOKADO::DifficultyScale huge{1.0f, 1e12f, 1e12f};
    // 60 times 1e12 is far beyond an int, so the result stops at the largest int.
    EXPECT_EQ(MOKADO::scaledHp(60, huge), 2147483647);
    EXPECT_EQ(MOKADO::scaledDamp({5, 0, 0, 0}, huge).head, 2147483647);
}

} // namespace
