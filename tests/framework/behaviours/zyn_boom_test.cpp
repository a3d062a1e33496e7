/*
 * Tests the bomb from contact to blast. A contact with a listed tag marks the bomb as spent and
 * fires its animator trigger at once; the blast follows on the next frame, and the push on bodies
 * shows after the physics step that comes next. Most tests skip physics for the contact and call
 * the collision handler directly, while one lets a real ball hit the bomb to check this timing
 * frame by frame. The push tests call explose themselves and compare velocities after a single
 * step.
 */
#include "framework/behaviours/zyn_boom.h"

#include "behaviour_fixture.h"

#include "engine/physics/collider_2d.h"
#include "engine/physics/collision_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/animator.h"
#include "engine/render/animator_controller.h"

#include <memory>
#include <string>
#include <vector>

namespace behaviours_test {
namespace {

using behaviours_test::PrintTo;

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using test_support::entriesNamed;

// Frames of exactly one fixed step let a test count physics steps by counting frames.
constexpr float Step = engine::Runtime::DefaultFixedDeltaTime;

// A controller with one trigger and a single state without transitions. Nothing consumes the
// trigger once it is set, so tests can still read it frames later.
std::shared_ptr<const engine::AnimatorController> explodingController() {
    static const nlohmann::json doc = {{"parameters", {{{"name", "explosion"}, {"type", "trigger"}}}},
                                       {"states", {{{"name", "armed"}}}}};
    return std::make_shared<const engine::AnimatorController>(engine::AnimatorController::parse(doc, "bomb"));
}

// Creates a bomb with an animator but no collider, so no physics contact can set it off unless a
// test adds one.
class ZYNBoomTest : public BehaviourTest {
protected:
    ZYNBoomTest() {
        boom = make<ZYNBoom>("Bomb");
        withAnimator(boom->gameObject());
    }

    static engine::Animator* withAnimator(GameObject* go) {
        auto* animator = go->addComponent<engine::Animator>();
        animator->setController(explodingController());
        return animator;
    }
    // Reads the pending trigger as a bool; the object must have an animator.
    static bool triggered(const GameObject* go) {
        return go->getComponent<engine::Animator>()->getBool("explosion");
    }

    /// A weightless dynamic box of mass 1; static (no body) when `dynamic` is false.
    GameObject* body(const std::string& name, Vector3 at, bool dynamic = true, Vector2 size = {0.2f, 0.2f}) {
        runtime.beginBatch();
        GameObject* go = runtime.createGameObject(name);
        go->transform()->setPosition(at);
        if (dynamic) go->addComponent<engine::Rigidbody2D>()->setGravityScale(0.0f);
        go->addComponent<engine::BoxCollider2D>()->size = size;
        runtime.endBatch();
        return go;
    }
    // Only for objects made with a body; a static one has no Rigidbody2D to ask.
    static Vector2 velocity(const GameObject* go) {
        return go->getComponent<engine::Rigidbody2D>()->velocity();
    }

    // Delivers a contact straight to the handler, with no physics involved. Only the other object
    // and its transform are filled in, so a handler that starts reading more of the collision
    // needs more set here.
    void hitBy(GameObject* other) {
        engine::Collision2D c;
        c.gameObject = other;
        c.transform = other->transform();
        boom->onCollisionEnter2D(c);
    }

    ZYNBoom* boom = nullptr;
};

// `alreadySpent` is the bomb's state before the hit; the last two fields are the expected results.
// `goesOff` stands for a new explosion, so it is false for a spent bomb even when the tag is
// listed.
struct ContactCase {
    const char* name;
    std::vector<std::string> tags;
    const char* otherTag;
    bool alreadySpent;
    bool goesOff;
    bool toldColliBom;
};

class ZYNBoomContact : public ZYNBoomTest, public ::testing::WithParamInterface<ContactCase> {};

TEST_P(ZYNBoomContact, GoesOffOnlyOnceForAListedTag) {
    const ContactCase& c = GetParam();
    // The fixture's destructor disables the log again, so this does not carry over into the next
    // test.
    ZYNLog::enable();
    boom->explosion_tags = c.tags;
    boom->explosion = c.alreadySpent;
    GameObject* hitter = makeRecorded("Hitter");
    hitter->setTag(c.otherTag);
    recorder(hitter)->answer("colliBom");
    // Sits two units to the right, so a blast shows as a positive x velocity.
    GameObject* probe = body("Probe", {2, 0});
    runFrames(1);

    hitBy(hitter);
    // A spent bomb keeps its flag, so the flag alone cannot tell a new explosion from an old one;
    // the trigger, the log and the probe do that.
    EXPECT_EQ(boom->explosion, c.goesOff || c.alreadySpent);
    EXPECT_EQ(triggered(boom->gameObject()), c.goesOff);
    EXPECT_EQ(entriesNamed(log, "colliBom").size(), c.toldColliBom ? 1u : 0u);
    // Leaves time for the delayed blast and for the physics step after it that moves the probe.
    runFrames(6);
    EXPECT_EQ(logged("Explosion !!"), c.goesOff ? 1 : 0);
    EXPECT_EQ(velocity(probe).x > 0.0f, c.goesOff);
}

INSTANTIATE_TEST_SUITE_P(
    Tags, ZYNBoomContact,
    ::testing::Values(ContactCase{"ListedTag", {"ENEMY_TG", "PLAYER_TG"}, "PLAYER_TG", false, true, false},
                      ContactCase{"UnlistedTag", {"PLAYER_TG"}, "ENEMY_TG", false, false, false},
                      ContactCase{"EmptyListNeverGoesOff", {}, "Untagged", false, false, false},
                      ContactCase{"ListedBallIsToldColliBom", {"BALL_TG"}, "BALL_TG", false, true, true},
                      ContactCase{"UnlistedBallHearsNothing", {"PLAYER_TG"}, "BALL_TG", false, false, false},
                      ContactCase{"SpentBombIgnoresAListedTag", {"BALL_TG"}, "BALL_TG", true, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ZYNBoomTest, ASecondCollisionWithASpentBombDoesNothing) {
    ZYNLog::enable();
    boom->explosion_tags = {"BALL_TG"};
    GameObject* ball = body("Ball", {2, 0});
    ball->setTag("BALL_TG");
    ball->addComponent<test_support::RecordingComponent>(log)->answer("colliBom");
    runFrames(1);

    hitBy(ball);
    runFrames(3);
    // Clears the trigger left by the first hit; otherwise a second firing could not be told from
    // the first.
    boom->gameObject()->getComponent<engine::Animator>()->resetTrigger("explosion");
    hitBy(ball);
    runFrames(3);
    EXPECT_FALSE(triggered(boom->gameObject()));
    EXPECT_EQ(entriesNamed(log, "colliBom").size(), 1u);
    EXPECT_EQ(logged("Explosion !!"), 1);
}

TEST_F(ZYNBoomTest, ARealCollisionExplodesOnTheNextFrameAndSetsOffNeighboursTaggedBoom) {
    boom->explosion_tags = {"BALL_TG"};
    // Gives the bomb a shape to hit. Without a rigid body it stays in place, and the ball supplies
    // the moving body the contact needs.
    boom->gameObject()->addComponent<engine::BoxCollider2D>();
    GameObject* ball = body("Ball", {0, 1.5f}, true, {0.5f, 0.5f});
    ball->setTag("BALL_TG");
    // 10 units per second is 0.2 per step, so the ball covers the 1.5 units to the bomb's centre
    // in fewer than 8 steps.
    ball->getComponent<engine::Rigidbody2D>()->setVelocity({0, -10});
    ball->addComponent<test_support::RecordingComponent>(log)->answer("colliBom");
    GameObject* barrel = body("Barrel", {3, 0});
    barrel->setTag("BOOM_TG");
    withAnimator(barrel);
    GameObject* crate = body("Crate", {-3, 0}); // has an animator, but is not tagged to explode
    withAnimator(crate);

    int frames = 0;
    // Stops on the very frame of the contact, which the frame-by-frame checks below rely on; the
    // limit of 30 keeps a miss from looping forever.
    while (!boom->explosion && frames++ < 30)
        runtime.frame(Step);
    ASSERT_TRUE(boom->explosion);
    EXPECT_TRUE(triggered(boom->gameObject()));
    EXPECT_EQ(entriesNamed(log, "colliBom"), (test_support::CallLog{"Ball:colliBom"}));
    EXPECT_FALSE(triggered(barrel)) << "explose waits for the next frame";

    runtime.frame(Step);
    // The blast itself sets off the barrel, through its tag; the crate is just as near and gets
    // only the push.
    EXPECT_TRUE(triggered(barrel));
    EXPECT_FALSE(triggered(crate));
    EXPECT_EQ(velocity(barrel), Vector2{}) << "the force acts in the next physics step";

    runtime.frame(Step);
    // Both boxes are 3 units away, so they get the full push, equal and opposite.
    const float push = boom->power * boom->radius * Step; // a unit mass, one step
    EXPECT_NEAR(velocity(barrel).x, push, 1e-4f);
    EXPECT_NEAR(velocity(crate).x, -push, 1e-4f);
    EXPECT_NEAR(velocity(barrel).y, 0.0f, 1e-4f);
}

// `at` may have a depth, which the 2D physics ignores but the blast counts in its distance.
struct PushCase {
    const char* name;
    Vector3 at;
    Vector2 velocity; // after one step
};

class ZYNBoomPush : public ZYNBoomTest, public ::testing::WithParamInterface<PushCase> {};

// The push follows the offset from the bomb, scaled to length 1 only when it is longer than that.
// At (3, 4) the distance is 5 and the direction (0.6, 0.8); at (0, 0.5) the offset is used as it
// is, giving half a push. At (4.95, 0, 1) the distance is about 5.05, just over the radius of 5,
// so nothing moves.
TEST_P(ZYNBoomPush, PushesAwayByPowerTimesRadiusWithinTheThreeDimensionalReach) {
    const PushCase& c = GetParam();
    ZYNLog::enable();
    GameObject* crate = body("Crate", c.at);
    // Lies about 1.4 units away, well within reach, so the blast has to cope with a collider that
    // has no body.
    body("Wall", {1, 1}, false); // no rigid body: passed over
    runFrames(1);

    boom->explose();
    runtime.frame(Step);
    EXPECT_NEAR(velocity(crate).x, c.velocity.x, 1e-4f);
    EXPECT_NEAR(velocity(crate).y, c.velocity.y, 1e-4f);
    // The query works in 2D, so the box at depth 1 is found at 4.95 units and logged, although its
    // 3D distance then rules out a push.
    EXPECT_EQ(logged("AddExplosionForce:Crate"), 1) << "every body the query finds is offered the push";
    EXPECT_EQ(logged("Explosion !!"), 1);
    EXPECT_EQ(logged("warning"), 0);
}

// power 10, radius 5, one step of 0.02 s on a unit mass: a full push changes the velocity by 1.
INSTANTIATE_TEST_SUITE_P(Reach, ZYNBoomPush,
                         ::testing::Values(PushCase{"OnTheRim", {3, 4}, {0.6f, 0.8f}},
                                           PushCase{"OneUnitAway", {-1, 0}, {-1, 0}},
                                           PushCase{"CloserThanOneUnitIsPushedLess", {0, 0.5f}, {0, 0.5f}},
                                           PushCase{"AtTheCentreNone", {0, 0}, {0, 0}},
                                           PushCase{"DepthCountsInTheDistance", {0.6f, 0, 0.8f}, {0.6f, 0}},
                                           PushCase{"JustOutsideByDepthNone", {4.95f, 0, 1}, {0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ZYNBoomTest, TheDestroyMessageRemovesTheBomb) {
    runFrames(1);
    // The 1 shows that the message found a handler; the object is looked up only after another
    // frame has run.
    EXPECT_EQ(boom->gameObject()->sendMessage("destroy"), 1);
    runFrames(1);
    EXPECT_TRUE(runtime.find("Bomb") == nullptr);
}

} // namespace
} // namespace behaviours_test
