// The sandbox ragdoll stands while its balancer is on and goes limp without it.
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_dump.h"
#include "engine/core/transform.h"
#include "runner/game_setup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

namespace {

// A fixed step instead of measured time, so the results do not depend on how fast the machine
// runs.
constexpr float Frame = 1.0f / 60.0f;
constexpr float StandingHeight = 1.15f; // the trunk's centre in the scene file

class SandboxTest : public ::testing::Test {
protected:
    SandboxTest() {
        runner::setUpGame(rt, MOKADO_TEST_ASSETS);
        rt.loadScene("sandbox");
        // The runtime owns the object; the pointer is good only while rt and its loaded scene
        // live.
        trunk = rt.find("Ragdoll/body")->transform();
    }

    engine::Runtime rt;
    engine::Transform* trunk = nullptr;
};

TEST_F(SandboxTest, BalancedRagdollStaysUprightForAMinute) {
    // The start value of lowest lies far above the standing height, so the first frame replaces
    // it.
    float worstTilt = 0.0f, lowest = 100.0f;
    for (int f = 0; f < 60 * 60; ++f) {
        rt.frame(Frame);
        // Extremes are taken on every frame, since a ragdoll that fell and got up again would pass
        // a check of the last frame alone.
        worstTilt = std::max(worstTilt, std::fabs(trunk->worldAngle()));
        lowest = std::min(lowest, trunk->position().y);
    }
    EXPECT_LT(worstTilt, 15.0f);
    // The trunk may sag to 1.15 * 0.75 = 0.8625 at the lowest.
    EXPECT_GT(lowest, StandingHeight * 0.75f);
}

TEST_F(SandboxTest, WithoutItsBalancerTheRagdollCollapses) {
    rt.find("Ragdoll/balancer")->setActive(false);
    float lowest = 100.0f;
    // 180 frames of 1/60 s give the fall three seconds.
    for (int f = 0; f < 3 * 60; ++f) {
        rt.frame(Frame);
        lowest = std::min(lowest, trunk->position().y);
    }
    EXPECT_LT(lowest, StandingHeight * 0.5f);
    EXPECT_GT(trunk->position().y, 0.0f) << "lies on the floor, not through it";
}

TEST(SandboxReplay, SameSceneGivesTheSameFinalState) {
    // Each call builds a runtime of its own, so the second run inherits no object or physics state
    // from the first.
    auto finalState = [] {
        engine::Runtime rt;
        runner::setUpGame(rt, MOKADO_TEST_ASSETS);
        rt.loadScene("sandbox");
        rt.find("Ragdoll/balancer")->setActive(false); // the limp fall is the most chaotic motion
        for (int f = 0; f < 240; ++f)
            rt.frame(Frame);
        std::ostringstream out;
        engine::dumpScene(rt, out);
        return out.str();
    };
    const std::string first = finalState();
    // Two empty dumps would also be equal, so the comparison needs this first.
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, finalState());
}

} // namespace
