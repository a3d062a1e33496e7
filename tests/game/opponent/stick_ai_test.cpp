// The fighting AI's decisions, from the measurements and the record's weights and phases to a move.
#include "../fighter/fighter_fixture.h"

#include "game/fighter/skin_stores.h"
#include "game/opponent/enemy_data.h"
#include "game/opponent/stick_ai.h"

#include <gtest/gtest.h>

namespace {

using MOKADO::HeroState;

/// The real fight scene with the opponent standing ready and a record of the test's own in its AI.
struct Decisions : ::testing::Test {
    void SetUp() override {
        scene = std::make_unique<fighter_test::FightScene>("fight", false);
        scene->place(1.5f, -1.5f);
        ai = scene->opponent()->getComponent<MOKADO::StickAI>();
        ASSERT_NE(ai, nullptr);
        ai->model = &model;
    }
    /// One decision from a clean stance: the fighter IDLE on its feet.
    HeroState decide(float distance, float lean = 0.0f, float tubeDist = 4.0f) {
        MOKADO::Hero* bot = scene->opponent();
        bot->heroState = MOKADO::IDLE;
        ai->stt_opponent_distance = distance;
        ai->stt_rotate_degree = lean;
        ai->tubeLColDist = tubeDist;
        ai->decide();
        return bot->heroState;
    }
    std::unique_ptr<fighter_test::FightScene> scene;
    MOKADO::StickAI* ai = nullptr;
    MOKADO::EnemyModel model;
};

TEST_F(Decisions, AttackPhaseRowsWithAllWeightsZero) {
    // Every draw over a zero sum gives 0: each row's first test fails and its second decides.
    struct Row {
        float distance;
        HeroState move;
        int counted;
    };
    const Row rows[] = {
        {0.0f, MOKADO::START_KNEE, 1}, // level bodies are in punch range, not "to the left"
        {0.5f, MOKADO::START_KNEE, 1},
        {1.5f, MOKADO::START_KNEE, 1},
        {2.5f, MOKADO::KICK, 1},
        {3.0f, MOKADO::START_RIGHT_ACROBATIC, 0}, // from afar: closes in, counts nothing
        {5.0f, MOKADO::START_RIGHT_ACROBATIC, 0},
    };
    for (const Row& r : rows) {
        model.tank = {};
        model.defense = {};
        EXPECT_EQ(decide(r.distance), r.move) << "at " << r.distance;
        EXPECT_EQ(model.tank.count, r.counted) << "at " << r.distance;
        EXPECT_EQ(model.defense.count, 0);
    }
}

TEST_F(Decisions, WeightsDecideTheStrikeByRange) {
    struct Row {
        MOKADO::Action weights; // idle, kick, knee, move, punch
        float distance;
        HeroState move;
    };
    const Row rows[] = {
        {{0, 0, 0, 0, 10}, 0.5f, MOKADO::PUNCH},        // 15 of 10: always the punch up close
        {{0, 10, 0, 0, 0}, 1.5f, MOKADO::KICK},         // middle range favours the kick
        {{0, 40, 40, 0, 40}, 2.5f, MOKADO::START_KNEE}, // knee 40 x 3 = 120 >= any draw below 120
        {{0, 0, 10, 0, 10}, 2.5f, MOKADO::START_KNEE},
        {{0, 10, 0, 0, 0}, 0.5f, MOKADO::KICK}, // no punch weight: the second test, always the kick
        {{10, 0, 0, 0, 0}, 4.0f, MOKADO::UP},   // far, all idle weight: Up
    };
    for (const Row& r : rows) {
        model.action = r.weights;
        model.tank = {};
        model.defense = {};
        EXPECT_EQ(decide(r.distance), r.move) << "at " << r.distance;
    }
}

TEST_F(Decisions, PunchWeightIsScaledByOneAndAHalf) {
    // punch 50, kick 30, knee 20 at 0.5: a draw below 100 against 75.
    model.action = {0, 30, 20, 0, 50};
    int punches = 0;
    const int n = 2000;
    for (int i = 0; i < n; ++i) {
        model.tank = {};
        if (decide(0.5f) == MOKADO::PUNCH) ++punches;
    }
    EXPECT_NEAR(static_cast<double>(punches) / n, 0.75, 0.04);
}

TEST_F(Decisions, PlayerToTheLeftOnlyHopsLeftInsideTheLeanLimits) {
    model.defense = {1, 5, 2, 50, 3, "run"};
    for (float lean : {-5.0f, 0.0f, 5.0f})
        EXPECT_EQ(decide(-1.0f, lean), MOKADO::START_LEFT_ACROBATIC) << lean;
    for (float lean : {-5.01f, 6.0f})
        EXPECT_EQ(decide(-1.0f, lean), MOKADO::IDLE) << lean;
    EXPECT_EQ(model.defense.count, 1);
    EXPECT_EQ(model.defense.rand, 3);
}

TEST_F(Decisions, DefensePhase) {
    model.tank = {0, 4, 4, 50, 0, "press"}; // draw(4, 4) is 4
    auto running = [this] { model.defense = {0, 5, 2, 50, 3, "run"}; };

    running();
    EXPECT_EQ(decide(3.0f), MOKADO::IDLE); // exactly the knee distance: nothing, nothing counted
    EXPECT_EQ(model.defense.count, 0);

    running();
    EXPECT_EQ(decide(2.9f, 0.0f, 3.0f), MOKADO::START_LEFT_ACROBATIC); // retreat
    EXPECT_EQ(model.defense.count, 1);

    running();
    EXPECT_EQ(decide(2.9f, 0.0f, 1.5f), MOKADO::IDLE); // against the ropes: turn to attack
    EXPECT_EQ(model.defense.rand, 0);
    EXPECT_EQ(model.defense.count, 0);
    EXPECT_EQ(model.tank.rand, 4);

    running();
    model.tank.rand = 0;
    EXPECT_EQ(decide(2.0f, 9.0f), MOKADO::IDLE); // leaning too far to hop: no move, still counted
    EXPECT_EQ(model.defense.count, 1);

    running();
    model.action = {};
    EXPECT_EQ(decide(4.0f), MOKADO::IDLE); // far, zero weights: no move, still counted
    EXPECT_EQ(model.defense.count, 1);
}

TEST_F(Decisions, ARetreatHeldLeaningRunsOutAndTheAttackResumes) {
    // Propped on the other fighter's guard the trunk stays tilted past the limits for as long as the
    // two lean on each other: the retreat must still end, and the opponent strike again.
    model.action = {0, 0, 0, 0, 10};
    model.defense = {0, 3, 3, 0, 3, "run"}; // a retreat of three decisions under way
    model.tank = {0, 4, 4, 100, 0, "press"};
    HeroState last = MOKADO::IDLE;
    for (int i = 0; i < 5 && last == MOKADO::IDLE; ++i)
        last = decide(0.5f, -11.0f);
    EXPECT_EQ(last, MOKADO::PUNCH);
}

TEST_F(Decisions, PhasesEndAfterTheirLengthAndZeroWeightsDrawTheTank) {
    model.tank = {3, 6, 6, 0, 3, "press"}; // used up
    model.defense = {0, 2, 2, 0, 0, "run"};
    decide(5.0f);
    EXPECT_EQ(model.tank.rand, 6); // cleared, then both percents 0: the tank again
    EXPECT_EQ(model.tank.count, 0);
    EXPECT_EQ(model.defense.rand, 0);

    // A far decision in the attack phase never counts, so a tank phase ends only up close.
    for (int i = 0; i < 5; ++i)
        decide(5.0f);
    EXPECT_EQ(model.tank.count, 0);
}

TEST_F(Decisions, PhaseStateLivesInTheCataloguesRecord) {
    MOKADO::Hero* bot = scene->opponent();
    MOKADO::EnemyModel* shared = MOKADO::EnemyData::dictionary().find("1");
    scene->player()->heroConfig->colorIdx = shared->colorIdx + 1; // a colour apart from the record's
    scene->bout->startBout(); // a fresh opponent, dressed from the first record
    scene->frames(1);
    MOKADO::StickAI* fresh = scene->opponent()->getComponent<MOKADO::StickAI>();
    EXPECT_NE(scene->opponent(), bot);
    EXPECT_EQ(fresh->model, shared);
    EXPECT_EQ(scene->opponent()->name, shared->name);
    EXPECT_EQ(scene->opponent()->hp, shared->hp);
    EXPECT_EQ(scene->opponent()->heroConfig->colorIdx, shared->colorIdx);
    fresh->model->tank.count = 2;
    EXPECT_EQ(MOKADO::EnemyData::dictionary().find("1")->tank.count, 2);
    fresh->resetRandomData();
}

TEST_F(Decisions, TheOpponentNeverWearsThePlayersColour) {
    MOKADO::EnemyModel* first = MOKADO::EnemyData::dictionary().find("1");
    const int own = first->colorIdx;
    const int count = static_cast<int>(MOKADO::ColorStore::inst->colors.size());
    ASSERT_GT(count, 2);
    struct Row {
        int catalogue, player, worn;
    };
    const Row rows[] = {
        {own, (own + 1) % count, own}, // apart already: the catalogue's own colour
        {own, own, (own + 1) % count}, // the player's: the next one
        {count - 1, count - 1, 0},     // the last colour wraps round to the first
        {-1, -1, 0},                   // neither coloured would look alike too
    };
    for (const Row& r : rows) {
        first->colorIdx = r.catalogue;
        scene->player()->heroConfig->colorIdx = r.player;
        scene->bout->startBout(); // the player's colour stays; the opponent dresses from the record
        scene->frames(1);
        EXPECT_EQ(scene->opponent()->heroConfig->colorIdx, r.worn) << r.catalogue << " against " << r.player;
        EXPECT_EQ(scene->player()->heroConfig->colorIdx, r.player);
    }
    first->colorIdx = own;
}

TEST_F(Decisions, TheTimerRunsOnlyWhileTheFighterIsReady) {
    scene->frames(5);
    ai->tick = ZYNCount(0.5f);
    scene->opponent()->heroState = MOKADO::IDLE;
    MOKADO::Game::inst->g_state = MOKADO::GS_PAUSE;
    scene->frames(20);
    EXPECT_FLOAT_EQ(ai->tick.delta, 0.5f);
    MOKADO::Game::inst->g_state = MOKADO::GS_INGAME;
    model.action = {};
    // The paused clock starts again at the end of the first frame that sees the fight resumed.
    scene->frames(2);
    EXPECT_LT(ai->tick.delta, 0.5f);
}

} // namespace
