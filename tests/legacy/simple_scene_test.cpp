// The `simple` scene as it ships: two simple fighters, one on the player's keys, one on the random
// driver, and bouts that follow one another.
#include "common/file_bytes.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/input/input_system.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/animator.h"
#include "engine/ui/text.h"
#include "framework/core/zyn_game.h"
#include "framework/core/zyn_profile.h"
#include "game/fighter/player.h"
#include "game/match/game.h"
#include "game/match/simple_bout.h"
#include "runner/game_setup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace {

using MOKADO::Player;

// Delays in seconds are also divided by this step to get frame counts, so both uses must keep the
// same value.
constexpr float SceneFrame = 1.0f / 60.0f;

// Loads the scene once per test and steps it by hand. Tests act through the keys, `place` or
// direct damage, then read fighters through `bout`. `bout` is looked up once and kept across
// bouts, while `left()` and `right()` must be asked again after a restart because the fighters are
// replaced.
class SimpleSceneTest : public ::testing::Test {
protected:
    SimpleSceneTest() {
        ZYNProfile::setDataDirectory(test_files::freshTestFolder("simple_scene_"));
        // A fixed seed, set before the scene loads, makes the test's own random key choices repeat
        // from run to run.
        engine::Random::initState(11);
        runner::setUpGame(rt, MOKADO_TEST_ASSETS);
        // Anything above Info is kept from here on, so `problems` covers the scene's load as well
        // as its frames.
        rt.setLogSink([this](engine::LogLevel level, std::string_view message) {
            if (level != engine::LogLevel::Info) problems.emplace_back(message);
        });
        rt.loadScene("simple");
        // The bout is looked up after one frame has run, and the first test expects both fighters
        // to be ready by then.
        frames(1);
        bout = rt.find("Bout")->getComponent<MOKADO::SimpleBout>();
    }
    // The flag is static and outlives the runtime, so it is cleared for the next test.
    ~SimpleSceneTest() override { ZYNGame::isSceenLoaded = false; }

    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            // Each step begins a new input frame, as `keyDown` and `keyUp` do; a key already down
            // stays held through these steps.
            rt.system<engine::InputSystem>().newFrame();
            rt.frame(SceneFrame);
        }
    }
    /// A frame in which `key` goes down (or up): the input's frame starts before the key changes.
    void keyDown(engine::KeyCode key) {
        rt.system<engine::InputSystem>().newFrame();
        rt.system<engine::InputSystem>().keyDown(key);
        rt.frame(SceneFrame);
    }
    void keyUp(engine::KeyCode key) {
        rt.system<engine::InputSystem>().newFrame();
        rt.system<engine::InputSystem>().keyUp(key);
        rt.frame(SceneFrame);
    }
    float x(const Player* p) const { return p->transform()->position().x; }
    /// Both fighters' feet on the floor at these x, still, the rival left waiting so that it stays put.
    void place(float you, float rival) {
        // Nothing here puts the rival back to ready, so it stays passive for the rest of the bout.
        bout->right()->p_state = MOKADO::P_WAIT;
        bout->left()->transform()->setPosition({you, 0, 0});
        bout->right()->transform()->setPosition({rival, 0, 0});
        // A third of a second for both bodies to settle before a test measures them.
        frames(20);
    }
    MOKADO::GameState state() const { return MOKADO::Game::inst->g_state; }
    const std::string& result() const {
        return rt.find("UI")->transform()->find("Result")->gameObject()->getComponent<engine::Text>()->text();
    }
    // Called while the text is hidden too, so the lookup goes through the parent's transform and
    // has to find an inactive child.
    bool resultShown() const {
        return rt.find("UI")->transform()->find("Result")->gameObject()->activeSelf();
    }

    engine::Runtime rt;
    MOKADO::SimpleBout* bout = nullptr;
    std::vector<std::string> problems;
};

TEST_F(SimpleSceneTest, StartsWithTwoReadyFightersAndTheMatchRunning) {
    ASSERT_TRUE(bout->left() && bout->right());
    EXPECT_EQ(bout->left()->gameObject()->name(), "You");
    EXPECT_EQ(bout->right()->gameObject()->name(), "Rival");
    for (const Player* p : {bout->left(), bout->right()}) {
        EXPECT_EQ(p->p_state, MOKADO::P_READY);
        EXPECT_EQ(p->hp, Player::MAX_HP);
        EXPECT_EQ(p->curAnimationName, "P1_IDLE");
    }
    EXPECT_EQ(state(), MOKADO::GS_INGAME);
    EXPECT_FALSE(resultShown());
    // The streamed message is evaluated only when the check fails, so `front()` is not called on
    // an empty list.
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(SimpleSceneTest, TheArrowsWalkThePlayersFighterWhileHeld) {
    Player* you = bout->left();
    // Five units apart, so the walk to the right does not run into the rival.
    place(-2, 3);
    const float start = x(you);
    keyDown(engine::KeyCode::RightArrow);
    // With the frame inside `keyDown` this makes 30 frames, half a second of walking.
    frames(29);
    EXPECT_EQ(you->pMove, MOKADO::DPad::RIGHT);
    EXPECT_EQ(you->curAnimationName, "P1_MOVE");
    // Set to dSpeed before each step, less the floor's friction during it.
    EXPECT_NEAR(you->rigidbody2D->velocity().x, you->dSpeed, 0.25f);
    keyUp(engine::KeyCode::RightArrow);
    frames(29);
    EXPECT_EQ(you->pMove, MOKADO::DPad::NONE);
    EXPECT_EQ(you->curAnimationName, "P1_IDLE");
    EXPECT_NEAR(you->rigidbody2D->velocity().x, 0.0f, 0.05f);
    EXPECT_GT(x(you) - start, 0.8f);

    const float walked = x(you);
    keyDown(engine::KeyCode::LeftArrow);
    frames(29);
    EXPECT_NEAR(you->rigidbody2D->velocity().x, -you->dSpeed, 0.25f);
    EXPECT_LT(x(you), walked - 0.8f);
}

TEST_F(SimpleSceneTest, EachStrikeWithinReachLandsOnce) {
    struct Case {
        engine::KeyCode key;
        const char* clip;
    };
    for (const Case& c : {Case{engine::KeyCode::Z, "P1_PUNCH"}, Case{engine::KeyCode::X, "P1_CUT"},
                          Case{engine::KeyCode::C, "P1_RABBIT"}}) {
        SCOPED_TRACE(c.clip);
        // Placed again for each strike, since the one before may have moved either fighter; the
        // gap is 0.7 each time.
        place(-0.35f, 0.35f);
        Player* you = bout->left();
        Player* rival = bout->right();
        // Health is not restored between strikes, so each loss is measured from the value just
        // before it.
        const int before = rival->hp;
        bool played = false;
        keyDown(c.key);
        // The clip is sampled after every frame and remembered, because it may have given way to
        // another by the time the loop ends.
        for (int f = 0; f < 8; ++f) {
            frames(1);
            played = played || you->curAnimationName == c.clip;
        }
        keyUp(c.key);
        // Lets the strike run out before the next case, and gives a repeated hit time to show in
        // the rival's health.
        frames(40);
        EXPECT_TRUE(played);
        const int lost = before - rival->hp;
        // Either amount passes because the part struck is not fixed; a miss would lose 0.
        EXPECT_TRUE(lost == you->DAMP_HEAD || lost == you->DAMP_BODY) << "lost " << lost;
        EXPECT_EQ(you->hp, Player::MAX_HP);
    }
}

TEST_F(SimpleSceneTest, AKnockOutShowsTheWinnerAndANewBoutFollows) {
    Player* you = bout->left();
    Player* rival = bout->right();
    rival->damp(Player::MAX_HP);
    frames(2);
    EXPECT_EQ(state(), MOKADO::GS_ROUND_FINISH);
    ASSERT_TRUE(resultShown());
    EXPECT_EQ(result(), "K.O.!  You win");
    frames(30);
    EXPECT_EQ(rival->curAnimationName, "P1_KO");

    // The cast drops any fraction of a frame, and the two extra frames make up for it. A delay of
    // 2 seconds would give about 120 + 2 frames, on top of the 32 already run since the knock-out.
    frames(static_cast<int>(bout->restartDelay / SceneFrame) + 2);
    EXPECT_FALSE(resultShown());
    EXPECT_EQ(state(), MOKADO::GS_INGAME);
    ASSERT_TRUE(bout->left() && bout->right());
    // The old pointers are only compared here, not followed, as their fighters have been replaced.
    EXPECT_NE(bout->left(), you);
    EXPECT_NE(bout->right(), rival);
    for (const Player* p : {bout->left(), bout->right()}) {
        EXPECT_EQ(p->hp, Player::MAX_HP);
        EXPECT_EQ(p->p_state, MOKADO::P_READY);
    }
    // The buttons drive the new fighter.
    keyDown(engine::KeyCode::RightArrow);
    frames(2);
    EXPECT_EQ(bout->left()->pMove, MOKADO::DPad::RIGHT);
    EXPECT_EQ(bout->left()->curAnimationName, "P1_MOVE");
    keyUp(engine::KeyCode::RightArrow);

    // Knocking out the new left fighter covers the other message and shows that the second bout is
    // judged too.
    bout->left()->damp(Player::MAX_HP);
    frames(2);
    EXPECT_EQ(result(), "K.O.!  Rival wins");
}

TEST_F(SimpleSceneTest, PlaysOnForAMinuteWithEverythingFinite) {
    // The player presses at random as the rival fights at random; bouts end and begin again.
    const engine::KeyCode keys[] = {engine::KeyCode::LeftArrow, engine::KeyCode::RightArrow,
                                    engine::KeyCode::UpArrow,   engine::KeyCode::DownArrow,
                                    engine::KeyCode::Z,         engine::KeyCode::X,
                                    engine::KeyCode::C,         engine::KeyCode::V};
    std::set<std::string> rivalClips;
    // The limits start crossed so that the first sample sets both: at x = 2 they become 2 and 2.
    // With no sample the difference stays -20 and the walking check fails.
    float leftmost = 10, rightmost = -10;
    int lowestHp = Player::MAX_HP;
    // 3600 frames of 1/60 second are the minute.
    for (int f = 0; f < 60 * 60; ++f) {
        rt.system<engine::InputSystem>().newFrame();
        // Every third of a second all keys are released and one is pressed, so at most one is down
        // at a time.
        if (f % 20 == 0) {
            for (engine::KeyCode k : keys)
                rt.system<engine::InputSystem>().keyUp(k);
            // The indices must stay within 0 to 7, so the bound has to follow the length of
            // `keys`.
            rt.system<engine::InputSystem>().keyDown(keys[engine::Random::range(0, 8)]);
        }
        rt.frame(SceneFrame);
        for (engine::GameObject* go : rt.sceneObjects()) {
            const engine::Vector3 p = go->transform()->position();
            ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << go->path() << " at frame " << f;
        }
        // Fetched every frame because bouts replace the fighters; frames without a right fighter
        // are skipped, and a left one is taken to exist whenever the right does.
        if (const Player* r = bout->right()) {
            rivalClips.insert(r->curAnimationName);
            leftmost = std::min(leftmost, x(r));
            rightmost = std::max(rightmost, x(r));
            lowestHp = std::min(lowestHp, std::min(r->hp, bout->left()->hp));
            ASSERT_GT(r->transform()->position().y, -0.2f) << "fell through the floor";
        }
    }
    // The set gathers clips over all bouts of the minute, so each strike needs to appear only
    // once.
    for (const char* clip : {"P1_MOVE", "P1_PUNCH", "P1_CUT", "P1_RABBIT"})
        EXPECT_TRUE(rivalClips.count(clip)) << clip;
    EXPECT_GT(rightmost - leftmost, 1.0f) << "the rival walks about";
    EXPECT_LT(lowestHp, Player::MAX_HP) << "somebody was hit";
    EXPECT_TRUE(problems.empty()) << problems.front();
}

} // namespace
