/*
 * Checks particle systems by stepping a runtime frame by frame and reading the live particles or
 * the commands they draw. Bursts, emission, cycle length and lifetime are set separately, so a
 * test usually fixes some of them and watches the count or motion that follows from the rest.
 * Emission belongs to the playing cycle, while particles already out live on until their own
 * lifetime ends or they are cleared.
 */
#include "render_fixture.h"

#include "engine/core/mathf.h"
#include "engine/render/particle_system.h"

#include <cmath>

namespace render_test {

namespace {

class ParticleTest : public RenderTest {
protected:
    /// A system that plays only when told, its particles flying straight up.
    ParticleSystem* makeParticles(Vector2 at = {}) {
        GameObject* go = runtime.createGameObject("sparks");
        go->transform()->setPosition(at);
        auto* p = go->addComponent<ParticleSystem>();
        // Setting this after addComponent is early enough, because automatic play begins with the
        // first frame and not when the component is added.
        p->playOnAwake = false;
        p->spread = 0;
        // Longer than the runs below, so particles expire only in tests that shorten it.
        p->startLifetime = 10;
        return p;
    }
    // Turns seconds into whole frames at 60 per second. It rounds because a product such as 0.45 ×
    // 60 may land just under 27 in floating point, and truncation would lose a frame.
    void seconds(float s) { runFrames(static_cast<int>(std::lround(s * 60.0f))); }
};

/// Particle positions after a seeded run, to compare runs.
std::vector<Vector2> seededRun(std::uint32_t seed) {
    // A runtime of its own for each run, seeded before the system exists, so no random state
    // carries over from an earlier run. It ends with this function, so the positions are copied
    // out.
    test_support::RuntimeHarness h;
    h.runtime.random().seed(seed);
    GameObject* go = h.runtime.createGameObject("sparks");
    auto* p = go->addComponent<ParticleSystem>();
    p->spread = 120;
    p->speedVariation = 0.5f;
    p->burstCount = 20;
    p->emissionRate = 30;
    h.runFrames(30);
    std::vector<Vector2> out;
    for (const auto& particle : p->particles())
        out.push_back(particle.position);
    return out;
}

} // namespace

TEST_F(ParticleTest, PlayOnAwakeBurstsAtStartOtherwisePlayDoes) {
    GameObject* go = runtime.createGameObject("auto");
    auto* automatic = go->addComponent<ParticleSystem>();
    automatic->burstCount = 12;
    ParticleSystem* manual = makeParticles();
    manual->burstCount = 5;
    runFrames(1);
    EXPECT_EQ(automatic->particleCount(), 12);
    EXPECT_TRUE(automatic->isPlaying());
    EXPECT_EQ(manual->particleCount(), 0);
    EXPECT_FALSE(manual->isAlive());
    // The burst happens inside play() itself; no frame is needed before the count changes.
    manual->play();
    EXPECT_EQ(manual->particleCount(), 5);
    EXPECT_TRUE(manual->isAlive());
}

TEST_F(ParticleTest, ParticlesDieAtTheEndOfTheirLifetime) {
    ParticleSystem* p = makeParticles();
    p->startLifetime = 0.5f;
    p->duration = 0.2f;
    p->play();
    // 27 frames: past the 0.2 s cycle but short of the 0.5 s lifetime. The six frames run later
    // reach 0.55 s, when the particles are gone and the system is no longer alive.
    seconds(0.45f);
    EXPECT_EQ(p->particleCount(), 10);
    EXPECT_FALSE(p->isPlaying()); // the cycle ended; its particles still fly
    EXPECT_TRUE(p->isAlive());
    seconds(0.1f);
    EXPECT_EQ(p->particleCount(), 0);
    EXPECT_FALSE(p->isAlive());
}

TEST_F(ParticleTest, GravityPullsParticlesDown) {
    ParticleSystem* falling = makeParticles({0, 0});
    falling->startSpeed = 5;
    falling->gravity = {0, -10};
    falling->burstCount = 1;
    ParticleSystem* floating = makeParticles({0, 0});
    floating->startSpeed = 5;
    floating->burstCount = 1;
    falling->play();
    floating->play();
    seconds(0.5f);
    const auto& f = falling->particles().at(0);
    EXPECT_NEAR(f.velocity.y, 0.0f, 0.05f); // 5 up, less 10 × 0.5
    // The tolerance leaves room for frame stepping: adding up velocity once per frame can differ
    // from the exact curve by about 10 × 0.5 / 120, or 0.04.
    EXPECT_NEAR(f.position.y, 1.25f, 0.1f); // 5t − 5t²
    EXPECT_NEAR(floating->particles().at(0).position.y, 2.5f, 0.05f);
    EXPECT_NEAR(f.position.x, 0.0f, 1e-5f);
}

TEST_F(ParticleTest, SizeAndAlphaChangeLinearlyOverLife) {
    makeCamera();
    ParticleSystem* p = makeParticles();
    p->startLifetime = 1;
    p->startSize = 0.4f;
    p->endSize = 0.2f;
    p->startColor = Color(1, 0, 0, 0.8f);
    p->burstCount = 1;
    p->particleShape = ParticleShape::Box;
    p->play();
    // Half of the one-second life: the size is midway between 0.4 and 0.2, and the alpha has faded
    // from 0.8 halfway to zero.
    seconds(0.5f);
    const DrawList& list = renderSystem().buildFrame();
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(list.commands[0].kind, ShapeKind::Box);
    EXPECT_NEAR(list.commands[0].size.x, 0.3f, 0.005f);
    EXPECT_NEAR(list.commands[0].color.a, 0.4f, 0.01f);
    p->fadeOut = false;
    // No frame runs in between, so the particle has the same age and only the fade setting
    // explains the change.
    EXPECT_NEAR(renderSystem().buildFrame().commands[0].color.a, 0.8f, 1e-5f);
}

TEST_F(ParticleTest, EmissionRateAddsParticlesWhilePlaying) {
    ParticleSystem* p = makeParticles();
    p->burstCount = 0;
    p->emissionRate = 30;
    p->duration = 1;
    p->play();
    seconds(0.5f);
    EXPECT_NEAR(p->particleCount(), 15, 1);
    // At 1.5 s an unending emission would have given 45; the one-second cycle holds it to 30.
    seconds(1.0f);
    EXPECT_NEAR(p->particleCount(), 30, 1); // emission ends with the cycle
    EXPECT_FALSE(p->isPlaying());
}

TEST_F(ParticleTest, ALoopingSystemBurstsAgainEachCycleUntilStopped) {
    ParticleSystem* p = makeParticles();
    p->loop = true;
    p->duration = 0.5f;
    p->burstCount = 4;
    p->play();
    // Bursts fall at 0, 0.5 and 1.0 s, so 3 × 4 = 12. The extra 0.05 s carries the run clear of
    // the third one. Without stop(), the next second would add two more bursts.
    seconds(1.05f);
    EXPECT_EQ(p->particleCount(), 12);
    p->stop();
    seconds(1.0f);
    EXPECT_EQ(p->particleCount(), 12); // stopping leaves what is out
    EXPECT_FALSE(p->isPlaying());
    p->clear();
    EXPECT_EQ(p->particleCount(), 0);
}

TEST_F(ParticleTest, CountIsCappedAndStorageIsReused) {
    ParticleSystem* p = makeParticles();
    p->maxParticles = 5;
    p->burstCount = 10;
    p->play();
    EXPECT_EQ(p->particleCount(), 5);
    p->emit(3);
    EXPECT_EQ(p->particleCount(), 5);
    // Taken once the system is full, so a later reallocation would show up as another capacity or
    // address.
    const std::size_t capacity = p->particles().capacity();
    const auto* storage = p->particles().data();
    p->startLifetime = 0.1f;
    for (int i = 0; i < 20; ++i) {
        p->emit(2);
        runFrames(1);
    }
    EXPECT_EQ(p->particles().capacity(), capacity);
    EXPECT_EQ(p->particles().data(), storage);
}

TEST_F(ParticleTest, ASeededRunReplaysExactly) {
    const std::vector<Vector2> a = seededRun(42), b = seededRun(42), c = seededRun(43);
    // Two empty runs would also compare equal and prove nothing.
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

TEST_F(ParticleTest, DirectionsStayInsideTheConeAboutTheObjectsTurnedDirection) {
    ParticleSystem* p = makeParticles();
    p->gameObject()->transform()->setLocalAngle(90); // its up now points left
    p->spread = 40;
    p->burstCount = 200;
    // Set to match the burst so that the cap cannot cut the sample short.
    p->maxParticles = 200;
    p->play();
    float lo = 0, hi = 0;
    for (const auto& particle : p->particles()) {
        const float angle = std::atan2(particle.velocity.y, particle.velocity.x) * Mathf::Rad2Deg;
        // Left is 180°, where atan2 jumps between 180 and -180. deltaAngle takes the short way
        // round, so a direction of -170° counts as 10° off and not 350°.
        const float off = Mathf::deltaAngle(180.0f, angle);
        lo = std::min(lo, off);
        hi = std::max(hi, off);
        EXPECT_NEAR(particle.velocity.magnitude(), p->startSpeed, 1e-4f);
    }
    EXPECT_GE(lo, -20.0f - 1e-3f);
    EXPECT_LE(hi, 20.0f + 1e-3f);
    // The spread of 40 is the full angle, 20° to each side. With evenly spread directions one in
    // eight would fall beyond -15°, so 200 particles are very unlikely to miss that band.
    EXPECT_LT(lo, -15.0f); // the whole cone is used, both sides
    EXPECT_GT(hi, 15.0f);
}

TEST_F(ParticleTest, WorldParticlesStayBehindAMovingEmitterLocalOnesFollowIt) {
    makeCamera();
    ParticleSystem* world = makeParticles({0, 0});
    world->startSpeed = 0;
    world->burstCount = 1;
    ParticleSystem* local = makeParticles({0, 0});
    local->startSpeed = 0;
    local->burstCount = 1;
    local->simulationSpace = ParticleSimulationSpace::Local;
    world->play();
    local->play();
    // With zero speed and no frame run after play(), moving the objects is the only thing that can
    // shift a particle. The world one stays where it was emitted, at pixel 640; the local one
    // moves two units, to 784.
    world->gameObject()->transform()->setPosition({2, 0});
    local->gameObject()->transform()->setPosition({2, 0});
    const DrawList& list = renderSystem().buildFrame();
    ASSERT_EQ(list.commands.size(), 2u);
    EXPECT_NEAR(list.commands[0].transform.apply({0, 0}).x, 640.0f, 1e-3f);
    EXPECT_NEAR(list.commands[1].transform.apply({0, 0}).x, 640.0f + 2 * 72, 1e-3f);
}

} // namespace render_test
