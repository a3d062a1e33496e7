#include "physics_fixture.h"

#include "engine/core/mathf.h"
#include "engine/physics/joint_2d.h"

#include <cmath>

namespace physics_test {

namespace {

// The parts of one pendulum. The runtime owns the objects, so a pointer here is stale once its
// object is destroyed.
struct Pendulum {
    GameObject* anchor;
    GameObject* bob;
    HingeJoint2D* hinge;
};

} // namespace

class JointTest : public PhysicsTest {
protected:
    // A static anchor with a rod held out sideways, pinned at its left end to the anchor's centre.
    Pendulum pendulum(bool limits) {
        GameObject* anchor = box("Anchor", {0, 5}, {0.2f, 0.2f}, RigidbodyType2D::Static);
        // box() gives a static object no rigid body, but connectedBody needs one, so it is added
        // here and made static.
        anchor->addComponent<Rigidbody2D>()->setBodyType(RigidbodyType2D::Static);
        rt.beginBatch();
        GameObject* bob = rt.createGameObject("Bob");
        bob->setLayer(9);
        bob->transform()->setPosition({1, 5});
        bob->addComponent<Rigidbody2D>();
        bob->addComponent<BoxCollider2D>()->size = {2.0f, 0.2f};
        auto* hinge = bob->addComponent<HingeJoint2D>();
        hinge->connectedBody = anchor->getComponent<Rigidbody2D>();
        // In the bob's own space: the bob sits at (1, 5), so (-1, 0) lands on the anchor's centre
        // at (0, 5).
        hinge->anchor = {-1, 0};
        hinge->useLimits = limits;
        hinge->limits = {-30.0f, 30.0f};
        rt.endBatch();
        return {anchor, bob, hinge};
    }
};

TEST_F(JointTest, MovingTheTransformOfABodyTurnedPastHalfARevolutionKeepsItsJointWhole) {
    // Two rods hinged end to end, spun together past 180 degrees with no gravity: the joint is at rest
    // while each body has counted more than half a turn, which its transform (within one turn) cannot say.
    world().setGravity({0, 0});
    rt.beginBatch();
    GameObject* a = rt.createGameObject("A");
    a->transform()->setPosition({0, 5});
    auto* ra = a->addComponent<Rigidbody2D>();
    a->addComponent<BoxCollider2D>()->size = {2.0f, 0.2f};
    GameObject* b = rt.createGameObject("B");
    b->setLayer(9);
    b->transform()->setPosition({2, 5});
    auto* rb = b->addComponent<Rigidbody2D>();
    b->addComponent<BoxCollider2D>()->size = {2.0f, 0.2f};
    auto* hinge = b->addComponent<HingeJoint2D>();
    hinge->connectedBody = ra;
    hinge->anchor = {-1, 0};
    hinge->useLimits = true;
    hinge->limits = {-20.0f, 20.0f};
    rt.endBatch();
    seconds(0.05f);
    // Turning as one about the hinge between them, at 300 degrees a second.
    const float w = 300.0f * Mathf::Deg2Rad;
    ra->setAngularVelocity(300.0f);
    rb->setAngularVelocity(300.0f);
    ra->setVelocity({0.0f, -w});
    rb->setVelocity({0.0f, w});
    seconds(0.8f);
    ASSERT_GT(rb->rotation(), 200.0f);
    const float turn = rb->rotation();
    b->transform()->setPosition(b->transform()->position()); // a game putting a body where it is
    seconds(0.1f);
    EXPECT_NEAR(hinge->jointAngle(), 0.0f, 2.0f);
    EXPECT_NEAR(rb->rotation(), turn + 30.0f, 6.0f) << "the body goes on from its own count of turns";
}

TEST_F(JointTest, HingeKeepsTheArmLengthAndItsLimits) {
    Pendulum free = pendulum(false);
    seconds(0.6f);
    const Vector3 p = free.bob->transform()->position();
    // The rod's centre hangs 1 unit from the pin, however far it has swung.
    EXPECT_NEAR(Vector2::distance(p.xy(), {0, 5}), 1.0f, 0.02f);
    EXPECT_LT(free.hinge->jointAngle(), -45.0f) << "swung down, clockwise";
}

TEST_F(JointTest, HingeLimitsStopTheSwing) {
    Pendulum limited = pendulum(true);
    seconds(1.0f);
    EXPECT_GE(limited.hinge->jointAngle(), -31.0f);
    // Held at -30 degrees, the centre lies 1 * sin(30°) = 0.5 below the pin, at y = 4.5.
    EXPECT_NEAR(limited.bob->transform()->position().y, 5.0f - std::sin(30.0f * Mathf::Deg2Rad), 0.03f);
}

TEST_F(JointTest, MotorDrivesTheHinge) {
    world().setGravity({0, 0});
    Pendulum p = pendulum(false);
    p.hinge->setUseMotor(true);
    p.hinge->setMotorSpeed(90.0f);
    seconds(0.5f);
    // 90 degrees per second for 0.5 s gives 45. Gravity is off, so the motor alone turns the rod.
    EXPECT_NEAR(p.hinge->jointAngle(), 45.0f, 3.0f);
}

TEST_F(JointTest, FixedJointHoldsThePose) {
    GameObject* base = box("Base", {0, 5}, {1, 1}, RigidbodyType2D::Dynamic);
    base->getComponent<Rigidbody2D>()->setBodyType(RigidbodyType2D::Kinematic);
    // A kinematic body keeps its set speed whatever hangs on it, so the base turns steadily and
    // the arm has to follow.
    base->getComponent<Rigidbody2D>()->setAngularVelocity(45.0f);
    rt.beginBatch();
    GameObject* arm = rt.createGameObject("Arm");
    arm->transform()->setPosition({2, 5});
    arm->addComponent<Rigidbody2D>();
    arm->addComponent<BoxCollider2D>();
    arm->addComponent<FixedJoint2D>()->connectedBody = base->getComponent<Rigidbody2D>();
    rt.endBatch();
    seconds(1.0f);
    const float turn = base->getComponent<Rigidbody2D>()->rotation();
    // Compared with the base's measured turn, so the check is about the two staying together, not
    // about how far they went. The distance of 2 shows that the arm swings round the base.
    EXPECT_NEAR(arm->getComponent<Rigidbody2D>()->rotation(), turn, 1.0f);
    EXPECT_NEAR(Vector2::distance(arm->transform()->position().xy(), {0, 5}), 2.0f, 0.05f);
}

TEST_F(JointTest, DestroyingEitherEndLeavesNoDanglingJoint) {
    Pendulum p = pendulum(true);
    seconds(0.2f);
    rt.destroy(p.anchor);
    seconds(0.2f);
    // The hinge component outlives the anchor, but its joint is gone and its pointer is cleared.
    EXPECT_EQ(p.hinge->joint(), nullptr);
    p.bob->setActive(false); // disabling a joint whose body is gone must be harmless
    p.bob->setActive(true);
    rt.destroy(p.bob);
    seconds(0.2f);
    EXPECT_EQ(rt.find("Bob"), nullptr);
}

} // namespace physics_test

namespace physics_test {

TEST_F(JointTest, AMirroredHingeLimitsAndDrivesTheMirroredWay) {
    world().setGravity({0, 0});
    // The same pendulum under a parent mirrored in x: the rod now points to -x.
    GameObject* mirror = rt.createGameObject("Mirror");
    mirror->transform()->setLocalScale({-1, 1, 1});
    GameObject* anchor = rt.createGameObject("Anchor", mirror->transform());
    // Under the mirror, local x = 1 becomes world x = -1: the anchor stays at (0, 5) while the bob
    // lands at (-1, 5).
    anchor->transform()->setLocalPosition({0, 5, 0});
    anchor->addComponent<Rigidbody2D>()->setBodyType(RigidbodyType2D::Static);
    rt.beginBatch();
    GameObject* bob = rt.createGameObject("Bob", mirror->transform());
    bob->transform()->setLocalPosition({1, 5, 0});
    bob->addComponent<Rigidbody2D>();
    bob->addComponent<BoxCollider2D>()->size = {2.0f, 0.2f};
    auto* hinge = bob->addComponent<HingeJoint2D>();
    hinge->connectedBody = anchor->getComponent<Rigidbody2D>();
    hinge->anchor = {-1, 0};
    hinge->useLimits = true;
    hinge->limits = {-10.0f, 60.0f};
    rt.endBatch();
    hinge->setUseMotor(true);
    hinge->setMaxMotorTorque(1000.0f);
    hinge->setMotorSpeed(90.0f);
    seconds(0.4f);
    // Turning "counter-clockwise" in the mirrored frame turns clockwise in the world: the rod,
    // pointing left, swings up, and the measured angle follows the mirrored sense.
    EXPECT_NEAR(hinge->jointAngle(), 36.0f, 4.0f);
    // After 0.4 s at 90 degrees per second the rod has turned 36 degrees, which lifts its centre
    // to about 5 + sin(36°) = 5.59. Turning the other way would put it below 5.
    EXPECT_GT(bob->transform()->position().y, 5.4f);
    // Another second would bring the angle to 126 degrees, so the limit of 60 has to stop the
    // motor.
    seconds(1.0f);
    EXPECT_NEAR(hinge->jointAngle(), 60.0f, 2.0f) << "the upper limit holds, mirrored";
}

} // namespace physics_test
