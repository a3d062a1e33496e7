// The knock-out's moment: the slowed blow with the camera on the loser, the result screen after the
// fall, and the replay from the kept poses with its skip.
#include "boxing_scene.h"

#include "engine/input/input_system.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/camera.h"
#include "game/match/impact_effects.h"
#include "game/match/ko_moment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

using match_test::BoxingScene;
using MOKADO::KoMoment;
using Phase = KoMoment::Phase;

// A knock-out is followed through its phases: Slow, Fall, then Replay if it is on, and Watching
// with the result screen. The tests cause it by taking more health than a fighter has, then step
// frame by frame and add up the game time, which runs slower than the player's while the blow is
// slowed. The replay is checked against the ring of recorded poses, and the bodies' transforms
// against the physics, which stands still meanwhile. Loops that wait for a phase are bounded, so a
// stuck phase fails instead of hanging.
struct Moment : ::testing::Test {
    void SetUp() override {
        s.fight();
        moment = KoMoment::inst.get();
        ASSERT_NE(moment, nullptr);
        camera = s.rt.find("Main Camera")->getComponent<engine::Camera>();
    }
    /// Frames while the moment is in `phase`; the game time they took.
    double through(Phase phase) {
        double seconds = 0.0;
        for (int i = 0; i < 3000 && moment->phase() == phase; ++i) {
            s.frames(1);
            // deltaTime is scaled game time: a frame at quarter speed adds about 0.004 s, and a
            // frozen one adds nothing.
            seconds += s.rt.deltaTime();
        }
        EXPECT_NE(moment->phase(), phase) << "the phase never ended";
        return seconds;
    }
    /// The bodies of both fighters, in the order the moment keeps them.
    std::vector<engine::Rigidbody2D*> bodies() const {
        std::vector<engine::Rigidbody2D*> out;
        // The player's bodies come first, then the opponent's. The replay test pairs this list
        // with the ring's poses by index, so the order must agree.
        for (const MOKADO::Hero* h : {s.player(), s.bot()})
            for (engine::Rigidbody2D* rb : h->gameObject()->getComponentsInChildren<engine::Rigidbody2D>())
                out.push_back(rb);
        return out;
    }
    BoxingScene s;
    KoMoment* moment = nullptr;
    engine::Camera* camera = nullptr;
};

TEST_F(Moment, TheKnockOutRunsAtAQuarterSpeedForASecondOfGameTimeAfterItsFreezeWithTheCameraClosingIn) {
    // A second for the camera to settle into its fight view, from which the closing in is
    // measured.
    s.frames(60);
    MOKADO::Hero* loser = s.bot();
    const float sizeBefore = camera->orthographicSize;
    const float offBefore =
        std::abs(camera->transform()->position().x - loser->bodyRbd->transform()->position().x);
    // The knocking-out blow is a strong one: its freeze comes first.
    MOKADO::ImpactEffects::inst->strike(*loser, *loser->headRbd->gameObject(), {-1.5f, 2.0f}, 20.0f, 20.0f,
                                        true);
    loser->attacked(10000.0f);
    s.frames(1);
    ASSERT_EQ(moment->phase(), Phase::Slow);
    EXPECT_EQ(s.screen(), "KnockOutPanel") << "the fight's buttons and bars leave the bodies in view";
    EXPECT_EQ(s.rt.timeScale(), 0.0f) << "the blow's freeze is not cut short";
    // About 0.13 s, longer than the full blow's 0.10 s freeze, so the slow motion is under way
    // when it is read.
    s.frames(8);
    EXPECT_FLOAT_EQ(s.rt.timeScale(), 0.25f);
    // A quarter of the usual 0.02 s. With the step left at 0.02, a slowed frame of about 0.004 s
    // would move the bodies only about every fifth frame.
    EXPECT_FLOAT_EQ(s.rt.fixedDeltaTime(), 0.005f) << "the slowed fight steps every frame, not in jerks";
    // Nine frames have already run since the knock-out: one, then eight.
    int frames = 9;
    double slow = 0.0;
    for (; frames < 3000 && moment->phase() == Phase::Slow; ++frames) {
        s.frames(1);
        slow += s.rt.deltaTime();
    }
    EXPECT_EQ(moment->phase(), Phase::Fall);
    // The few slowed frames before the loop are not in the sum, which the tolerance covers. One
    // second at quarter speed is four of the player's, about 240 frames.
    EXPECT_NEAR(slow, 1.0, 0.03) << "about a second of game time";
    EXPECT_GT(frames, 200) << "which takes the player about four seconds";
    EXPECT_EQ(s.rt.timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(s.rt.fixedDeltaTime(), 0.02f);
    EXPECT_LT(camera->orthographicSize, sizeBefore);
    EXPECT_LT(std::abs(camera->transform()->position().x - loser->bodyRbd->transform()->position().x),
              offBefore)
        << "the camera turned to the loser";
}

TEST(MomentResult, TheMatchMovesOnAtOnceAndItsResultScreenComesASecondAndAHalfAfterTheSlowMotion) {
    const struct {
        bool playerLoses;
        const char* screen;
        MOKADO::GameState state;
        int wins;
    } cases[] = {{false, "WinMatchPanel", MOKADO::GS_WIN_MATCH, 1},
                 {true, "LooseMatchPanel", MOKADO::GS_LOOSE_MATCH, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        BoxingScene s;
        s.fight();
        // Fetched anew in each pass, as each pass builds its own scene and with it its own moment.
        KoMoment* moment = KoMoment::inst.get();
        // Without the replay, the fall leads straight to the result screen.
        moment->replay = false;
        (c.playerLoses ? s.player() : s.bot())->attacked(10000.0f);
        s.frames(2);
        EXPECT_EQ(s.state(), c.state) << "the match's states move as before";
        // Read while the knock-out is still on screen, so the win does not wait for the result
        // screen to be saved.
        EXPECT_EQ(s.saved().botIndex, c.wins) << "a win is saved at once";
        EXPECT_EQ(s.screen(), "KnockOutPanel");
        for (int i = 0; i < 600 && moment->phase() == Phase::Slow; ++i)
            s.frames(1);
        ASSERT_EQ(moment->phase(), Phase::Fall);
        double fall = 0.0;
        // Ends when the screen changes, so the sum is the game time from the end of the slow
        // motion to the result.
        for (int i = 0; i < 600 && s.screen() == "KnockOutPanel"; ++i) {
            s.frames(1);
            fall += s.rt.deltaTime();
        }
        EXPECT_NEAR(fall, 1.5, 0.02);
        EXPECT_EQ(s.screen(), c.screen);
        EXPECT_EQ(moment->phase(), Phase::Watching);
        EXPECT_EQ(s.rt.timeScale(), 1.0f);
    }
}

TEST_F(Moment, TheReplayPlaysTheLastThreeSecondsFromTheKeptPosesAndGivesTheBodiesBack) {
    // Five seconds of fight, so the ring holds more than the three that the replay goes back.
    s.frames(300);
    const std::vector<engine::Rigidbody2D*> parts = bodies();
    s.bot()->attacked(10000.0f);
    s.frames(1);
    const MOKADO::PoseRing& ring = moment->track().ring();
    // Poses and bodies are matched by index below, so the counts must agree first.
    ASSERT_EQ(ring.bodies(), parts.size());
    // The newest sample is the bodies as the knock-out left them.
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const engine::Vector3 p = parts[i]->transform()->position();
        EXPECT_FLOAT_EQ(ring.posesAt(ring.size() - 1)[i].x, p.x) << i;
        EXPECT_FLOAT_EQ(ring.posesAt(ring.size() - 1)[i].angle, parts[i]->transform()->worldAngle()) << i;
    }
    // Copied now, because the ring goes on recording after the knock-out and its newest time moves
    // on.
    const double knockOut = ring.newestTime();
    through(Phase::Slow);
    through(Phase::Fall);
    ASSERT_EQ(moment->phase(), Phase::Replay);
    // The replay covers 3.5 s of game time: three before the knock-out and half a second after it.
    EXPECT_NEAR(moment->replayFrom(), knockOut - 3.0, 1e-6);
    EXPECT_NEAR(moment->replayTo(), knockOut + 0.5, 0.02) << "and the blow's first half second";
    EXPECT_EQ(s.rt.timeScale(), 0.0f) << "no second simulation: the physics stands still";
    EXPECT_EQ(s.screen(), "KnockOutPanel");
    EXPECT_TRUE(s.uiObject("KnockOutPanel/Replay")->activeInHierarchy());

    std::vector<MOKADO::BodyPose> expected(parts.size());
    float apart = 0.0f; // how far the replay has the bodies from where the physics holds them
    for (int frame = 0; frame < 120; ++frame) {
        s.frames(1);
        ASSERT_EQ(moment->phase(), Phase::Replay);
        // Sampled at the replay's own clock, so the bodies on screen must match the kept poses at
        // that very moment.
        ring.sample(moment->replayClock(), expected);
        for (std::size_t i = 0; i < parts.size(); ++i) {
            const engine::Vector3 p = parts[i]->transform()->position();
            EXPECT_NEAR(p.x, expected[i].x, 1e-4) << i;
            EXPECT_NEAR(p.y, expected[i].y, 1e-4) << i;
            // The transform is what is drawn and the rigidbody's position is where the physics has
            // the body. The replay moves the first and leaves the second, so the gap grows as the
            // fallen loser is shown standing.
            apart = std::max(apart, std::abs(p.y - parts[i]->position().y));
        }
    }
    // 120 frames are two seconds for the player, and half of that is one second of the recording.
    EXPECT_NEAR(moment->replayClock() - moment->replayFrom(), 2.0 * 0.5, 0.02) << "at half speed";
    EXPECT_GT(apart, 0.3f) << "the replay stands the loser up again";

    // Pressed with most of the recording still to come, so the return of the bodies is tested from
    // the middle of a replay.
    s.press("SkipButton");
    EXPECT_EQ(moment->phase(), Phase::Watching);
    EXPECT_EQ(s.screen(), "WinMatchPanel");
    // The bodies never left their physics: they are back on them.
    for (engine::Rigidbody2D* rb : parts) {
        EXPECT_NEAR(rb->transform()->position().x, rb->position().x, 1e-4);
        EXPECT_NEAR(rb->transform()->position().y, rb->position().y, 1e-4);
    }
    EXPECT_EQ(s.rt.timeScale(), 1.0f);
}

TEST(MomentSkip, ATapEnterOrAPadButtonSkipsTheReplay) {
    const std::pair<const char*, std::function<void(BoxingScene&)>> inputs[] = {
        {"a tap", [](BoxingScene& s) { s.press("SkipButton"); }},
        {"Enter",
         [](BoxingScene& s) { s.rt.system<engine::InputSystem>().keyDown(engine::KeyCode::Return); }},
        {"the pad's A",
         [](BoxingScene& s) {
             s.rt.system<engine::InputSystem>().gamepadButton(0, engine::GamepadButton::South, true);
         }},
        {"the pad's Start",
         [](BoxingScene& s) {
             s.rt.system<engine::InputSystem>().gamepadButton(0, engine::GamepadButton::Start, true);
         }},
    };
    for (const auto& [name, input] : inputs) {
        SCOPED_TRACE(name);
        BoxingScene s;
        s.fight();
        KoMoment* moment = KoMoment::inst.get();
        // Shorter phases only bring the replay on sooner: 0.2 s at quarter speed is 0.8 s for the
        // player.
        moment->slowSeconds = 0.2f;
        moment->resultDelay = 0.1f;
        s.frames(60);
        s.player()->attacked(10000.0f);
        for (int i = 0; i < 600 && moment->phase() != Phase::Replay; ++i)
            s.frames(1);
        ASSERT_EQ(moment->phase(), Phase::Replay);
        // The replay is well under way before the input arrives, so no press from earlier can be
        // what skips it.
        s.frames(10);
        auto& keys = s.rt.system<engine::InputSystem>();
        // Starts a clean input frame, so the press counts as new in the frame run next.
        keys.newFrame();
        input(s);
        s.rt.frame(match_test::Frame);
        keys.newFrame();
        // All three are released whichever was pressed, so one ending serves every case.
        keys.keyUp(engine::KeyCode::Return);
        keys.gamepadButton(0, engine::GamepadButton::South, false);
        keys.gamepadButton(0, engine::GamepadButton::Start, false);
        s.rt.frame(match_test::Frame);
        EXPECT_EQ(moment->phase(), Phase::Watching);
        EXPECT_EQ(s.screen(), "LooseMatchPanel");
    }
}

TEST(MomentRun, ARunBegunWithoutTheShowHasNoMomentAndTheNextRunHasItAgain) {
    // In this order: a run without the show must not leave the next one without it.
    for (const bool show : {false, true}) {
        MOKADO::RunSetup setup;
        // Set before the world is built, since the run takes its setup when it begins.
        setup.knockOutShow = show;
        game_test::GameWorld world("moment_run_", setup);
        world.setUpGame();
        world.rt.loadScene("boxing");
        world.frames(2);
        // The component is there in both runs; without the show it is switched off, not absent.
        ASSERT_NE(KoMoment::inst.get(), nullptr);
        EXPECT_EQ(KoMoment::inst->isActiveAndEnabled(), show) << "knockOutShow " << show;
    }
}

} // namespace
