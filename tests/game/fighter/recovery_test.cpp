// A strike's recovery lasts until the limb is back in guard, so mashing a button cannot repeat a
// strike before the last one came back.
#include "fighter_fixture.h"

#include "engine/core/transform.h"
#include "engine/physics/rigidbody_2d.h"

#include <cmath>

namespace {

using namespace MOKADO;
using engine::KeyCode;
using fighter_test::FightScene;

float turnOf(const engine::Transform* t) {
    return t->localRotation().angleDegrees();
}

TEST(RecoveryTest, AMasherWaitsForTheLimbToComeBackInGuard) {
    struct Case {
        const char* strike;
        KeyCode key;
        HeroState start, recovery;
        bool arm; // the upper arm returns, else the thigh
        float mostPerSecond;
    };
    // Before the recovery was measured against the guard a masher reached 5.3 punches and 5.5 kicks
    // a second; back in guard first, about 2.6 and 2.0.
    const Case cases[] = {
        {"punch", KeyCode::Z, PUNCH, LOST_PUNCH, true, 3.5f},
        {"kick", KeyCode::X, KICK, LOST_KICK, false, 3.5f},
        {"knee", KeyCode::C, START_KNEE, LOST_KNEE, false, 3.5f},
    };
    for (const Case& c : cases) {
        FightScene scene;
        scene.place(3.0f, -3.0f); // far apart: no strike lands, each one runs its full course
        Hero* h = scene.player();
        const engine::Transform* limb = c.arm ? h->lHangTop->transform() : h->lLegTopRbd->transform();
        const float guard = turnOf(limb);
        auto& input = scene.rt.system<engine::InputSystem>();
        int thrown = 0, early = 0, inRecovery = 0;
        HeroState last = h->heroState;
        for (int f = 0; f < 600; ++f) {
            input.newFrame();
            f % 2 == 0 ? input.keyDown(c.key) : input.keyUp(c.key);
            scene.rt.frame(fighter_test::Frame);
            inRecovery = last == c.recovery ? inRecovery + 1 : 0;
            const bool leftRecovery = last == c.recovery && h->heroState != c.recovery;
            // Out of the recovery before its half-second cap: the limb must be back in guard. (A
            // knee also ends its recovery on landing.)
            const bool backInGuard = std::fabs(engine::Mathf::deltaAngle(guard, turnOf(limb))) <= 12.0f;
            if (leftRecovery && inRecovery < 29 && !backInGuard && !(c.recovery == LOST_KNEE && h->grounded))
                ++early;
            if (h->heroState != last && h->heroState == c.start) ++thrown;
            last = h->heroState;
        }
        EXPECT_EQ(early, 0) << c.strike;
        EXPECT_LE(static_cast<float>(thrown) / 10.0f, c.mostPerSecond) << c.strike;
        EXPECT_GT(thrown, 5) << c.strike; // the masher still strikes
    }
}

} // namespace
