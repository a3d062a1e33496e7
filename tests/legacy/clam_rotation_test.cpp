// ClamRotation keeps a prop's angle, read from 0 to 360 degrees, inside its range.
#include "common/runtime_fixture.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "legacy/clam_rotation.h"

namespace {

struct ClampCase {
    const char* name;
    float min, max;
    float angle;    // set on the object, in any form
    float expected; // the engine's 0..360 reading after a frame
};

class ClamRotationTest : public test_support::RuntimeTest, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(ClamRotationTest, ClampsTheZeroTo360Angle) {
    const ClampCase& c = GetParam();
    engine::GameObject* prop = runtime.createGameObject("Prop");
    auto* clamp = prop->addComponent<ClamRotation>();
    clamp->min = c.min;
    clamp->max = c.max;
    prop->transform()->setLocalAngle(c.angle);
    runFrames(1);
    EXPECT_NEAR(prop->transform()->localEulerAngles().z, c.expected, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    ClamRotation, ClamRotationTest,
    ::testing::Values(ClampCase{"inside", 60, 120, 90, 90}, ClampCase{"above", 60, 120, 130, 120},
                      ClampCase{"below", 60, 120, 45, 60}, ClampCase{"atMax", 60, 120, 120, 120},
                      // A range across 180 works because 200 reads 200, not -160.
                      ClampCase{"inRangeAcross180", 150, 210, 200, 200},
                      ClampCase{"clockwiseOfZeroReads340", 150, 210, -20, 210},
                      ClampCase{"belowRangeAcross180", 150, 210, 100, 150},
                      // A range from 0: a small clockwise lean reads 350 and jumps to the far end.
                      ClampCase{"seamJumpsToMax", 0, 30, -10, 30},
                      ClampCase{"insideFromZero", 0, 30, 10, 10}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
