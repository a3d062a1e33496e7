// The fighter's ground test in one query answers as one overlapCircle per foot and thigh did.
#include "fighter_fixture.h"

#include "engine/physics/physics_2d.h"
#include "game/autoplay/autopilot.h"
#include "game/controls/hero_simulation.h"
#include "game/fighter/ground_probe.h"
#include "game/match/ui.h"

#include <map>
#include <utility>

namespace fighter_test {
namespace {

// The reference answer: one physics query per probe point with the hero's own groundRadius, true
// at the first overlap. A hero with no points gives false.
bool circlePerPoint(const MOKADO::Hero& hero, engine::LayerMask mask) {
    const MOKADO::GroundProbe::Points p = MOKADO::GroundProbe::points(hero);
    for (std::size_t i = 0; i < p.count; ++i)
        if (engine::Physics2D::overlapCircle(p.at[i], hero.groundRadius, mask)) return true;
    return false;
}

TEST(GroundProbe, AnswersAsACirclePerPointOverABout) {
    // Passing false for sparring leaves the opponent's StickAI switched on, so both fighters move
    // during the bout.
    FightScene scene("fight", false);
    auto* pilot = scene.rt.createGameObject("Autopilot")->addComponent<MOKADO::Autopilot>();
    pilot->controls = MOKADO::UI::inst->heroControlPanel;
    // Each answer of each mask, counted to show the bout went through both.
    std::map<std::pair<int, bool>, int> seen;
    // One memo per fighter, created on first use and kept for the whole bout. All three masks
    // share it, so an answer remembered for one mask must not come back for another.
    std::map<const MOKADO::Hero*, MOKADO::GroundProbe::Memo> memos;
    // 3600 frames of 1/60 s, one minute of game time.
    for (int frame = 0; frame < 60 * 60; ++frame) {
        scene.frames(1);
        for (MOKADO::Hero* h : {scene.player(), scene.opponent()}) {
            if (!h) continue;
            // The third mask joins the first two, so one query also has to cover both ground masks
            // at once.
            const engine::LayerMask masks[] = {h->whatIsGround, h->whatIsGround_2,
                                               h->whatIsGround | h->whatIsGround_2};
            for (int m = 0; m < 3; ++m) {
                const bool expected = circlePerPoint(*h, masks[m]);
                ASSERT_EQ(MOKADO::GroundProbe::touches(*h, masks[m]), expected)
                    << h->gameObject()->name() << " mask " << m << " frame " << frame;
                // Kept over frames, the memo walks again only once the world has stepped.
                ASSERT_EQ(MOKADO::GroundProbe::touches(*h, masks[m], memos[h]), expected)
                    << h->gameObject()->name() << " mask " << m << " frame " << frame << ", remembered";
                ++seen[{m, expected}];
            }
        }
    }
    // Only the two single masks must have given both answers. A pair never seen reads as 0 through
    // operator[] and fails here.
    for (int m = 0; m < 2; ++m) {
        EXPECT_GT((seen[{m, true}]), 0) << "mask " << m;
        EXPECT_GT((seen[{m, false}]), 0) << "mask " << m;
    }
}

TEST(GroundProbe, FighterWithoutPartsTouchesNothing) {
    BareFighters bare;
    MOKADO::Hero* hero = bare.make();
    EXPECT_EQ(MOKADO::GroundProbe::points(*hero).count, 0u);
    EXPECT_FALSE(MOKADO::GroundProbe::touches(*hero, engine::LayerMask::everything()));
}

} // namespace
} // namespace fighter_test
