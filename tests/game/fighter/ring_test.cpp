// The ring's events: a blow reaches the crowd and a knock-out the match, and only listeners still alive hear
// them.
#include "fighter_fixture.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/fighter/ring.h"

#include <gtest/gtest.h>

namespace {

using namespace MOKADO;
using fighter_test::BareFighters;

// GoogleTest builds a new fixture for each test, so listeners and match state left by one test do
// not carry into the next.
class RingTest : public ::testing::Test, public BareFighters {};

TEST_F(RingTest, HitsAndKnockOutsReachTheListenersInOrderUntilTheirOwnerIsGone) {
    Ring& ring = rt.system<Ring>();
    std::vector<std::string> heard;
    // The transform given with a listener ties the listener to that object's life, so each
    // listener gets an object that can be destroyed separately.
    engine::GameObject* crowd = rt.createGameObject("crowd");
    engine::GameObject* late = rt.createGameObject("late");
    ring.onHit(*crowd->transform(),
               [&](const Hero& h) { heard.push_back("crowd:" + h.gameObject()->name()); });
    ring.onHit(*late->transform(), [&](const Hero&) { heard.push_back("late"); });
    ring.onKnockedOut(*crowd->transform(),
                      [&](bool anyState) { heard.push_back(anyState ? "down:any" : "down"); });

    Hero* hero = make("struck");
    hero->hp = 10;
    // 10 - 4 leaves 6 health, so only the hit listeners run, in the order they were added.
    hero->attacked(4.0f);
    EXPECT_EQ(heard, (std::vector<std::string>{"crowd:struck", "late"}));

    heard.clear();
    rt.destroy(late);
    // No frame runs after the destroy, so "late" must already be silent. 6 - 6 reaches zero, and
    // the knock-out is heard before the hit that caused it.
    hero->attacked(6.0f); // the last of its health
    EXPECT_EQ(heard, (std::vector<std::string>{"down", "crowd:struck"}));
}

TEST_F(RingTest, TheMatchHostsTheRingAndEndsTheRoundOnAKnockOutOnlyMidRound) {
    Ring& ring = rt.system<Ring>();
    ASSERT_EQ(ring.host(), game);
    for (const GameState state : {GS_INGAME, GS_MAIN_MENU}) {
        game->g_state = state;
        // A new fighter each pass, as the blow of 10000 knocks the last one out.
        Hero* hero = make();
        hero->attacked(10000.0f);
        EXPECT_EQ(game->g_state, state == GS_INGAME ? GS_ROUND_FINISH : state) << state;
    }
    game->g_state = GS_MAIN_MENU;
    // With true the round ends even from the main menu, where the plain knock-out above left the
    // state alone.
    ring.raiseKnockedOut(true); // the older fighter's
    EXPECT_EQ(game->g_state, GS_ROUND_FINISH);
    rt.destroyImmediate(game->gameObject());
    EXPECT_EQ(ring.host(), nullptr);
    EXPECT_FALSE(ring.roundOn());
}

} // namespace
