/*
 * Checks that ZYNParticle gives its ParticleSystem a random colour at start and a new one on a
 * play message. Expected colours come from seeding the shared generator and drawing one; the same
 * seed is then set again so that the behaviour draws the same colour.
 */
#include "framework/behaviours/zyn_particle.h"

#include "behaviour_fixture.h"

#include "framework/core/zyn_color_util.h"

namespace behaviours_test {
namespace {

class ZYNParticleTest : public BehaviourTest {
protected:
    /// The colour ZYNColorUtil draws first after seeding the shared generator with `seed`.
    engine::Color firstColourOf(std::uint32_t seed) {
        runtime.random().seed(seed);
        return ZYNColorUtil::randColor();
    }
};

TEST_F(ZYNParticleTest, StartsInARandomColourAndPlaysInANewOne) {
    engine::GameObject* go = runtime.createGameObject("Sparks");
    auto* system = go->addComponent<engine::ParticleSystem>();
    system->playOnAwake = false; // its own draws would come between
    auto* sparks = go->addComponent<ZYNParticle>();

    const engine::Color atStart = firstColourOf(7);
    // Working out the expected colour used up draws, so the generator has to go back to its seed
    // before the frame runs.
    runtime.random().seed(7);
    runFrames(1);
    EXPECT_EQ(sparks->ps.get(), system);
    EXPECT_EQ(system->startColor, atStart);
    EXPECT_FALSE(system->isPlaying());

    const engine::Color replay = firstColourOf(11);
    runtime.random().seed(11);
    EXPECT_EQ(go->sendMessage("play"), 1);
    EXPECT_EQ(system->startColor, replay);
    EXPECT_TRUE(system->isPlaying());
    // Shows that the colour after play cannot be the one left over from the start.
    EXPECT_NE(replay, atStart);
}

TEST_F(ZYNParticleTest, WithoutAParticleSystemSaysSoAndIgnoresPlay) {
    engine::GameObject* go = make<ZYNParticle>("Sparks")->gameObject();
    runFrames(2);
    // The message must add no second warning to the one already logged.
    go->sendMessage("play");
    EXPECT_EQ(logged("warning: ZYNParticle on \"Sparks\" has no ParticleSystem"), 1);
}

} // namespace
} // namespace behaviours_test
