// The arena shown at start from the profile's stageIdx, the picker's switches, and the camera colour.
#include "arena_fixture.h"

#include <algorithm>
#include <climits>

namespace arena_test {
namespace {

// One row of the table below: the index the scene is started with and the arena that must then be
// on show. The two differ where the index is out of range, as in {4, 0}, since the list ends at 3.
struct StoredArena {
    int stageIdx;
    int expected;
};

class WorldFromProfile : public ::testing::TestWithParam<StoredArena> {};

TEST_P(WorldFromProfile, ShowsOnlyTheStoredArenaAndItsBackground) {
    ArenaScene scene(GetParam().stageIdx);
    ASSERT_NE(scene.world, nullptr);
    ASSERT_GE(scene.world->stages.size(), 4u);
    // The whole list of switches is compared, so an arena wrongly left on fails as surely as a
    // missing one. For the row {2, 2} and four arenas it is false, false, true, false.
    std::vector<bool> expected(scene.world->stages.size(), false);
    expected[static_cast<std::size_t>(GetParam().expected)] = true;
    EXPECT_EQ(scene.shown(), expected);
    EXPECT_EQ(scene.world->shownStage(), GetParam().expected);
    EXPECT_TRUE(sameColor(scene.background(), scene.camColorOf(GetParam().expected)));
}

// A number the list does not hold (a damaged or newer profile) falls back to the first arena.
INSTANTIATE_TEST_SUITE_P(Arenas, WorldFromProfile,
                         ::testing::Values(StoredArena{0, 0}, StoredArena{2, 2}, StoredArena{3, 3},
                                           StoredArena{4, 0}, StoredArena{-1, 0}, StoredArena{INT_MAX, 0},
                                           StoredArena{INT_MIN, 0}));

TEST(World, ArenasLookDifferent) {
    ArenaScene scene;
    // Starting b at a + 1 takes each pair once and never an arena with itself: four arenas give
    // six comparisons.
    for (std::size_t a = 0; a < scene.world->stages.size(); ++a)
        for (std::size_t b = a + 1; b < scene.world->stages.size(); ++b)
            EXPECT_FALSE(
                sameColor(scene.camColorOf(static_cast<int>(a)), scene.camColorOf(static_cast<int>(b))))
                << "arenas " << a << " and " << b;
}

TEST(World, ChoosingTheFirstArenaAgainHidesTheOtherAndRecolours) {
    ArenaScene scene(0);
    scene.world->chooseStage(2);
    scene.frames(1);
    EXPECT_TRUE(sameColor(scene.background(), scene.camColorOf(2)));
    scene.world->chooseStage(0);
    // The literal has four entries, so this also fails if the number of arenas changes.
    EXPECT_EQ(scene.shown(), (std::vector<bool>{true, false, false, false}));
    EXPECT_TRUE(sameColor(scene.background(), scene.camColorOf(0)));
    // Shown already, it still gives the camera its colour.
    scene.rt.find("Main Camera")->getComponent<engine::Camera>()->backgroundColor = engine::Color::white();
    scene.world->chooseStage(0);
    EXPECT_TRUE(sameColor(scene.background(), scene.camColorOf(0)));
}

TEST(World, RandomStageShowsExactlyOneArena) {
    ArenaScene scene(1);
    std::vector<int> seen(scene.world->stages.size(), 0);
    for (int i = 0; i < 40; ++i) {
        scene.world->randomStage();
        const std::vector<bool> shown = scene.shown();
        // These two checks stop the test at once, because the index is used below to pick a colour
        // and a counter.
        ASSERT_EQ(std::count(shown.begin(), shown.end(), true), 1);
        const int idx = scene.world->shownStage();
        ASSERT_TRUE(shown[static_cast<std::size_t>(idx)]);
        EXPECT_TRUE(sameColor(scene.background(), scene.camColorOf(idx)));
        ++seen[static_cast<std::size_t>(idx)];
    }
    // Forty draws make a miss by chance unlikely: were four arenas equally likely, one given arena
    // would stay unseen with odds of 0.75^40, about 1 in 100,000.
    for (int count : seen)
        EXPECT_GT(count, 0);
}

TEST(World, ReloadedSceneKeepsTheFirstWorld) {
    ArenaScene scene(3);
    MOKADO::World* first = scene.world;
    scene.rt.loadScene("versus");
    scene.frames(2);
    EXPECT_EQ(MOKADO::World::inst.get(), first);
    EXPECT_EQ(first->shownStage(), 3);
    // The new scene's camera takes the colour of the arena still shown.
    EXPECT_TRUE(sameColor(scene.background(), scene.camColorOf(3)));
    // A World already marked destroyed may still be listed among the scene's objects, so only live
    // ones count.
    int worlds = 0;
    for (engine::GameObject* go : scene.rt.sceneObjects())
        if (go->name() == "World" && !go->isDestroyed()) ++worlds;
    EXPECT_EQ(worlds, 1);
}

} // namespace
} // namespace arena_test
