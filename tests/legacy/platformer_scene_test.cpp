// The platformer scene as a player meets it: the figure runs, jumps twice and lands, and punches on each
// W press.
#include "ads/zyn_ads.h"
#include "engine/assets/asset_database.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/input/input_system.h"
#include "engine/physics/physics_components.h"
#include "engine/physics/physics_world.h"
#include "engine/render/animator.h"
#include "engine/render/render_components.h"
#include "engine/ui/ui_components.h"
#include "framework/behaviours/behaviour_components.h"
#include "framework/core/zyn_game.h"
#include "framework/core/zyn_log.h"
#include "legacy/clam_rotation.h"
#include "legacy/game.h"
#include "legacy/legacy_components.h"
#include "legacy/stickman.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Sixty steps a second, so the waits below read as time: 30 frames are half a second.
constexpr float Frame = 1.0f / 60.0f;

// Loads the shipped scene with its real components, settings and physics, then plays it by keys
// and frames. The constructor brings the scene up, tap() and frames() move it on, and the tests
// read the figure, its animator and the collected log messages.
class PlatformerSceneTest : public ::testing::Test {
protected:
    PlatformerSceneTest() {
        resetSwitches();
        // Installed before anything is registered or loaded, so that complaints made during
        // loading are collected as well.
        rt.setLogSink([this](engine::LogLevel level, std::string_view message) {
            if (level != engine::LogLevel::Info) problems.emplace_back(message);
        });
        // What the scene names: engine components, the framework's follow camera and the prototype's own.
        engine::registerPhysicsComponents(rt.registry());
        // The types must be known to the registry before the scene is loaded, as the scene file
        // refers to its components by name.
        engine::registerRenderComponents(rt.registry());
        engine::registerUIComponents(rt.registry());
        registerFrameworkBehaviourComponents(rt.registry());
        Vostrel::registerLegacyComponents(rt.registry());
        auto& db = rt.system<engine::AssetDatabase>();
        db.setRoot(MOKADO_TEST_ASSETS);
        db.loadProject();
        // Physics takes its settings from the project, so this has to follow loadProject() and
        // come before the scene's bodies start to move.
        rt.system<engine::PhysicsWorld>().configure(db.projectSettings().at("physics"), rt.layers());
        rt.loadScene("platformer");

        engine::GameObject* go = rt.find("Stickman");
        figure = go->getComponent<Vostrel::Stickman>();
        animator = go->getComponent<engine::Animator>();
    }
    ~PlatformerSceneTest() override { resetSwitches(); }
    // These values are static and would carry over into the next test, where a driver left
    // registered could make the new scene's own driver count as a copy.
    static void resetSwitches() {
        Vostrel::Game::inst.reset();
        ZYNLog::disable();
        ZYNAds::isTest = false;
        ZYNGame::isSceenLoaded = false;
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i)
            rt.frame(Frame);
    }
    // The key is down for exactly one frame and its release is seen in the next one, so two taps
    // in a row are two separate presses.
    void tap(engine::KeyCode key) {
        rt.system<engine::InputSystem>().keyDown(key);
        frames(1);
        rt.system<engine::InputSystem>().keyUp(key);
    }
    float feet() const { return figure->groundCheck->position().y; }
    /// Runs until the figure stands again (or `limit` frames), noting the highest its feet went.
    float highestUntilLanded(int limit = 300) {
        float top = feet();
        // Just after the press the figure may still count as grounded, and the loop below would
        // then stop before the jump had begun. Six frames, a tenth of a second, carry it clear.
        for (int f = 0; f < 6; ++f) { // leave the ground first
            frames(1);
            top = std::max(top, feet());
        }
        // Also ends after the limit, five seconds by default, without saying so; callers check
        // grounded themselves.
        for (int f = 0; f < limit && !figure->grounded; ++f) {
            frames(1);
            top = std::max(top, feet());
        }
        return top;
    }

    engine::Runtime rt;
    std::vector<std::string> problems; // warnings and errors the scene caused
    // Both pointers belong to objects of the loaded scene and stay valid only while that scene
    // does.
    Vostrel::Stickman* figure = nullptr;
    engine::Animator* animator = nullptr;
};

TEST_F(PlatformerSceneTest, LoadsCleanlyWithItsDriver) {
    // Half a second lets the figure settle on the ground and gives late warnings time to appear.
    frames(30);
    EXPECT_TRUE(problems.empty()) << problems.front();
    ASSERT_NE(Vostrel::Game::inst.get(), nullptr);
    EXPECT_TRUE(ZYNLog::enableFlg);
    EXPECT_TRUE(ZYNAds::isTest);
    EXPECT_TRUE(figure->grounded) << "starts standing on the ground";
    EXPECT_EQ(animator->currentStateName(), "idle");
}

TEST_F(PlatformerSceneTest, RunsJumpsTwiceAndLands) {
    frames(30);
    // Heights are measured from the settled feet, so the result does not depend on where the level
    // puts its ground.
    const float ground = feet();
    const float startX = figure->transform()->position().x;
    const float cameraX = rt.find("Main Camera")->transform()->position().x;

    tap(engine::KeyCode::Space);
    const float single = highestUntilLanded() - ground;
    // Stops here on failure, because a second measurement begun in the air could not be compared
    // with the first.
    ASSERT_TRUE(figure->grounded);

    tap(engine::KeyCode::Space);
    // With the tap's own frame this is about a third of a second into the jump, so the next press
    // comes while the figure is in the air.
    frames(20);
    EXPECT_EQ(animator->currentStateName(), "jump");
    tap(engine::KeyCode::Space);
    const float twice = highestUntilLanded() - ground;
    EXPECT_TRUE(figure->grounded) << "lands again";
    EXPECT_GT(single, 2.0f) << "a jump clears a figure's height";
    EXPECT_GT(twice, single + 1.0f) << "the jump in the air adds height";
    frames(20);
    EXPECT_EQ(animator->currentStateName(), "idle");

    rt.system<engine::InputSystem>().keyDown(engine::KeyCode::RightArrow);
    // The key stays down for three quarters of a second; covering more than 4 units in that time
    // needs an average above 5.3 units a second.
    frames(45);
    EXPECT_EQ(animator->currentStateName(), "run");
    EXPECT_GT(figure->transform()->position().x, startX + 4.0f);
    EXPECT_GT(rt.find("Main Camera")->transform()->position().x, cameraX) << "the camera follows";
}

TEST_F(PlatformerSceneTest, EveryWPressPunches) {
    frames(30);
    // Repeating the press shows that the punch ends by itself and can be started again, which a
    // single press would not.
    for (int press = 0; press < 3; ++press) {
        tap(engine::KeyCode::W);
        frames(2);
        EXPECT_EQ(animator->currentStateName(), "punch") << "press " << press;
        // Two thirds of a second, enough for the punch to finish. The state number must be back at
        // 1 as well, not just the animation.
        frames(40);
        EXPECT_EQ(animator->currentStateName(), "idle") << "press " << press;
        EXPECT_EQ(animator->getInteger("stickmanState"), 1) << "press " << press;
    }
}

TEST_F(PlatformerSceneTest, PropsStayInsideTheirRangesWhenKnockedAbout) {
    // Run right through the crates and jump into the hanging signs on the way.
    auto& input = rt.system<engine::InputSystem>();
    input.keyDown(engine::KeyCode::RightArrow);
    // Six seconds of running. Space goes down on frames 0, 40, 80 and so on up to 320 and is
    // released one frame later, which makes nine presses.
    for (int f = 0; f < 360; ++f) {
        if (f % 40 == 0) {
            input.keyDown(engine::KeyCode::Space);
        } else if (f % 40 == 1) {
            input.keyUp(engine::KeyCode::Space);
        }
        frames(1);
        // Looks at the angles after each frame and not just at the end, since a prop could leave
        // its range for a moment and swing back.
        for (engine::GameObject* go : rt.sceneObjects())
            if (auto* clamp = go->getComponent<ClamRotation>()) {
                // The angle is read from 0 to 360, the same form in which min and max are given,
                // so the two can be compared directly.
                const float z = go->transform()->localEulerAngles().z;
                ASSERT_GE(z, clamp->min - 1e-3f) << go->name() << " at frame " << f;
                ASSERT_LE(z, clamp->max + 1e-3f) << go->name() << " at frame " << f;
            }
    }
}

/// Space presses at frames counted from the scene's load, as `--key Space@N` gives them, and the
/// presses among them that may act: one from the ground and one in the air.
struct JumpPresses {
    const char* name;
    std::vector<int> frames;
    std::vector<int> acting;
};

class PlatformerJumpTest : public PlatformerSceneTest, public ::testing::WithParamInterface<JumpPresses> {
protected:
    /// The highest the feet go over the ground when Space goes down at each of `presses`, frames counted
    /// from the call; returns once the figure has stood again.
    float peakOver(const std::vector<int>& presses) {
        auto& input = rt.system<engine::InputSystem>();
        const float ground = feet();
        float top = ground;
        for (int f = 0; f <= presses.back(); ++f) {
            const bool press = std::find(presses.begin(), presses.end(), f) != presses.end();
            if (press) input.keyDown(engine::KeyCode::Space);
            frames(1);
            if (press) input.keyUp(engine::KeyCode::Space);
            top = std::max(top, feet());
        }
        return std::max(top, highestUntilLanded()) - ground;
    }
};

TEST_P(PlatformerJumpTest, PressesBeyondTheJumpInTheAirAddNoHeight) {
    const float peak = peakOver(GetParam().frames);
    ASSERT_TRUE(figure->grounded) << "lands again";
    frames(30);
    const float reference = peakOver(GetParam().acting); // the same jumps without the extra presses
    ASSERT_GT(reference, 3.0f) << "the jumps take off";
    // A third jump would add at least a jump's height; the frames' phase against the physics steps
    // moves the peak by a little.
    EXPECT_LT(peak, reference + 0.5f) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Platformer, PlatformerJumpTest,
    // Two frames after a take-off the ground probe, which reaches past the feet, still touches the floor.
    ::testing::Values(JumpPresses{"QuickAirJumpThenAThird", {20, 22, 50}, {20, 22}},
                      JumpPresses{"APressEachFrame", {20, 21, 22, 23, 24, 25}, {20, 21}},
                      JumpPresses{"ThirdNearTheTop", {20, 40, 60}, {20, 40}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
