// Fighters that end up resting on each other come apart, so that a bout can always go on.
#include "fighter_fixture.h"

#include "engine/physics/rigidbody_2d.h"

namespace {

using namespace MOKADO;
using fighter_test::FightScene;

constexpr float StandingTrunkY = 1.66f;

float trunkY(const Hero* h) {
    return h->bodyRbd->position().y;
}

TEST(TangleTest, AFighterStandingOnTheOtherInTheCornerComesDown) {
    // One fighter lands on the other's shoulders while the one below stands against the ropes: the
    // ropes hold the one below and the side spring alone kept the one on top balanced up there.
    struct Case {
        const char* what;
        float right, left, rightLift, leftLift;
    };
    const Case cases[] = {
        {"opponent on the player's shoulders", 4.5f, 4.15f, 0.0f, 1.3f},
        {"player on the opponent's shoulders", -4.15f, -4.5f, 1.3f, 0.0f},
    };
    for (const Case& c : cases) {
        FightScene scene;
        scene.bout->rightPosition = {c.right, c.rightLift};
        scene.bout->leftPosition = {c.left, c.leftLift};
        scene.bout->startBout();
        scene.quieten();
        scene.frames(60 * 5);
        const Hero* top = c.leftLift > 0.0f ? scene.opponent() : scene.player();
        EXPECT_LT(trunkY(top), StandingTrunkY + 0.3f) << c.what;
    }
}

} // namespace
