#include "framework/behaviours/zyn_rotate_com.h"

#include "behaviour_fixture.h"

#include "engine/core/mathf.h"

#include <cmath>
#include <vector>

namespace behaviours_test {
namespace {

using behaviours_test::PrintTo;

struct RotateCase {
    const char* name;
    bool isRotate;
    bool autoDirection;
    bool forward;
    std::vector<float> xs;   // the object's x during each frame
    std::vector<int> senses; // +1, -1 or 0: how it turned in that frame
};

class ZYNRotateComTurn : public BehaviourTest, public ::testing::WithParamInterface<RotateCase> {};

TEST_P(ZYNRotateComTurn, TurnsBySpeedTimesFrameTimeInTheSenseOfItsMovement) {
    const RotateCase& c = GetParam();
    auto* wheel = make<ZYNRotateCom>("Wheel");
    wheel->is_rotate = c.isRotate;
    wheel->is_auto_direction = c.autoDirection;
    wheel->rotate_forward = c.forward;
    wheel->rotate_speed = 90.0f;

    std::vector<int> senses;
    for (float x : c.xs) {
        wheel->transform()->setPosition({x, 0});
        const float before = wheel->transform()->localAngle();
        runtime.frame(0.1f);
        const float turned = engine::Mathf::deltaAngle(before, wheel->transform()->localAngle());
        senses.push_back(turned > 8.99f ? 1 : turned < -8.99f ? -1 : 0);
        if (senses.back() != 0) {
            EXPECT_NEAR(std::abs(turned), 9.0f, 1e-3f);
        }
    }
    EXPECT_EQ(senses, c.senses);
}

INSTANTIATE_TEST_SUITE_P(
    Directions, ZYNRotateComTurn,
    ::testing::Values(
        RotateCase{"OffNeverTurns", false, true, true, {1, 2, 3}, {0, 0, 0}},
        RotateCase{"FixedForwardTurnsPlusZ", true, false, true, {1, 2, 3, 2}, {1, 1, 1, 1}},
        RotateCase{"FixedBackwardTurnsMinusZ", true, false, false, {3, 2, 1, 2}, {-1, -1, -1, -1}},
        // The first frame has no previous x, so it keeps the configured sense.
        RotateCase{"MovingRightTurnsMinusZ", true, true, true, {1, 2, 3}, {1, -1, -1}},
        RotateCase{"MovingLeftTurnsPlusZ", true, true, false, {3, 2, 1}, {-1, 1, 1}},
        RotateCase{"StandingStillKeepsTheLastSense", true, true, true, {1, 2, 2, 2, 1}, {1, -1, -1, -1, 1}},
        // A frame at exactly x = 0 reads as "no previous x" in the next one.
        RotateCase{
            "AFrameAtZeroSkipsTheNextComparison", true, true, true, {2, 1, 0, 5, 6}, {1, 1, 1, 1, -1}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace behaviours_test
