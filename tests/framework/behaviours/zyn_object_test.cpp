#include "framework/behaviours/zyn_object.h"

#include "behaviour_fixture.h"

namespace behaviours_test {
namespace {

using behaviours_test::PrintTo;

struct LifetimeCase {
    const char* name;
    float destroyTime;
    float frameTime;
    bool activatedLater; // starts inactive and is switched on after some frames
    int framesSurvived;  // whole frames it outlives after its start
};

class ZYNObjectLifetime : public BehaviourTest, public ::testing::WithParamInterface<LifetimeCase> {};

TEST_P(ZYNObjectLifetime, IsDestroyedOnceItsFrameTimeSinceStartIsUsedUp) {
    const LifetimeCase& c = GetParam();
    auto* doomed = make<ZYNObject>("Debris");
    doomed->destroyTime = c.destroyTime;
    const engine::Handle<engine::GameObject> object = doomed->gameObject();
    if (c.activatedLater) {
        object->setActive(false);
        runFrames(10, c.frameTime);
        object->setActive(true);
    }
    for (int i = 0; i < c.framesSurvived; ++i) {
        runtime.frame(c.frameTime);
        ASSERT_TRUE(object) << "gone after " << i + 1 << " frames";
    }
    runtime.frame(c.frameTime);
    EXPECT_FALSE(object);
}

// Frame times are exact binary fractions; the physics steps inside these frames are 0.02 s, so a
// countdown on them would run far longer.
INSTANTIATE_TEST_SUITE_P(Lifetimes, ZYNObjectLifetime,
                         ::testing::Values(LifetimeCase{"ZeroGoesInTheFirstFrame", 0.0f, 1.0f / 64, false, 0},
                                           LifetimeCase{"NegativeGoesInTheFirstFrame", -1.0f, 1.0f / 64,
                                                        false, 0},
                                           LifetimeCase{"HalfASecond", 0.5f, 0.25f, false, 1},
                                           LifetimeCase{"ThreeQuarters", 0.75f, 0.125f, false, 5},
                                           LifetimeCase{"CountsFromItsStart", 0.5f, 0.25f, true, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace behaviours_test
