// The fighter's rules that need no physics: which moves each state admits, hits, state changes and
// readiness, and the control surface and pad panels in front of them.
#include "fighter_fixture.h"

#include "engine/render/sprite_renderer.h"
#include "game/controls/hero_simulation.h"
#include "game/controls/pad_panels.h"
#include "game/fighter/fighting_ai.h"

#include <array>
#include <functional>
#include <string>

namespace {

using namespace MOKADO;
using fighter_test::BareFighters;

class HeroRulesTest : public ::testing::Test, public BareFighters {};

struct Move {
    const char* name;
    std::function<void(Hero&)> call;
};

TEST_F(HeroRulesTest, EachStateAdmitsExactlyTheMovesOfTheTable) {
    const std::array<Move, 7> moves{{
        {"moveLeft", [](Hero& h) { h.moveLeft(); }},
        {"moveRight", [](Hero& h) { h.moveRight(); }},
        {"Up", [](Hero& h) { h.Up(); }},
        {"Down", [](Hero& h) { h.Down(); }},
        {"Punch", [](Hero& h) { h.Punch(); }},
        {"Knee", [](Hero& h) { h.Knee(); }},
        {"Kick", [](Hero& h) { h.Kick(); }},
    }};
    // The state each move leads to from each state, or "-" where it is ignored.
    struct Row {
        HeroState from;
        std::array<const char*, 7> to; // in the order of `moves`
    };
    const char* N = "-";
    const std::array<Row, 16> table{{
        {IDLE,
         {"START_LEFT_ACROBATIC", "START_RIGHT_ACROBATIC", "UP", "DOWN", "PUNCH", "START_KNEE", "KICK"}},
        {PUNCH, {N, N, N, N, N, N, N}},
        {LOST_PUNCH, {N, N, N, N, N, "START_KNEE", "KICK"}},
        {KICK, {N, N, N, N, N, N, N}},
        {LOST_KICK, {N, N, N, N, "PUNCH", "START_KNEE", N}},
        {START_KNEE, {N, N, N, N, N, N, N}},
        {KNEE, {N, N, N, N, "PUNCH", N, "KICK"}},
        {LOST_KNEE, {N, N, N, N, "PUNCH", N, "KICK"}},
        {START_LEFT_ACROBATIC, {N, N, N, N, N, N, N}},
        {ACROBATIC_LEFT, {N, N, N, N, N, N, N}},
        {START_RIGHT_ACROBATIC, {N, N, N, N, N, N, N}},
        {ACROBATIC_RIGHT, {N, N, N, N, N, N, N}},
        {HURT, {N, N, N, N, N, N, N}},
        {DEAD, {N, N, N, N, N, N, N}},
        {UP, {N, N, N, N, "PUNCH", "START_KNEE", "KICK"}},
        {DOWN, {N, N, N, N, N, N, N}},
    }};
    Hero* hero = make();
    for (const Row& row : table)
        for (std::size_t m = 0; m < moves.size(); ++m) {
            hero->heroState = row.from;
            hero->grounded = true;
            moves[m].call(*hero);
            const std::string expected =
                row.to[m] == std::string(N) ? std::string(heroStateName(row.from)) : row.to[m];
            EXPECT_EQ(heroStateName(hero->heroState), expected)
                << moves[m].name << " from " << heroStateName(row.from);
        }
}

/// Stands in for the fighting AI, which tells the opponent's fighter from the player's.
class FakeFightingAI : public engine::Component, public FightingAI {};

TEST_F(HeroRulesTest, OnlyAFighterWithoutTheFightingAIIsThePlayers) {
    EXPECT_TRUE(make("player")->heroFlag());
    engine::GameObject* opponent = rt.createGameObject("opponent");
    opponent->addComponent<FakeFightingAI>();
    EXPECT_FALSE(opponent->addComponent<Hero>()->heroFlag());
}

TEST_F(HeroRulesTest, HopsNeedTheGroundWhileAJumpDoesNot) {
    Hero* hero = make();
    hero->grounded = false;
    hero->moveLeft();
    hero->moveRight();
    EXPECT_EQ(hero->heroState, IDLE);
    hero->Up();
    EXPECT_EQ(hero->heroState, UP);
}

TEST_F(HeroRulesTest, HitsTruncateKillAtZeroAndSpareTheDead) {
    struct Case {
        int hp;
        float damage;
        HeroState from;
        int hpAfter;
        HeroState after;
        GameState match;
    };
    const Case cases[] = {
        {100, 2.9f, IDLE, 98, HURT, GS_INGAME},      // truncated toward zero
        {100, 0.0f, PUNCH, 100, HURT, GS_INGAME},    // no damage still hurts
        {40, 40.0f, HURT, 0, DEAD, GS_ROUND_FINISH}, // exactly the health left kills
        {5, 250.0f, IDLE, 0, DEAD, GS_ROUND_FINISH}, // an overkill leaves 0
        {0, 10.0f, DEAD, 0, DEAD, GS_INGAME},        // the dead take nothing
        {10, 1e30f, IDLE, 0, DEAD, GS_ROUND_FINISH}, // beyond int's range still just kills
    };
    for (const Case& c : cases) {
        Hero* hero = make();
        hero->hp = c.hp;
        hero->heroState = c.from;
        game->g_state = GS_INGAME;
        hero->gameObject()->sendMessage("attacked", c.damage);
        EXPECT_EQ(hero->hp, c.hpAfter) << c.hp << " - " << c.damage;
        EXPECT_EQ(hero->heroState, c.after) << c.hp << " - " << c.damage;
        EXPECT_EQ(game->g_state, c.match) << c.hp << " - " << c.damage;
    }
}

TEST_F(HeroRulesTest, TheDeadStayDeadButShowWholeWhileTheHurtKeepTheirLook) {
    Hero* hero = make();
    auto* sprite = rt.createGameObject("part")->addComponent<engine::SpriteRenderer>();
    hero->partSprs = {sprite};

    sprite->color.a = 0.3f;
    hero->heroState = DEAD;
    hero->switchState(IDLE);
    EXPECT_EQ(hero->heroState, DEAD);
    EXPECT_EQ(sprite->color.a, 1.0f);

    sprite->color.a = 0.3f;
    hero->heroState = HURT;
    hero->switchState(IDLE);
    EXPECT_EQ(hero->heroState, IDLE);
    EXPECT_EQ(sprite->color.a, 0.3f);
}

TEST_F(HeroRulesTest, ReadyOnlyStandingInARunningFight) {
    Hero* hero = make();
    for (int s = IDLE; s <= DOWN; ++s)
        for (GameState match : {GS_INGAME, GS_PAUSE, GS_ROUND_INTRO}) {
            hero->heroState = static_cast<HeroState>(s);
            game->g_state = match;
            EXPECT_EQ(hero->isReady(), s == IDLE && match == GS_INGAME) << s << " in " << match;
        }
}

TEST_F(HeroRulesTest, ControlSurfaceForwardsToTheBoundFighterOnly) {
    auto* controls = rt.createGameObject("Controls")->addComponent<HeroSimulation>();
    controls->Punch(); // nothing bound yet: nothing happens, nothing breaks
    Hero* hero = make();
    controls->attackedHero(hero->gameObject());

    hero->heroState = PUNCH;
    controls->Down();
    EXPECT_EQ(hero->heroState, PUNCH);
    hero->heroState = IDLE;
    hero->grounded = false;         // crouching needs no ground
    game->g_state = GS_ROUND_INTRO; // nor a running match
    controls->gameObject()->sendMessage("Down");
    EXPECT_EQ(hero->heroState, DOWN);

    rt.destroyImmediate(hero->gameObject());
    controls->Kick(); // the round's fighter is gone
    EXPECT_EQ(controls->controlled(), nullptr);
}

TEST_F(HeroRulesTest, PadPanelsHoldTheLastPressedAreaUntilItIsReleased) {
    auto* panel = rt.createGameObject("pad")->addComponent<MovePanel>();
    panel->pressEvent(DPad::LEFT);
    panel->pressEvent(DPad::RIGHT);
    panel->releaseEvent(DPad::LEFT);
    EXPECT_EQ(panel->direction, DPad::RIGHT);
    panel->releaseEvent(DPad::RIGHT);
    EXPECT_EQ(panel->direction, DPad::NONE);
    // Two fingers on one area, one lifted: the area counts as released.
    panel->pressEvent(DPad::UP);
    panel->pressEvent(DPad::UP);
    panel->releaseEvent(DPad::UP);
    EXPECT_EQ(panel->direction, DPad::NONE);
}

} // namespace

namespace {

TEST(HeroMoveTimeoutTest, AMoveThatNeverEndsByItselfIsOverAfterItsLongest) {
    // A bare fighter has no bodies: its jump never comes down, as one pinned under the other fighter.
    BareFighters f;
    Hero* hero = f.make();
    auto run = [&f](float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / 0.02f + 0.5f); ++i)
            f.rt.frame(0.02f);
    };
    run(0.1f);
    hero->heroState = UP;
    run(Hero::MaxMoveSeconds - 0.2f);
    EXPECT_EQ(hero->heroState, UP);
    run(0.4f);
    EXPECT_EQ(hero->heroState, IDLE);

    // A crouch is held until a hit by design, and the dead stay down.
    for (HeroState kept : {DOWN, DEAD}) {
        hero->heroState = kept;
        run(Hero::MaxMoveSeconds + 1.0f);
        EXPECT_EQ(hero->heroState, kept);
    }
}

} // namespace
