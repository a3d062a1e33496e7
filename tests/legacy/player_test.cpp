// The simple fighter's commands, walking step and damage, and its random driver's timers.
#include "player_fixture.h"

#include "engine/core/random.h"
#include "game/controls/ai_control.h"

#include <gtest/gtest.h>

namespace player_test {
namespace {

// Both fighters stand clear of each other, one on the floor and one hung 1.5 up with gravity off,
// so the same UP can be compared in both situations. pMove records the command in either case,
// while the animator's "p_move" follows it only from the ground.
TEST_F(PlayerTest, UpJumpsFromTheGroundButInTheAirOnlyTakesTheCommand) {
    floor();
    MOKADO::Player* grounded = fighter("grounded", {-2, 0});
    MOKADO::Player* flying = fighter("flying", {2, 1.5f}, 0.0f);
    frames(2);
    ASSERT_TRUE(grounded->grounded);
    ASSERT_FALSE(flying->grounded);
    // RIGHT comes first so that "p_move" holds a value other than 0 or UP's 1, which lets a kept
    // value be told from one never written.
    for (MOKADO::Player* p : {grounded, flying})
        p->onMoveEvent(DPad::RIGHT);

    grounded->onMoveEvent(DPad::UP);
    flying->onMoveEvent(DPad::UP);
    EXPECT_EQ(grounded->pMove, DPad::UP);
    EXPECT_EQ(pMoveOf(grounded), 1);
    EXPECT_EQ(flying->pMove, DPad::UP);
    EXPECT_EQ(pMoveOf(flying), static_cast<int>(DPad::RIGHT)) << "in the air \"p_move\" keeps its value";
}

// No frame runs in this test: the checks read what the direct calls leave behind, and the fighters
// built at the same spot never get to collide.
TEST_F(PlayerTest, UnlessReadyOnlyNoneGetsThrough) {
    // Readiness has two halves, the fighter's own state and the match's, so each case spoils one
    // and leaves the other good.
    struct Case {
        const char* why;
        MOKADO::PState state;
        MOKADO::GameState match;
    };
    for (const Case& c :
         {Case{"waiting", MOKADO::P_WAIT, MOKADO::GS_INGAME}, Case{"hurt", MOKADO::P_HURT, MOKADO::GS_INGAME},
          Case{"dead", MOKADO::P_DEAD, MOKADO::GS_INGAME},
          Case{"match paused", MOKADO::P_READY, MOKADO::GS_PAUSE},
          Case{"round over", MOKADO::P_READY, MOKADO::GS_ROUND_FINISH}}) {
        SCOPED_TRACE(c.why);
        // The case before may have left the match paused or finished, and then the commands that
        // set this fighter up would be refused.
        game->g_state = MOKADO::GS_INGAME;
        MOKADO::Player* p = fighter(c.why, {0, 1}, 0.0f);
        p->onMoveEvent(DPad::RIGHT);
        p->onActionEvent(DPad::LEFT);
        // Taken while the fighter is still ready, as the value that the later commands must leave
        // alone.
        const float walking = p->xVelocity;
        p->p_state = c.state;
        game->g_state = c.match;
        ASSERT_FALSE(p->isReady());

        // Directions differ from the ones already held, so a command that slipped through would
        // change a field.
        p->onMoveEvent(DPad::LEFT);
        p->onActionEvent(DPad::UP);
        EXPECT_EQ(p->pMove, DPad::RIGHT);
        EXPECT_EQ(pMoveOf(p), static_cast<int>(DPad::RIGHT));
        EXPECT_EQ(p->xVelocity, walking);
        EXPECT_EQ(p->pAction, DPad::LEFT);
        EXPECT_EQ(pActionOf(p), static_cast<int>(DPad::LEFT));

        // NONE must pass even now, or a key released during a pause or a hit would leave its
        // command held.
        p->onMoveEvent(DPad::NONE);
        p->onActionEvent(DPad::NONE);
        EXPECT_EQ(p->pMove, DPad::NONE);
        EXPECT_EQ(pMoveOf(p), 0);
        EXPECT_EQ(p->pAction, DPad::NONE);
        EXPECT_EQ(pActionOf(p), 0);
        EXPECT_EQ(p->xVelocity, walking) << "NONE leaves the walking speed as it was";
    }
}

// Direction is the facing's sign times the command's: facing -1 with LEFT gives -1 * -1 = +1, and
// in the air half of that, 0.5 * dSpeed.
TEST_F(PlayerTest, WalksForwardAndBackByItsFacingAtHalfSpeedInTheAir) {
    floor();
    struct Case {
        const char* why;
        float face;
        DPad move;
        float height;   // of the feet; gravity is off for fighters in the air
        float expected; // horizontal velocity as a multiple of dSpeed
    };
    // Advanced by 6 before use, so the six fighters stand at -14, -8, -2, 4, 10 and 16, well
    // inside a floor that runs from -30 to 30.
    float x = -20;
    for (const Case& c :
         {Case{"forward facing +x", 1, DPad::RIGHT, 0, 1}, Case{"back facing +x", 1, DPad::LEFT, 0, -1},
          Case{"forward facing -x", -1, DPad::RIGHT, 0, -1}, Case{"back facing -x", -1, DPad::LEFT, 0, 1},
          Case{"forward in the air", 1, DPad::RIGHT, 2, 0.5f},
          Case{"back in the air facing -x", -1, DPad::LEFT, 2, 0.5f}}) {
        SCOPED_TRACE(c.why);
        x += 6; // apart, so that they never touch
        MOKADO::Player* p = fighter(c.why, {x, c.height}, c.height > 0 ? 0.0f : 1.0f);
        p->faceRight = c.face;
        // Lets the ground check settle before the command, since the expected speed depends on
        // being on the floor or off it.
        frames(2);
        p->onMoveEvent(c.move);
        frames(3); // the animator takes the walk, then the next step moves the body
        ASSERT_EQ(p->curAnimationName, "P1_MOVE");
        // The body box has zero friction, so the floor takes nothing off the speed and the
        // tolerance can be this tight.
        EXPECT_NEAR(p->rigidbody2D->velocity().x, c.expected * p->dSpeed, 1e-4f);
    }
}

// The test controller has no transition out of the punch, whose clip lasts 5 seconds, so the walk
// command is taken but the walk clip cannot start.
TEST_F(PlayerTest, WalksOnlyWhileTheWalkOrTheJumpPlays) {
    floor();
    MOKADO::Player* p = fighter("p", {0, 0});
    frames(2);
    p->onActionEvent(DPad::LEFT); // the jab starts and holds the animator
    frames(2);
    p->onMoveEvent(DPad::RIGHT);
    frames(5);
    EXPECT_EQ(p->curAnimationName, "P1_PUNCH");
    EXPECT_NEAR(p->rigidbody2D->velocity().x, 0.0f, 1e-3f);
}

// The fighters stand 3 apart and never really touch; contacts are handed to the glove directly,
// which fixes their number and order.
TEST_F(PlayerTest, AGloveHurtsOncePerWindowAndOnlyInAStrike) {
    MOKADO::Player* a = fighter("a", {0, 1}, 0.0f);
    MOKADO::Player* b = fighter("b", {3, 1}, 0.0f);
    frames(1);
    // Opens the window. The idle contact below does not use it up, as the jab's hit lands later
    // without another onDamp().
    a->onDamp();
    gloveTouches(a, b, "head");
    EXPECT_EQ(b->hp, 100) << "the idle clip does not hurt";

    a->onActionEvent(DPad::LEFT);
    frames(2);
    ASSERT_EQ(a->curAnimationName, "P1_PUNCH");
    // The first counted contact closes the window itself, so the two that follow cost nothing,
    // whichever part they name.
    gloveTouches(a, b, "head");
    EXPECT_EQ(b->hp, 100 - a->DAMP_HEAD);
    EXPECT_FALSE(a->isDamping);
    gloveTouches(a, b, "body");
    gloveTouches(a, b, "head");
    EXPECT_EQ(b->hp, 100 - a->DAMP_HEAD) << "a second contact in the same window";

    a->onDamp();
    gloveTouches(a, b, "groundCheck"); // neither head nor body: the window stays open
    EXPECT_TRUE(a->isDamping);
    gloveTouches(a, b, "body");
    EXPECT_EQ(b->hp, 100 - a->DAMP_HEAD - a->DAMP_BODY);

    a->onDamp();
    a->looseDamp();
    gloveTouches(a, b, "head");
    EXPECT_EQ(b->hp, 100 - a->DAMP_HEAD - a->DAMP_BODY) << "a closed window";
}

// Health is not clamped at zero: 3 - 5 leaves -2, and that one call also marks the fighter dead
// and finishes the round.
TEST_F(PlayerTest, TheHitThatEmptiesHealthKillsAndEndsTheRound) {
    MOKADO::Player* p = fighter("p", {0, 1}, 0.0f);
    frames(1);
    p->hp = 3;
    p->damp(5);
    EXPECT_EQ(p->hp, -2);
    EXPECT_EQ(p->p_state, MOKADO::P_DEAD);
    EXPECT_EQ(game->g_state, MOKADO::GS_ROUND_FINISH);
    p->onMoveEvent(DPad::RIGHT);
    EXPECT_EQ(p->pMove, DPad::NONE) << "the dead take no more commands";
}

// The nearest case on the living side: 6 - 5 leaves 1, so neither the fighter's state nor the
// match's may change.
TEST_F(PlayerTest, AHitThatLeavesHealthKeepsTheRoundGoing) {
    MOKADO::Player* p = fighter("p", {0, 1}, 0.0f);
    frames(1);
    p->hp = 6;
    p->damp(5);
    EXPECT_EQ(p->hp, 1);
    EXPECT_EQ(p->p_state, MOKADO::P_READY);
    EXPECT_EQ(game->g_state, MOKADO::GS_INGAME);
}

TEST_F(PlayerTest, TheRandomDriverCountsOnlyReadyTimeAndFiresInOrder) {
    constexpr float Frame = 0.125f; // a whole number of frames to a second, without rounding
    Random::initState(7);
    MOKADO::Player* bot = fighter("bot", {0, 1}, 0.0f);
    auto* ai = runtime.createGameObject("AI")->addComponent<MOKADO::AIControl>();
    ai->bot = bot;
    // Whole multiples of the frame, 2, 4 and 6 of them, so a timer runs out exactly on a frame.
    ai->T_MOVE = 0.25f;
    ai->T_ACTION = 0.5f;
    ai->T_SLEEP = 0.75f;
    // A marker: it stays until the driver acts, so a change in pAction shows that a timer fired.
    bot->onActionEvent(DPad::RIGHT);

    game->g_state = MOKADO::GS_MAIN_MENU;
    runFrames(24, Frame); // three seconds not ready
    EXPECT_FLOAT_EQ(ai->tMove.delta, 1.0f);
    EXPECT_FLOAT_EQ(ai->tAction.delta, 1.0f);
    EXPECT_FLOAT_EQ(ai->tSleep.delta, 1.0f);
    EXPECT_EQ(bot->pAction, DPad::RIGHT);

    // The first periods are a second each: all three end in the same frame, the sleep last.
    game->g_state = MOKADO::GS_INGAME;
    // Seven frames are 0.875 s, one short of the first second; the eighth ends it.
    runFrames(7, Frame);
    EXPECT_EQ(bot->pAction, DPad::RIGHT);
    runFrames(1, Frame);
    EXPECT_EQ(bot->pAction, DPad::NONE);
    // The scene's periods are taken up when a timer fires, not when the fields are set.
    EXPECT_FLOAT_EQ(ai->tMove.max, 0.25f);
    EXPECT_FLOAT_EQ(ai->tAction.max, 0.5f);
    EXPECT_FLOAT_EQ(ai->tSleep.max, 0.75f);

    // Then at the scene's periods: a move every other frame, the next one due a frame from now.
    for (int f = 0; f < 4; ++f) {
        // tMove starts at 0.25, drops to 0.125 on the first frame, reaches 0 on the second and is
        // refilled to 0.25 at once.
        runFrames(1, Frame);
        EXPECT_FLOAT_EQ(ai->tMove.delta, f % 2 == 0 ? 0.125f : 0.25f) << "frame " << f;
    }
}

} // namespace
} // namespace player_test
