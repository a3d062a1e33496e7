/*
 * Checks that ZYNTest keeps measuring the offset from its own object to another, with its length
 * and squared length, and holds the last values once the other object is gone.
 */
#include "framework/behaviours/zyn_test.h"

#include "behaviour_fixture.h"

namespace behaviours_test {
namespace {

using engine::Vector3;

class ZYNTestMeasure : public BehaviourTest {};

TEST_F(ZYNTestMeasure, FollowsOtherAndKeepsTheLastValuesWithoutIt) {
    auto* probe = make<ZYNTest>("Probe", {1, 2, 1});
    engine::GameObject* other = runtime.createGameObject("Other");
    other->transform()->setPosition({4, 6, 1});
    probe->other = other;
    runFrames(1);
    // (4, 6, 1) - (1, 2, 1) = (3, 4, 0), which has length 5.
    EXPECT_EQ(probe->dis, (Vector3{3, 4, 0}));
    EXPECT_FLOAT_EQ(probe->magnitude, 5.0f);
    EXPECT_FLOAT_EQ(probe->sqrMagn, 25.0f);

    other->transform()->setPosition({1, 2, -1});
    runFrames(1);
    EXPECT_EQ(probe->dis, (Vector3{0, 0, -2}));
    EXPECT_FLOAT_EQ(probe->magnitude, 2.0f);

    // Clearing comes first because the second pass needs the object alive to assign it again.
    for (bool destroyed : {false, true}) {
        if (destroyed) {
            probe->other = other;
            runtime.destroy(other);
        } else {
            probe->other.reset();
        }
        // Moves the probe so that any further measurement would change the stored values.
        probe->transform()->setPosition({9, 9, 9});
        runFrames(2);
        EXPECT_EQ(probe->dis, (Vector3{0, 0, -2})) << (destroyed ? "destroyed" : "cleared");
        EXPECT_FLOAT_EQ(probe->magnitude, 2.0f);
        EXPECT_FLOAT_EQ(probe->sqrMagn, 4.0f);
    }
}

} // namespace
} // namespace behaviours_test
