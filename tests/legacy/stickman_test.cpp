// The stick figure's physics step and per-frame step: speed, walls, jumps, tilt, turning and punches.
#include "stickman_fixture.h"

#include "engine/core/debug.h"

#include <algorithm>
#include <cmath>

namespace legacy_test {
namespace {

// One run at full deflection. The expected speed is signed: 10 on the ground and half of that in
// the air, negative to the left.
struct RunCase {
    const char* name;
    bool onGround;
    KeyCode key;
    float velocityX;
};

class StickmanRunTest : public StickmanTest, public ::testing::WithParamInterface<RunCase> {};

TEST_P(StickmanRunTest, FullDeflectionGivesTopSpeedOnTheGroundAndHalfInTheAir) {
    const RunCase& c = GetParam();
    if (c.onGround) {
        floor();
        makeFigure({0, HalfHeight});
    } else {
        // With no floor and no gravity the figure stays in the air for as long as the test needs.
        makeFigure({0, 20}, {.gravityScale = 0});
    }
    // Gives the ground probe time to report before its answer is relied on.
    frames(5);
    ASSERT_EQ(figure->grounded, c.onGround);

    holdFully(c.key);
    // Makes sure the smoothed axis really is at its end, since at 0.9 the speed would be 9 and the
    // failure misleading. The sign is dropped because half the cases run left.
    ASSERT_FLOAT_EQ(std::fabs(Input::getAxis("Horizontal")), 1.0f);
    // One more step, so that the velocity checked was set with the axis at its end.
    frames(1);
    EXPECT_NEAR(body->velocity().x, c.velocityX, 1e-4f);
    // The animator gets the size of the input without its sign, so running left also reads 1.
    EXPECT_FLOAT_EQ(animator->getFloat("speed"), 1.0f);
}

// Arrows and letters are mixed to show that both drive the same axis. The names become part of the
// test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Stickman, StickmanRunTest,
                         ::testing::Values(RunCase{"groundRight", true, KeyCode::RightArrow, 10.0f},
                                           RunCase{"groundLeft", true, KeyCode::A, -10.0f},
                                           RunCase{"airRight", false, KeyCode::D, 5.0f},
                                           RunCase{"airLeft", false, KeyCode::LeftArrow, -5.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

struct WallCase {
    const char* name;
    int layer;       // of the box beside the figure
    bool walled;     // what the wall probe should report
    float velocityX; // after one step with the axis at 1
};

class StickmanWallTest : public StickmanTest, public ::testing::WithParamInterface<WallCase> {};

// In the air, a wall at the probe makes the figure leave its velocity alone; a box on another
// layer does not count, and the input gives 10 * 0.5 = 5.
TEST_P(StickmanWallTest, InTheAirAgainstAWallInputIsIgnoredAndTheVelocityKept) {
    const WallCase& c = GetParam();
    makeFigure({0, 20}, {.gravityScale = 0});
    holdFully(KeyCode::RightArrow);
    // The box comes once the axis is at 1, with the figure put back beside it: its left face is 0.2 from
    // the figure's side and 0.15 from the wall probe's centre.
    figure->transform()->setPosition({0, 20});
    staticBox("Box", {1.0f, 20}, {1, 4}, c.layer);

    // Unlike anything the input could give, so a kept velocity is easy to tell from one that was
    // set.
    const Vector2 drift{-0.5f, 1.0f};
    body->setVelocity(drift);
    // One step only: at 5 units a second the unwalled figure moves 0.1 and has not yet crossed the
    // 0.2 gap to the box.
    frames(1);
    EXPECT_EQ(figure->walled, c.walled);
    EXPECT_NEAR(body->velocity().x, c.velocityX, 1e-4f);
    if (c.walled) {
        // Eleven steps at -0.5 move the figure 0.11 away, which leaves the probe's centre 0.26
        // from the wall, still within its reach. Beyond that the input would take over again.
        frames(10);
        EXPECT_NEAR(body->velocity().x, drift.x, 1e-4f);
        EXPECT_NEAR(body->velocity().y, drift.y, 1e-4f);
    }
}

INSTANTIATE_TEST_SUITE_P(Stickman, StickmanWallTest,
                         ::testing::Values(WallCase{"wallLayer", WallLayer, true, -0.5f},
                                           WallCase{"otherLayer", 0, false, 5.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// The counterpart of the test in the air: the wall probe reports the wall, yet on the ground the
// input still sets the speed.
TEST_F(StickmanTest, OnTheGroundAWallDoesNotStopTheInput) {
    floor();
    makeFigure({0, HalfHeight});
    staticBox("Wall", {1.2f, 2}, {1, 4}, WallLayer); // in the probe's reach, 0.4 from the figure's side
    frames(3);
    input().keyDown(KeyCode::RightArrow);
    frames(1);
    ASSERT_TRUE(figure->walled);
    ASSERT_TRUE(figure->grounded);
    // Without this the next check could pass with both sides at 0.
    EXPECT_GT(Input::getAxis("Horizontal"), 0.0f);
    // After one frame the axis is only part of the way up, so the speed is compared with its
    // present value times 10.
    EXPECT_NEAR(body->velocity().x, Input::getAxis("Horizontal") * 10.0f, 1e-4f);
}

// A jump adds 700 * 0.02 / 1.4 = 10 to the upward speed, and jumpsOnSpace() asks for a rise of
// more than 5 within two frames, which a refused press does not give.
TEST_F(StickmanTest, OneJumpFromTheGroundAndOneInTheAirUntilItLands) {
    floor();
    makeFigure({0, HalfHeight});
    frames(5);
    ASSERT_TRUE(figure->grounded);

    EXPECT_TRUE(jumpsOnSpace()) << "from the ground";
    // Long enough for the ground probe to leave the floor, so that the next press counts as one in
    // the air.
    frames(12);
    ASSERT_FALSE(figure->grounded);
    EXPECT_TRUE(jumpsOnSpace()) << "in the air";
    frames(5);
    EXPECT_FALSE(jumpsOnSpace()) << "a third before landing";

    int landing = 0;
    // The limit, 500 frames or 10 seconds, turns a figure that never lands into a failed check
    // instead of an endless loop.
    while (!figure->grounded && landing < 500) {
        frames(1);
        ++landing;
    }
    ASSERT_TRUE(figure->grounded) << "lands again";
    frames(3);
    EXPECT_TRUE(jumpsOnSpace()) << "from the ground after landing";
    frames(12);
    EXPECT_TRUE(jumpsOnSpace()) << "landing re-armed the jump in the air";
}

// The ledge reaches only to x = 1, so the run carries the figure off it without a jump. The jump
// in the air must be there all the same, and just once.
TEST_F(StickmanTest, WalkingOffAnEdgeLeavesOneJumpInTheAir) {
    staticBox("Ledge", {0, -0.5f}, {2, 1}, GroundLayer);
    makeFigure({0, HalfHeight});
    frames(5);
    holdFully(KeyCode::RightArrow);
    // Releasing the key does not bring it back: by then it is past the edge and falling.
    input().keyUp(KeyCode::RightArrow);
    frames(5);
    ASSERT_FALSE(figure->grounded);
    EXPECT_TRUE(jumpsOnSpace());
    frames(5);
    EXPECT_FALSE(jumpsOnSpace());
}

// The flag has to drop in the frame of the press, while the feet are still near the floor; waiting
// for the probe to lose the ground would hold back the animator's take-off.
TEST_F(StickmanTest, JumpingSetsGroundFalseForTheAnimatorAtOnce) {
    floor();
    makeFigure({0, HalfHeight});
    frames(5);
    ASSERT_TRUE(animator->getBool("ground"));
    tap(KeyCode::Space);
    EXPECT_FALSE(animator->getBool("ground"));
    frames(10);
    EXPECT_GT(animator->getFloat("vSpeed"), 0.0f) << "rising";
}

// Angles are in degrees, counter-clockwise positive: 10 is within the limit and stays, while -170
// comes back to -15.
struct TiltCase {
    const char* name;
    float angle;
    float expected;
};

class StickmanTiltTest : public StickmanTest, public ::testing::WithParamInterface<TiltCase> {};

TEST_P(StickmanTiltTest, LeanIsLimitedToFifteenDegreesEitherWay) {
    makeFigure({0, 20}, {.gravityScale = 0});
    frames(1);
    // Set between two frames, so the next frame's step finds the lean and limits it.
    figure->transform()->setLocalAngle(GetParam().angle);
    frames(1);
    EXPECT_NEAR(figure->transform()->localAngle(), GetParam().expected, 1e-3f);
}

// 200 degrees reads as -160 (the angle is taken signed), so it goes back to the clockwise limit.
INSTANTIATE_TEST_SUITE_P(Stickman, StickmanTiltTest,
                         ::testing::Values(TiltCase{"ccw20", 20, 15}, TiltCase{"cw20", -20, -15},
                                           TiltCase{"ccw10", 10, 10}, TiltCase{"cwLimit", -15, -15},
                                           TiltCase{"ccw200", 200, -15}, TiltCase{"cw170", -170, -15}),
                         [](const auto& info) { return std::string(info.param.name); });

// The turn depends on the direction of the input and not on its strength, so the first frame of a
// press is enough, and an axis at 0 leaves the facing as it was.
TEST_F(StickmanTest, TurnsWhenTheInputChangesDirectionOnly) {
    floor();
    makeFigure({0, HalfHeight});
    frames(3);
    ASSERT_TRUE(figure->facingRight);

    input().keyDown(KeyCode::LeftArrow);
    frames(1);
    EXPECT_FALSE(figure->facingRight);
    EXPECT_FLOAT_EQ(figure->transform()->localScale().x, -1.0f);
    // The wall probe is a child at local x = 0.35, so mirroring the figure's scale moves it to the
    // new front.
    EXPECT_LT(figure->wallCheck->position().x, figure->transform()->position().x) << "probes ahead";

    frames(10);
    input().keyUp(KeyCode::LeftArrow);
    frames(30); // the axis falls back to 0: no turn
    EXPECT_FALSE(figure->facingRight);

    input().keyDown(KeyCode::RightArrow);
    frames(1);
    EXPECT_TRUE(figure->facingRight);
    EXPECT_FLOAT_EQ(figure->transform()->localScale().x, 1.0f);
}

// Calls flip() directly without running a frame. Only the sign of x changes, so the size survives
// and a second flip restores the first state.
TEST_F(StickmanTest, FlipMirrorsWhateverScaleTheFigureHas) {
    makeFigure({0, 20}, {.gravityScale = 0});
    figure->transform()->setLocalScale({1.5f, 2.0f, 1.0f});
    figure->flip();
    EXPECT_FALSE(figure->facingRight);
    EXPECT_FLOAT_EQ(figure->transform()->localScale().x, -1.5f);
    EXPECT_FLOAT_EQ(figure->transform()->localScale().y, 2.0f);
    figure->flip();
    EXPECT_TRUE(figure->facingRight);
    EXPECT_FLOAT_EQ(figure->transform()->localScale().x, 1.5f);
}

// In "stickmanState" 3 asks for the punch and 1 is the resting value. Three rounds show that the
// hand-back leaves the figure ready to punch again.
TEST_F(StickmanTest, EveryWPressAsksForAPunchAndTheClipsEndHandsBack) {
    floor();
    makeFigure({0, HalfHeight});
    frames(2);
    for (int press = 0; press < 3; ++press) {
        tap(KeyCode::W);
        EXPECT_EQ(animator->getInteger("stickmanState"), 3) << "press " << press;
        // Sent by hand, because the test controller's single state has no clip that could end.
        EXPECT_EQ(figure->gameObject()->sendMessage("endPunch"), 1);
        EXPECT_EQ(animator->getInteger("stickmanState"), 1) << "press " << press;
    }
    EXPECT_EQ(figure->state(), Vostrel::Stickman::StickmanState::IDLE) << "the figure's own state stays";
}

// The coin hangs between the figure and the floor, so one fall gives both events: it passes
// through the trigger and then lands.
TEST_F(StickmanTest, LogsCollisionsAndTriggerEntriesThroughTheFrameworkLog) {
    floor();
    runtime.beginBatch();
    GameObject* coin = runtime.createGameObject("Coin");
    coin->transform()->setPosition({0, 1.5f});
    auto* trigger = coin->addComponent<CircleCollider2D>();
    trigger->isTrigger = true;
    trigger->radius = 0.3f;
    runtime.endBatch();

    // The fixture turns this log off at the start and again at the end, so the test has to switch
    // it on for itself.
    ZYNLog::enable();
    makeFigure({0, 3});
    // 1.2 seconds, time enough for the feet to fall from 2.05 to the floor.
    frames(60);
    // Whole entries are compared, so the exact text counts, down to the missing space before the
    // object's name.
    EXPECT_NE(std::find(engineLog.begin(), engineLog.end(), "Stickman TriggerCoin"), engineLog.end());
    EXPECT_NE(std::find(engineLog.begin(), engineLog.end(), "Stickman CollisionFloor Stickman"),
              engineLog.end());
}

// A setup with one piece left out, and the words that should name that piece in the error.
struct MissingCase {
    const char* name;
    FigureSetup setup;
    const char* message;
};

class StickmanIncompleteTest : public StickmanTest, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(StickmanIncompleteTest, AFigureWithoutBodyOrProbesSaysSoAndStandsStill) {
    floor();
    makeFigure({0, HalfHeight}, GetParam().setup);
    // Run and jump are both asked for, so a figure that still worked would move.
    input().keyDown(KeyCode::RightArrow);
    input().keyDown(KeyCode::Space);
    frames(10);
    EXPECT_FALSE(figure->enabled());
    const std::string expected =
        std::string("error: Stickman \"Stickman\" needs ") + GetParam().message + "; it stays still";
    // Exactly one: the figure complains once and then stays disabled, instead of repeating itself
    // on each of the ten frames.
    EXPECT_EQ(std::count(engineLog.begin(), engineLog.end(), expected), 1);
    // The case without a body leaves the fixture's pointer null.
    if (body) {
        EXPECT_FLOAT_EQ(body->velocity().x, 0.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Stickman, StickmanIncompleteTest,
    ::testing::Values(MissingCase{"noBody", {.body = false}, "a Rigidbody2D on its object"},
                      MissingCase{"noGroundCheck", {.groundCheck = false}, "a groundCheck point"},
                      MissingCase{"noWallCheck", {.wallCheck = false}, "a wallCheck point"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace legacy_test
