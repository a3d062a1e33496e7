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
    // A recovery of one physics step let a masher repeat a punch about eight times a second; back in
    // guard first, this masher reaches about 4.3 punches, 5.2 kicks and 1.3 knees a second.
    const Case cases[] = {
        {"punch", KeyCode::Z, PUNCH, LOST_PUNCH, true, 6.0f},
        {"kick", KeyCode::X, KICK, LOST_KICK, false, 6.0f},
        {"knee", KeyCode::C, START_KNEE, LOST_KNEE, false, 6.0f},
    };
    for (const Case& c : cases) {
        FightScene scene;
        // Far apart: no strike lands, each one runs its full course.
        scene.bout->rightPosition = {3.0f, 0.0f};
        scene.bout->leftPosition = {-3.0f, 0.0f};
        scene.bout->startBout();
        Hero* h = scene.player();
        // Ten seconds of mashing may put the masher's head on the floor: no knock-out may end the
        // bout and replace the fighter under the test.
        h->hp = scene.opponent()->hp = 1000000;
        const engine::Handle<Hero> sameFighter = h;
        const engine::Transform* limb = c.arm ? h->lHangTop->transform() : h->lLegTopRbd->transform();
        const float guard = turnOf(limb); // as made, in the guard pose
        scene.quieten();
        scene.frames(30);
        auto& input = scene.rt.system<engine::InputSystem>();
        auto run = [&](int frames, bool mash, int& thrown, int& early) {
            HeroState last = h->heroState;
            int inRecovery = 0;
            for (int f = 0; f < frames; ++f) {
                input.newFrame();
                if (mash || f == 0) f % 2 == 0 ? input.keyDown(c.key) : input.keyUp(c.key);
                if (!mash && f == 1) input.keyUp(c.key);
                scene.rt.frame(fighter_test::Frame);
                ASSERT_TRUE(sameFighter) << c.strike << ": the bout replaced the fighter";
                inRecovery = last == c.recovery ? inRecovery + 1 : 0;
                const bool left = last == c.recovery && h->heroState != c.recovery;
                const bool backInGuard = std::fabs(engine::Mathf::deltaAngle(guard, turnOf(limb))) <=
                                         15.0f; // a step's motion on top of the 10 degrees
                // Well before the recovery's half-second cap only a limb back in guard ends it (a knee
                // also ends it on landing).
                if (left && inRecovery < 25 && !backInGuard && !(c.recovery == LOST_KNEE && h->grounded))
                    ++early;
                if (h->heroState != last && h->heroState == c.start) ++thrown;
                last = h->heroState;
            }
        };
        int thrown = 0, early = 0;
        run(90, false, thrown, early); // one strike, its recovery timer full
        EXPECT_EQ(thrown, 1) << c.strike;
        thrown = 0;
        int ignored = 0;
        run(600, true, thrown, ignored); // then ten seconds of mashing
        EXPECT_EQ(early, 0) << c.strike;
        EXPECT_LE(static_cast<float>(thrown) / 10.0f, c.mostPerSecond) << c.strike;
        EXPECT_GT(thrown, 5) << c.strike; // the masher still strikes
    }
}

} // namespace
