// The moves in the shipped scenes, as a player's presses drive them: each does what its button says.
#include "fighter_fixture.h"

#include "engine/physics/rigidbody_2d.h"

#include <algorithm>
#include <cmath>

namespace {

using namespace MOKADO;
using engine::KeyCode;
using fighter_test::FightScene;

TEST(MovesTest, AHopOrJumpGetsACrouchingPlayerUpOnlyWhereBothSidesArePlayers) {
    struct Case {
        const char* scene;
        bool left; // the left fighter (a player only in versus)
        KeyCode down, press;
        HeroState after;
    };
    const Case cases[] = {
        {"versus", false, KeyCode::DownArrow, KeyCode::UpArrow, IDLE},
        {"versus", false, KeyCode::DownArrow, KeyCode::RightArrow, IDLE},
        {"versus", true, KeyCode::S, KeyCode::W, IDLE},
        {"versus", true, KeyCode::S, KeyCode::A, IDLE},
        // Against the computer a crouch still lasts until the crouching fighter is hit.
        {"fight", false, KeyCode::DownArrow, KeyCode::UpArrow, DOWN},
        {"fight", false, KeyCode::DownArrow, KeyCode::LeftArrow, DOWN},
    };
    for (const Case& c : cases) {
        FightScene scene(c.scene);
        scene.place(2.0f, -2.0f);
        Hero* h = c.left ? scene.opponent() : scene.player();
        scene.tap(c.down);
        ASSERT_EQ(h->heroState, DOWN) << c.scene;
        scene.tap(c.press);
        EXPECT_EQ(h->heroState, c.after) << c.scene << " left " << c.left;
    }
}

} // namespace

namespace {

float gapOf(const FightScene& scene) {
    return scene.player()->bodyRbd->position().x - scene.opponent()->bodyRbd->position().x;
}

TEST(MovesTest, HopsAwayFromEachOtherLeaveTheFightersApart) {
    // Both players of versus hop away from each other four times, two seconds apart: each fighter
    // stays where it lands, rather than drifting back toward the other.
    FightScene scene("versus");
    scene.place(1.0f, -1.0f);
    const float start = gapOf(scene);
    for (int i = 0; i < 4; ++i) {
        auto& input = scene.rt.system<engine::InputSystem>();
        input.newFrame();
        input.keyDown(KeyCode::RightArrow);
        input.keyDown(KeyCode::A);
        scene.rt.frame(fighter_test::Frame);
        input.newFrame();
        input.keyUp(KeyCode::RightArrow);
        input.keyUp(KeyCode::A);
        scene.rt.frame(fighter_test::Frame);
        scene.frames(118);
    }
    const float afterHops = gapOf(scene);
    scene.frames(60 * 5);
    EXPECT_GT(afterHops, start + 2.0f);
    EXPECT_GT(gapOf(scene), start + 2.0f);
}

} // namespace

namespace {

TEST(MovesTest, TwoFightersPressedTogetherMashingJumpCannotClimbEachOther) {
    // A jump lands only on the floor: coming down on the other fighter's body is no footing for the
    // next jump, so neither trunk rises far above a single jump's height.
    FightScene scene("versus");
    scene.place(0.35f, -0.35f);
    auto& input = scene.rt.system<engine::InputSystem>();
    float highest = 0.0f;
    for (int frame = 0; frame < 60 * 30; ++frame) {
        input.newFrame();
        if (frame % 4 == 0) {
            input.keyDown(KeyCode::UpArrow);
            input.keyDown(KeyCode::W);
        } else if (frame % 4 == 2) {
            input.keyUp(KeyCode::UpArrow);
            input.keyUp(KeyCode::W);
        }
        scene.rt.frame(fighter_test::Frame);
        for (const Hero* h : {scene.player(), scene.opponent()})
            highest = std::max(highest, h->bodyRbd->position().y);
    }
    EXPECT_LT(highest, 4.0f);
}

TEST(MovesTest, AJumpThatComesDownOnTheOtherFighterHasNotLanded) {
    FightScene scene;
    scene.bout->rightPosition = {2.0f, 0.0f};
    scene.bout->leftPosition = {1.7f, 1.3f}; // above the player's shoulders
    scene.bout->startBout();
    scene.quieten();
    Hero* jumper = scene.opponent();
    jumper->heroState = UP;
    scene.frames(30);
    EXPECT_EQ(jumper->heroState, UP);
    EXPECT_FALSE(jumper->grounded);
}

} // namespace
