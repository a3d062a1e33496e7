// Both players of `versus` mashing random buttons for minutes: the fighters stay inside the ring,
// no part flies off at absurd speed and nothing turns non-finite.
#include "fighter_fixture.h"

#include "engine/core/transform.h"
#include "engine/physics/rigidbody_2d.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace {

using namespace MOKADO;
using fighter_test::FightScene;

constexpr float RingHalfWidth = 5.1f; // the inner faces of the ring's walls
constexpr float TopSpeed = 60.0f;     // units per second

TEST(RandomPressesTest, MashingFromBothSidesKeepsEveryPartInTheRingAndSane) {
    FightScene scene("versus");
    const engine::KeyCode keys[] = {
        engine::KeyCode::LeftArrow, engine::KeyCode::RightArrow, engine::KeyCode::UpArrow,
        engine::KeyCode::Comma,     engine::KeyCode::Period,     engine::KeyCode::Slash,
        engine::KeyCode::A,         engine::KeyCode::D,          engine::KeyCode::W,
        engine::KeyCode::F,         engine::KeyCode::G,          engine::KeyCode::H,
    };
    std::mt19937 draw(12345);
    float worstSpeed = 0.0f, worstX = 0.0f;
    bool finite = true;
    auto& input = scene.rt.system<engine::InputSystem>();
    for (int frame = 0; frame < 60 * 180; ++frame) {
        input.newFrame();
        // Each player presses something every few frames; crouch is left out, as it holds a fighter
        // until hit and would calm the bout down.
        if (frame % 7 == 0) input.keyDown(keys[draw() % 6]);
        if (frame % 5 == 0) input.keyDown(keys[6 + draw() % 6]);
        if (frame % 7 == 3)
            for (int k = 0; k < 6; ++k)
                input.keyUp(keys[k]);
        if (frame % 5 == 3)
            for (int k = 6; k < 12; ++k)
                input.keyUp(keys[k]);
        scene.rt.frame(fighter_test::Frame);
        for (Hero* h : {scene.player(), scene.opponent()}) {
            if (!h) continue; // between bouts
            for (engine::Rigidbody2D* rb : h->gameObject()->getComponentsInChildren<engine::Rigidbody2D>()) {
                const engine::Vector2 p = rb->position(), v = rb->velocity();
                finite = finite && std::isfinite(p.x) && std::isfinite(p.y);
                worstSpeed = std::max(worstSpeed, std::hypot(v.x, v.y));
                worstX = std::max(worstX, std::fabs(p.x));
            }
        }
    }
    EXPECT_TRUE(finite);
    EXPECT_LT(worstSpeed, TopSpeed);
    EXPECT_LT(worstX, RingHalfWidth);
}

} // namespace

namespace {

TEST(RandomPressesTest, FightersKeepToTheirOwnSidesWhateverTheyThrow) {
    FightScene scene("versus");
    const engine::KeyCode keys[] = {engine::KeyCode::LeftArrow, engine::KeyCode::UpArrow,
                                    engine::KeyCode::Slash,     engine::KeyCode::D,
                                    engine::KeyCode::W,         engine::KeyCode::H};
    std::mt19937 draw(777);
    auto& input = scene.rt.system<engine::InputSystem>();
    int crossedFrames = 0, run = 0, longestRun = 0;
    for (int frame = 0; frame < 60 * 60; ++frame) {
        input.newFrame();
        // Both players hop, jump and knee toward each other: the moves that could carry one over.
        if (frame % 9 == 0) input.keyDown(keys[draw() % 3]);
        if (frame % 9 == 4) input.keyDown(keys[3 + draw() % 3]);
        if (frame % 9 == 2)
            for (const engine::KeyCode k : keys)
                input.keyUp(k);
        scene.rt.frame(fighter_test::Frame);
        const Hero* right = scene.player();
        const Hero* left = scene.opponent();
        const bool crossed = right && left && right->bodyRbd->position().x < left->bodyRbd->position().x;
        crossedFrames += crossed;
        run = crossed ? run + 1 : 0;
        longestRun = std::max(longestRun, run);
    }
    // A leap may carry a trunk past the other's for a moment, never for long: no crossing lasts half
    // a second, and all of them together stay a small part of the minute.
    EXPECT_LT(longestRun, 30);
    EXPECT_LT(crossedFrames, 120);
}

} // namespace
