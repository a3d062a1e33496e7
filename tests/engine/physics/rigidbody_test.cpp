/*
 * Checks how rigid bodies take forces, mass and velocity, and how their pose and the object's
 * transform stay in step. The simulation writes body poses to transforms, and a transform set by
 * code moves the body in turn. Tests that need exact numbers switch gravity off or run a single
 * fixed step; the others let bodies fall and compare the resting height.
 */
#include "physics_fixture.h"

#include "engine/core/mathf.h"

#include <box2d/box2d.h>

#include <cmath>

namespace physics_test {

namespace {

/// Pushes its body with a fixed force in every fixed step while `steps` lasts.
class Pusher : public Component {
public:
    Vector2 force;
    // Fixed steps still to push in; the default of 0 means no push at all.
    int steps = 0;
    float torque = 0.0f;

protected:
    void fixedUpdate() override {
        // The count drops before the push, so steps = 1 pushes once: the first call sees 1 and
        // leaves 0, and the next returns here.
        if (steps-- <= 0) return;
        auto* rb = getComponent<Rigidbody2D>();
        rb->addForce(force);
        if (torque != 0.0f) rb->addTorque(torque);
    }
};

} // namespace

TEST_F(PhysicsTest, ForceIsContinuousForOneStepNeverAnImpulse) {
    world().setGravity({0, 0});
    GameObject* go = box("Crate", {0, 5}, {1, 1}, RigidbodyType2D::Dynamic);
    auto* rb = go->getComponent<Rigidbody2D>();
    rb->setMass(2.0f);
    auto* pusher = go->addComponent<Pusher>();
    pusher->force = {10.0f, -4.0f};
    pusher->steps = 1;

    // With the fixed step as long as the frame, one frame runs one step and the force acts exactly
    // once.
    rt.setFixedDeltaTime(0.02f);
    rt.frame(0.02f); // exactly one fixed step
    // F * dt / m = 10 * 0.02 / 2
    EXPECT_NEAR(rb->velocity().x, 0.1f, 1e-6f);
    // -4 * 0.02 / 2 = -0.04. An impulse would give -4 / 2 = -2 instead.
    EXPECT_NEAR(rb->velocity().y, -0.04f, 1e-6f);

    rt.frame(0.02f); // the force is not carried into the next step
    EXPECT_NEAR(rb->velocity().x, 0.1f, 1e-6f);
}

TEST_F(PhysicsTest, MassSettingOverridesShapeDensity) {
    GameObject* go = box("Crate", {0, 5}, {2, 2}, RigidbodyType2D::Dynamic);
    auto* rb = go->getComponent<Rigidbody2D>();
    rb->setMass(3.5f);
    // Read from the Box2D body itself, to show that the setting reaches the simulation and
    // replaces the mass of 4 that the 2 by 2 shape would give.
    EXPECT_NEAR(rb->body()->GetMass(), 3.5f, 1e-5f);
    rb->setMass(0.0f); // 0 means: from the shapes (density 1 over 4 square units)
    EXPECT_NEAR(rb->body()->GetMass(), 4.0f, 1e-4f);
}

TEST_F(PhysicsTest, BodyPoseIsWrittenToTheTransformAndCodeMovesTheBody) {
    GameObject* go = box("Crate", {0, 10}, {1, 1}, RigidbodyType2D::Dynamic);
    seconds(0.5f);
    const float fallen = go->transform()->position().y;
    EXPECT_LT(fallen, 9.0f);
    EXPECT_NEAR(fallen, go->getComponent<Rigidbody2D>()->position().y, 1e-5f);

    // Without the move reaching the body, the next step would write the old falling pose back over
    // this position.
    go->transform()->setPosition({3, 20});
    rt.frame(0.02f); // one fixed step
    const Vector2 p = go->getComponent<Rigidbody2D>()->position();
    EXPECT_NEAR(p.x, 3.0f, 1e-4f);
    // The body goes on falling from its new place, so it may be slightly below 20 after the step,
    // but not back near its old height.
    EXPECT_GT(p.y, 19.5f);
}

TEST_F(PhysicsTest, ChildBodiesKeepLocalPosesRelativeToTheirParentBody) {
    world().setGravity({0, 0});
    GameObject* parent = box("Parent", {0, 0}, {1, 1}, RigidbodyType2D::Dynamic);
    rt.beginBatch();
    GameObject* child = rt.createGameObject("Child", parent->transform());
    child->transform()->setLocalPosition({2, 0});
    child->addComponent<Rigidbody2D>();
    child->addComponent<BoxCollider2D>();
    rt.endBatch();
    // Turns about 18 degrees in the 0.2 s below. With gravity off and no other force, the parent
    // gives a fixed frame to measure against.
    child->getComponent<Rigidbody2D>()->setAngularVelocity(-90.0f); // clockwise
    seconds(0.2f);
    // The child turned clockwise on its own while the parent stayed put: its local turn is negative.
    EXPECT_LT(child->transform()->localRotation().z, 0.0f);
    // Turning about its own centre must not shift the child, so its local offset of 2 is kept.
    EXPECT_NEAR(child->transform()->localPosition().x, 2.0f, 1e-3f);
    EXPECT_NEAR(parent->transform()->position().x, 0.0f, 1e-4f);
}

TEST_F(PhysicsTest, StaticAndKinematicBodiesIgnoreGravity) {
    GameObject* kinematic = box("Platform", {0, 3}, {2, 0.2f}, RigidbodyType2D::Kinematic);
    kinematic->getComponent<Rigidbody2D>()->setVelocity({1, 0});
    GameObject* wall = box("Wall", {5, 3}, {1, 4}, RigidbodyType2D::Static);
    seconds(1.0f);
    // 1 unit per second for 1 s: a kinematic body follows its set velocity while gravity leaves
    // its height at 3.
    EXPECT_NEAR(kinematic->transform()->position().x, 1.0f, 0.03f);
    EXPECT_NEAR(kinematic->transform()->position().y, 3.0f, 1e-4f);
    EXPECT_NEAR(wall->transform()->position().y, 3.0f, 1e-6f);
}

TEST_F(PhysicsTest, InactiveObjectsLeaveTheSimulationAndComeBack) {
    floor();
    GameObject* crate = box("Crate", {0, 5}, {1, 1}, RigidbodyType2D::Dynamic);
    crate->setActive(false);
    seconds(0.5f);
    // Compared almost exactly, because an inactive body must not move at all rather than just fall
    // slowly.
    EXPECT_FLOAT_EQ(crate->transform()->position().y, 5.0f);
    crate->setActive(true);
    // From y = 5 the crate has 4.5 units to fall, and the time also covers coming to rest.
    seconds(2.0f);
    EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.05f); // resting on the floor
}

} // namespace physics_test

namespace physics_test {

TEST_F(PhysicsTest, ColliderMadeBeforeItsRigidbodyMovesOntoIt) {
    floor();
    GameObject* crate = box("Crate", {0, 3}, {1, 1}, RigidbodyType2D::Static); // collider only
    auto* rb = crate->addComponent<Rigidbody2D>();
    // The collider was built without a body, so adding one later has to take it over. Otherwise
    // the crate would fall with no shape and pass through the floor.
    EXPECT_EQ(crate->getComponent<Collider2D>()->attachedRigidbody(), rb);
    seconds(1.5f);
    EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.05f) << "fell and landed as one body";
}

} // namespace physics_test
