/*
 * Drops and slides simple bodies through the physics world and checks which contact callbacks
 * arrive, what they carry, and how layers, triggers and overlap queries choose colliders. Most
 * tests follow one path: build objects with the fixture's helpers, let simulated time pass, then
 * compare recorded callbacks and resting heights. The floor's top lies at y = 0, so a resting
 * body's height is half its own thickness.
 */
#include "physics_fixture.h"

#include "engine/physics/physics_2d.h"

#include <algorithm>

namespace physics_test {

namespace {

/// Destroys the object it hits and drops a marker object in its place, from inside the callback.
class Wrecker : public Component {
public:
    int hits = 0;
    void onCollisionEnter2D(const Collision2D& c) override {
        // Counts each collision, not just the one with the target, so that the test can see the
        // later landing on the floor.
        ++hits;
        if (c.gameObject->name() == "Target") {
            runtime().destroy(c.gameObject);
            // The contact is read after its object was passed to destroy(), so the collision data
            // has to stay readable until the callback returns.
            runtime().createGameObject("Marker")->transform()->setPosition(c.getContact(0).point);
        }
    }
};

bool contains(const std::vector<std::string>& log, const std::string& entry) {
    return std::find(log.begin(), log.end(), entry) != log.end();
}

} // namespace

TEST_F(PhysicsTest, CollisionReachesBothObjectsWithTheOtherSideAndContactPoints) {
    std::vector<std::string> log;
    GameObject* ground = floor();
    ground->addComponent<ContactLog>()->log = &log;
    GameObject* crate = box("Crate", {0, 2}, {1, 1}, RigidbodyType2D::Dynamic);
    auto* crateLog = crate->addComponent<ContactLog>();
    crateLog->log = &log;
    // The crate's underside starts at 1.5, so it has that far to fall and then time to rest.
    // Resting must not raise further enter callbacks, hence the counts of exactly 1 below.
    seconds(1.5f);

    EXPECT_EQ(std::count(log.begin(), log.end(), "Crate:enter:Floor"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Floor:enter:Crate"), 1);
    ASSERT_EQ(crateLog->collisions.size(), 1u);
    const Collision2D& c = crateLog->collisions.front();
    EXPECT_EQ(c.gameObject, ground);
    EXPECT_EQ(c.rigidbody, nullptr); // the floor has no rigid body
    EXPECT_EQ(c.otherCollider, crate->getComponent<Collider2D>());
    ASSERT_GE(c.contactCount, 1);
    EXPECT_NEAR(c.getContact(0).point.y, 0.0f, 0.05f);
    EXPECT_GT(c.getContact(0).normal.y, 0.9f); // the floor pushes the crate up
    EXPECT_GT(c.relativeVelocity.y, 4.0f) << "seen from the crate, the floor comes up toward it";
}

TEST_F(PhysicsTest, LayersThatIgnoreEachOtherNeitherCollideNorReport) {
    std::vector<std::string> log;
    floor()->addComponent<ContactLog>()->log = &log;
    // The rule holds for the pair in either order: it is set as (8, 10) and read back as (10, 8)
    // below.
    world().ignoreLayerCollision(8, 10);
    GameObject* ghost = box("Ghost", {0, 2}, {1, 1}, RigidbodyType2D::Dynamic, 10);
    // Stands 3 units to the side so that it cannot touch the ghost. It shows that the floor still
    // stops layers other than 10.
    GameObject* crate = box("Crate", {3, 2}, {1, 1}, RigidbodyType2D::Dynamic, 9);
    seconds(1.5f);
    EXPECT_LT(ghost->transform()->position().y, -2.0f) << "fell through the floor";
    EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.05f);
    EXPECT_FALSE(contains(log, "Floor:enter:Ghost"));
    EXPECT_TRUE(contains(log, "Floor:enter:Crate"));
    EXPECT_TRUE(world().getIgnoreLayerCollision(10, 8));
    EXPECT_FALSE(world().getIgnoreLayerCollision(9, 8));
}

TEST_F(PhysicsTest, ChangingLayerAtRunTimeRefiltersContacts) {
    floor();
    world().ignoreLayerCollision(8, 10);
    // Starts exactly at rest, its underside at y = 0. The contact with the floor therefore already
    // exists when the layer changes, and the new layer has to end it.
    GameObject* crate = box("Crate", {0, 0.5f}, {1, 1}, RigidbodyType2D::Dynamic, 9);
    seconds(0.5f);
    EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.05f);
    crate->setLayer(10);
    seconds(1.0f);
    EXPECT_LT(crate->transform()->position().y, -1.0f);
}

TEST_F(PhysicsTest, TriggersReportEnterAndExitWithoutPushing) {
    std::vector<std::string> log;
    world().setGravity({0, 0});
    GameObject* zone = box("Zone", {0, 0}, {2, 2}, RigidbodyType2D::Static);
    zone->getComponent<Collider2D>()->isTrigger = true;
    // box() has already finished its batch, so a later change of isTrigger needs refresh() to take
    // effect.
    zone->getComponent<Collider2D>()->refresh();
    zone->addComponent<ContactLog>()->log = &log;
    GameObject* ball = box("Ball", {-3, 0}, {0.5f, 0.5f}, RigidbodyType2D::Dynamic);
    ball->addComponent<ContactLog>()->log = &log;
    // The ball's front edge goes from -2.75 to the zone's edge at -1 in about 0.44 s. Its rear
    // edge leaves at 1 after about 1.06 s, so both events fall within the 2 seconds.
    ball->getComponent<Rigidbody2D>()->setVelocity({4, 0});
    seconds(2.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"Zone:trigger-enter:Ball", "Ball:trigger-enter:Zone",
                                             "Zone:trigger-exit:Ball", "Ball:trigger-exit:Zone"}));
    EXPECT_NEAR(ball->getComponent<Rigidbody2D>()->velocity().x, 4.0f, 1e-4f);
}

TEST_F(PhysicsTest, CallbacksMayDestroyAndCreateObjects) {
    floor();
    GameObject* target = box("Target", {0, 0.5f}, {1, 1}, RigidbodyType2D::Dynamic);
    // The handle turns false once the object is destroyed; the raw pointer would dangle by then.
    Handle<GameObject> targetHandle = target;
    GameObject* hammer = box("Hammer", {0, 3}, {0.5f, 0.5f}, RigidbodyType2D::Dynamic);
    auto* wrecker = hammer->addComponent<Wrecker>();
    seconds(2.0f);
    EXPECT_FALSE(targetHandle);
    ASSERT_NE(rt.find("Marker"), nullptr);
    // The target's top is at y = 1, so the first contact and the marker placed there are at about
    // that height.
    EXPECT_NEAR(rt.find("Marker")->transform()->position().y, 1.0f, 0.1f);
    EXPECT_GE(wrecker->hits, 2); // the target, then the floor once the target was gone
    EXPECT_NEAR(hammer->transform()->position().y, 0.25f, 0.05f);
}

TEST_F(PhysicsTest, CapsuleReportsOneContactPerColliderPair) {
    std::vector<std::string> log;
    floor()->addComponent<ContactLog>()->log = &log;
    rt.beginBatch();
    GameObject* pill = rt.createGameObject("Pill");
    pill->transform()->setPosition({0, 2});
    pill->transform()->setLocalAngle(90.0f); // lies on its side: both round ends and the box touch
    pill->addComponent<Rigidbody2D>();
    auto* capsule = pill->addComponent<CapsuleCollider2D>();
    // Set inside the batch, so unlike a change made after it, the size needs no refresh().
    capsule->size = {0.4f, 2.0f};
    rt.endBatch();
    seconds(2.0f);
    // Two round ends and a box make three fixtures, and more than one touches the floor, yet the
    // floor logs a single enter. The pill rests at half its 0.4 width.
    EXPECT_EQ(capsule->fixtures().size(), 3u);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Floor:enter:Pill"), 1);
    EXPECT_NEAR(pill->transform()->position().y, 0.2f, 0.05f);
}

TEST_F(PhysicsTest, OverlapCircleHonoursLayerMaskAndSeesTriggers) {
    GameObject* ground = floor(8);
    GameObject* sensor = box("Sensor", {5, 0}, {1, 1}, RigidbodyType2D::Static, 9);
    sensor->getComponent<Collider2D>()->isTrigger = true;
    sensor->getComponent<Collider2D>()->refresh();
    rt.frame(1.0f / 60.0f);

    struct Case {
        Vector2 at;
        float radius;
        LayerMask mask;
        GameObject* expected;
    };
    // A circle of radius 0.1 at y = 0.05 reaches down to -0.05 and hits the floor; at 0.15 it
    // stops 0.05 short. The sensor's top is at 0.5, and the last circle reaches down to 0.4.
    const Case cases[] = {
        {{0, 0.05f}, 0.1f, LayerMask::of(8), ground},         // dips into the floor's top
        {{0, 0.05f}, 0.1f, LayerMask::of(9), nullptr},        // right place, wrong layer
        {{0, 0.15f}, 0.1f, LayerMask::everything(), nullptr}, // just clear of the floor
        {{0, 0.5f}, 0.4f, LayerMask::everything(), nullptr},  // nothing within reach
        {{5, 0.8f}, 0.4f, LayerMask::of(9), sensor},          // triggers count
    };
    for (const Case& c : cases) {
        Collider2D* hit = Physics2D::overlapCircle(c.at, c.radius, c.mask);
        EXPECT_EQ(hit ? hit->gameObject() : nullptr, c.expected) << "at " << c.at.x << "," << c.at.y;
    }
    // The floor runs to x = 20, so this circle, reaching from y = -0.2 to 1, overlaps both the
    // floor and the sensor.
    EXPECT_EQ(Physics2D::overlapCircleAll({4.5f, 0.4f}, 0.6f).size(), 2u);
}

TEST_F(PhysicsTest, DegeneratePolygonIsReportedAndGivesNoShape) {
    std::vector<std::string> errors;
    rt.setLogSink([&](LogLevel level, std::string_view m) {
        if (level == LogLevel::Error) errors.emplace_back(m);
    });
    rt.beginBatch();
    GameObject* go = rt.createGameObject("Sliver");
    auto* poly = go->addComponent<PolygonCollider2D>();
    // Three points on one line enclose no area, so no shape can be built. The collider stays
    // without fixtures, and one error names the object.
    poly->points = {{0, 0}, {1, 0}, {2, 0}};
    rt.endBatch();
    EXPECT_TRUE(poly->fixtures().empty());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Sliver"), std::string::npos);
}

} // namespace physics_test
