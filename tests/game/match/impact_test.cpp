// What answers a blow: the freeze, the shake, the flash, the number and the rumble, and the pause over them.
#include "boxing_scene.h"

#include "engine/input/input_system.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/match/impact_effects.h"
#include "game/match/player_settings.h"

#include <gtest/gtest.h>

namespace {

using match_test::BoxingScene;
using MOKADO::ImpactEffects;

// Every test starts in a running fight and lands blows through one helper, which calls the effects
// directly and leaves the opponent's health and the match out of it. What a blow causes is then
// read where the player would meet it: the time scale, the camera's view offset, the sprite's
// colour, the number in the panel and the pending rumble. The effects last for the player's time,
// so running frames at 60 a second moves them on even while the fight is frozen.
struct Impact : ::testing::Test {
    void SetUp() override {
        s.fight();
        fx = ImpactEffects::inst.get();
        ASSERT_NE(fx, nullptr);
        head = s.bot()->headRbd->gameObject();
        camera = s.rt.find("Main Camera")->getComponent<engine::Camera>();
    }
    void blow(float damage, bool onHead = false) {
        // The largest blow is fixed at 20, so blow(4) weighs 0.2, blow(10) weighs 0.5 and blow(20)
        // weighs 1.
        fx->strike(*s.bot(), *head, {-1.5f, 2.0f}, damage, 20.0f, onHead);
    }
    std::vector<engine::GameObject*> numbers() const {
        std::vector<engine::GameObject*> out;
        for (engine::Transform* t : s.uiObject("InGamePanel")->transform()->children())
            if (t->gameObject()->name() == "DamageNumber" && t->gameObject()->activeSelf())
                out.push_back(t->gameObject());
        return out;
    }
    BoxingScene s;
    ImpactEffects* fx = nullptr;
    engine::GameObject* head = nullptr;
    engine::Camera* camera = nullptr;
};

TEST_F(Impact, StrongBlowsAreHeadHitsOrAShareOfTheLargestAndFreezeLongerTheHarderTheyLand) {
    // The border lies at half: 10 of 20 is strong and 9 of 20 is not. A hit to the head is strong
    // even at 0.1, but not when it does no damage. 40 of 20 is held at 1, and a largest of 0 gives
    // a share of 0 instead of a division by zero.
    const struct {
        float damage, largest;
        bool head, strong;
        float share;
    } cases[] = {
        {10, 20, false, true, 0.5f}, {9, 20, false, false, 0.45f}, {2, 20, true, true, 0.1f},
        {40, 20, false, true, 1.0f}, {0, 20, true, false, 0.0f},   {5, 0, false, false, 0.0f},
    };
    for (const auto& c : cases) {
        const MOKADO::BlowWeight w = fx->weigh(c.damage, c.largest, c.head);
        EXPECT_EQ(w.strong, c.strong) << c.damage << "/" << c.largest;
        EXPECT_FLOAT_EQ(w.share, c.share) << c.damage << "/" << c.largest;
    }
    blow(4.0f);
    EXPECT_EQ(s.rt.timeScale(), 1.0f) << "a light blow does not freeze the fight";
    blow(10.0f);
    EXPECT_EQ(s.rt.timeScale(), 0.0f);
    EXPECT_FLOAT_EQ(fx->hitStopLeft(), 0.08f);
    // Four frames are about 0.067 s, still inside the 0.08 s freeze; two more make 0.1 s, which is
    // past it.
    s.frames(4);
    EXPECT_EQ(s.rt.timeScale(), 0.0f);
    s.frames(2);
    EXPECT_EQ(s.rt.timeScale(), 1.0f) << "about 0.08 s of the player's time, then the fight goes on";
    blow(20.0f);
    // The full share of 1 freezes for 0.10 s, against 0.08 s at a share of 0.5.
    EXPECT_FLOAT_EQ(fx->hitStopLeft(), 0.10f);
}

TEST_F(Impact, TheShakeMovesTheViewNotTheCameraAndStopsWhilePaused) {
    const engine::Vector3 home = camera->transform()->position();
    blow(20.0f, true);
    s.frames(1);
    // The shake may point along either axis in a given frame, so the two are added before asking
    // whether the view moved.
    EXPECT_GT(std::abs(camera->viewOffset.x) + std::abs(camera->viewOffset.y), 0.0f);
    EXPECT_EQ(camera->transform()->position().x, home.x);
    EXPECT_EQ(camera->transform()->position().y, home.y);

    // Pressed while the blow's freeze is still running, so the pause and the freeze both hold the
    // time scale at 0.
    s.press("PauseButton");
    s.frames(3);
    EXPECT_EQ(camera->viewOffset.x, 0.0f);
    EXPECT_EQ(camera->viewOffset.y, 0.0f);
    EXPECT_EQ(s.rt.timeScale(), 0.0f);
    // Half a second is several times the longest freeze, so time left over proves that it does not
    // count down during the pause.
    s.frames(30);
    EXPECT_EQ(fx->hitStopLeft() > 0.0f, true) << "the freeze waits for the pause to end";
    s.press("ResumeButton");
    s.frames(30);
    EXPECT_EQ(s.rt.timeScale(), 1.0f) << "neither the pause nor the freeze leaves the fight frozen";
    EXPECT_EQ(camera->viewOffset.x, 0.0f);
    EXPECT_EQ(camera->viewOffset.y, 0.0f);
}

TEST_F(Impact, TheStruckPartFlashesAndComesBackToItsOwnColourAfterBlowsInARow) {
    auto* sprite = head->getComponent<engine::SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);
    const engine::Color own = sprite->color;
    blow(4.0f);
    EXPECT_GT(sprite->color.r + sprite->color.g + sprite->color.b, own.r + own.g + own.b);
    s.frames(3);
    // The second blow finds the sprite already brightened. If that colour were taken as its own,
    // the part would stay bright afterwards.
    blow(4.0f); // while still flashing
    s.frames(30);
    EXPECT_FLOAT_EQ(sprite->color.r, own.r);
    EXPECT_FLOAT_EQ(sprite->color.g, own.g);
    EXPECT_FLOAT_EQ(sprite->color.b, own.b);
}

TEST_F(Impact, ADamageNumberRisesAndFades) {
    blow(7.9f);
    ASSERT_EQ(numbers().size(), 1u);
    engine::GameObject* number = numbers().front();
    // The fraction is cut off, not rounded: 7.9 shows as 7.
    EXPECT_EQ(number->getComponent<engine::Text>()->text(), "7");
    const float y0 = number->getComponent<engine::RectTransform>()->anchoredPosition.y;
    s.frames(30);
    EXPECT_GT(number->getComponent<engine::RectTransform>()->anchoredPosition.y, y0);
    EXPECT_LT(number->getComponent<engine::Text>()->color.a, 1.0f);
    s.frames(30);
    EXPECT_TRUE(numbers().empty());
}

TEST_F(Impact, RumbleIsScaledByTheBlowAndTheMenuSwitchTurnsItOff) {
    auto& input = s.rt.system<engine::InputSystem>();
    // Empties whatever was pending from before, so the next rumble read belongs to the blow below.
    input.takeRumble();
    blow(4.0f);
    ASSERT_TRUE(input.pendingRumble());
    const float light = input.takeRumble()->strength;
    blow(20.0f);
    EXPECT_GT(input.takeRumble()->strength, light);

    // Even the strongest blow must leave nothing pending now; the last rumble was already taken
    // above.
    MOKADO::PlayerSettings::live->rumbleOn = false;
    blow(20.0f);
    EXPECT_FALSE(input.pendingRumble());
}

} // namespace
