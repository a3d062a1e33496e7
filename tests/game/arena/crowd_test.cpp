// The crowd: waves on hits and on its own timer, jumps with the drawn force, new looks each bout, and
// stays on its stands, out of the fight.
#include "arena_fixture.h"

#include "engine/core/transform.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/animator.h"
#include "engine/render/sprite_renderer.h"
#include "game/fighter/hero.h"
#include "game/fighter/skin_stores.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace arena_test {
namespace {

/// Counts the "Wave" messages its fan receives.
class WaveCounter : public engine::Component {
public:
    WaveCounter() {
        registerMessage("Wave", [this](const engine::MessageArg&) { ++waves; });
    }
    int waves = 0;
};

std::vector<engine::GameObject*> liveChildren(const engine::Transform& t) {
    std::vector<engine::GameObject*> out;
    for (engine::Transform* c : t.children())
        if (!c->gameObject()->isDestroyed()) out.push_back(c->gameObject());
    return out;
}

TEST(Crowd, EveryHitWavesEveryFanAndTheTimerKeepsCounting) {
    ArenaScene scene;
    std::vector<WaveCounter*> counters;
    for (Fan* f : scene.crowd())
        counters.push_back(f->gameObject()->addComponent<WaveCounter>());
    ASSERT_GE(counters.size(), 8u);
    const float before = scene.fans->autoWave().delta;

    MOKADO::Hero* player = scene.bout->right();
    player->gameObject()->sendMessage("attacked", 1.0f);
    scene.frames(10);
    player->gameObject()->sendMessage("attacked", 0.0f); // no damage, still a hit
    for (WaveCounter* c : counters)
        EXPECT_EQ(c->waves, 2);
    EXPECT_FLOAT_EQ(scene.fans->autoWave().delta, before - 10 * Frame);
    // From here on only the timer: no fighter to take a real blow or fall on its head.
    scene.bout->right()->gameObject()->setActive(false);
    scene.bout->left()->gameObject()->setActive(false);

    // The first automatic wave comes 3 s after the manager was made, whatever the hits did.
    while (scene.fans->autoWave().delta > Frame * 1.5f)
        scene.frames(1);
    EXPECT_EQ(counters.front()->waves, 2);
    scene.frames(2);
    for (WaveCounter* c : counters)
        EXPECT_EQ(c->waves, 3);
    const float next = scene.fans->autoWave().max;
    EXPECT_TRUE(next == 2 || next == 3 || next == 4 || next == 5) << next;
}

TEST(Crowd, DeadFighterHitAgainMakesNoWave) {
    ArenaScene scene;
    WaveCounter* counter = scene.crowd().front()->gameObject()->addComponent<WaveCounter>();
    MOKADO::Hero* player = scene.bout->right();
    player->gameObject()->sendMessage("attacked", 1000.0f);
    ASSERT_EQ(player->heroState, MOKADO::DEAD);
    player->gameObject()->sendMessage("attacked", 5.0f);
    EXPECT_EQ(counter->waves, 1);
}

/// Fans lifted off their stands with no gravity or drag, so a step's change of speed is the push alone.
struct Floating {
    explicit Floating(ArenaScene& scene) : scene(scene) {
        for (Fan* f : scene.crowd()) {
            auto* rb = f->getComponent<engine::Rigidbody2D>();
            rb->setGravityScale(0);
            rb->setLinearDrag(0);
            f->transform()->translate({0, 3, 0});
            rb->setVelocity({0, 0});
        }
        scene.rt.frame(0.02f); // exactly one physics step: the lift takes effect
        for (Fan* f : scene.crowd())
            f->getComponent<engine::Rigidbody2D>()->setVelocity({0, 0});
    }
    ArenaScene& scene;
};

TEST(Crowd, EqualBoundsGiveExactlyThatForce) {
    for (float power : {100.0f, 137.5f, 260.0f}) {
        ArenaScene scene;
        Floating floating(scene);
        for (Fan* f : scene.crowd())
            f->MIN_POWER = f->MAX_POWER = power;
        ASSERT_GT(scene.fans->autoWave().delta, 0.5f);
        scene.fans->triggerWave();
        scene.rt.frame(0.02f);
        int jumped = 0;
        for (Fan* f : scene.crowd()) {
            const auto* rb = f->getComponent<engine::Rigidbody2D>();
            const float vy = rb->velocity().y;
            if (vy == 0.0f) continue;
            ++jumped;
            EXPECT_NEAR(vy, power * 0.02f / rb->mass(), 1e-4f) << f->gameObject()->name();
            EXPECT_EQ(rb->velocity().x, 0.0f);
        }
        EXPECT_GT(jumped, 0);
    }
}

TEST(Crowd, SittingOutTakesNoForceNorArmWave) {
    ArenaScene scene;
    Floating floating(scene);
    Fan* fan = scene.crowd().front();
    scene.seedSoThat([](engine::RandomGenerator& g) { return g.range(0, 10) == 7; });
    fan->Wave();
    scene.rt.frame(0.02f);
    EXPECT_EQ(fan->getComponent<engine::Rigidbody2D>()->velocity().y, 0.0f);
    auto* arm = fan->transform()->find("Hang")->gameObject()->getComponent<engine::Animator>();
    EXPECT_FALSE(arm->enabled());

    // Jumping, and waving on a second draw of 6 or less.
    scene.seedSoThat([](engine::RandomGenerator& g) {
        const bool jumps = g.range(0, 10) <= 6;
        g.range(0.0f, 1.0f);
        return jumps && g.range(0, 10) == 6;
    });
    fan->Wave();
    scene.frames(1);
    EXPECT_TRUE(arm->enabled());
    EXPECT_EQ(arm->currentStateName(), "wave");
    // Played out, the arm hangs again and its animator is off until the next wave.
    scene.frames(90);
    EXPECT_EQ(arm->currentStateName(), "rest");
    EXPECT_FALSE(arm->enabled());
    EXPECT_NEAR(std::abs(arm->transform()->localAngle()), 20.0f, 0.01f); // hanging at its side
}

TEST(Crowd, LowDecorationDrawLeavesTheFanBareHeaded) {
    for (int draw : {0, 1, 2}) {
        ArenaScene scene;
        Fan* fan = scene.crowd().front();
        engine::Transform* head = fan->transform()->find("Head");
        const std::size_t avatars = MOKADO::AvatarStore::inst->avatars.size();
        // First it wears one (a non-empty entry: entry 0 is the bare head).
        scene.seedSoThat([avatars](engine::RandomGenerator& g) {
            return g.range(0, 10) >= 3 && g.range(0, static_cast<int>(avatars)) >= 1;
        });
        fan->RandAvatar();
        ASSERT_EQ(liveChildren(*head).size(), 1u);
        scene.seedSoThat([draw](engine::RandomGenerator& g) { return g.range(0, 10) == draw; });
        fan->RandAvatar();
        EXPECT_TRUE(liveChildren(*head).empty()) << "draw " << draw;
        scene.frames(1);
        EXPECT_TRUE(head->children().empty()) << "draw " << draw;
    }
}

TEST(Crowd, DecorationSitsOnTheHeadBehindTheRing) {
    ArenaScene scene;
    Fan* fan = scene.crowd().front();
    engine::Transform* head = fan->transform()->find("Head");
    const std::size_t avatars = MOKADO::AvatarStore::inst->avatars.size();
    for (int round = 0; round < 3; ++round) {
        scene.seedSoThat([avatars, round](engine::RandomGenerator& g) {
            return g.range(0, 10) >= 3 && g.range(0, static_cast<int>(avatars)) == 1 + round;
        });
        fan->RandAvatar();
        const std::vector<engine::GameObject*> worn = liveChildren(*head);
        ASSERT_EQ(worn.size(), 1u);
        engine::Transform* hat = worn.front()->transform();
        EXPECT_EQ(hat->localPosition().x, 0.0f);
        EXPECT_EQ(hat->localPosition().y, 0.0f);
        EXPECT_EQ(hat->localScale().x, 1.0f);
        EXPECT_EQ(worn.front()->layer(), head->gameObject()->layer());
        // Drawn just in front of the fan's head, behind the ropes (-6) and the fighters.
        for (auto* s : worn.front()->getComponentsInChildren<engine::SpriteRenderer>(true)) {
            EXPECT_GT(s->sortingOrder, fan->head->sortingOrder);
            EXPECT_LT(s->sortingOrder, -6);
        }
    }
    // An empty entry leaves the head bare.
    scene.seedSoThat([](engine::RandomGenerator& g) { return g.range(0, 10) >= 3 && g.range(0, 10) == 0; });
    ASSERT_EQ(avatars, 10u);
    fan->RandAvatar();
    EXPECT_TRUE(liveChildren(*head).empty());
}

TEST(Crowd, EachBoutRecoloursEveryFan) {
    ArenaScene scene;
    std::map<Fan*, engine::Color> before;
    for (Fan* f : scene.crowd())
        before[f] = f->body->color;
    scene.bout->startBout();
    int changed = 0;
    for (Fan* f : scene.crowd()) {
        EXPECT_TRUE(sameColor(f->head->color, f->body->color));
        EXPECT_EQ(f->body->color.a, 1.0f);
        if (!sameColor(f->body->color, before[f])) ++changed;
    }
    EXPECT_EQ(changed, static_cast<int>(before.size()));
}

TEST(Crowd, StaysOnItsStandsAndOutOfTheFight) {
    ArenaScene scene;
    auto& physics = scene.rt.system<engine::PhysicsWorld>();
    const engine::LayerTable& layers = scene.rt.layers();
    const int fan = layers.nameToLayer("Fan"), stands = layers.nameToLayer("Stands");
    for (const char* other : {"Default", "Ground", "Player", "Enemy", "Wall"}) {
        EXPECT_TRUE(physics.getIgnoreLayerCollision(fan, layers.nameToLayer(other))) << other;
        EXPECT_TRUE(physics.getIgnoreLayerCollision(stands, layers.nameToLayer(other))) << other;
    }
    EXPECT_TRUE(physics.getIgnoreLayerCollision(fan, fan));
    EXPECT_FALSE(physics.getIgnoreLayerCollision(fan, stands));

    std::map<Fan*, engine::Vector3> start;
    for (Fan* f : scene.crowd()) {
        EXPECT_EQ(f->gameObject()->layer(), fan);
        start[f] = f->transform()->position();
    }
    const float heroX = scene.bout->right()->bodyRbd->position().x;
    // Twenty seconds of waves twice a second on top of the automatic ones, the player punching.
    for (int i = 0; i < 1200; ++i) {
        if (i % 30 == 0) scene.fans->triggerWave();
        if (i % 45 == 0) scene.bout->right()->Punch();
        scene.frames(1);
        for (Fan* f : scene.crowd()) {
            const engine::Vector3 p = f->transform()->position();
            ASSERT_NEAR(p.x, start[f].x, 1e-3f) << f->gameObject()->name();
            ASSERT_GT(p.y, start[f].y - 0.05f) << f->gameObject()->name();
            // The camera shows up to y 4.45; the top of the head and its hat stay below it.
            ASSERT_LT(p.y + 0.75f, 4.45f) << f->gameObject()->name();
        }
    }
    // The fighters were not pushed around by the crowd: the player is still in the ring.
    EXPECT_LT(std::abs(scene.bout->right()->bodyRbd->position().x - heroX), 4.0f);
}

} // namespace
} // namespace arena_test
