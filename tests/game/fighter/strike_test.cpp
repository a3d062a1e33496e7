// Strikes between the two fighters of the real fight scene, and the damage table behind them.
#include "fighter_fixture.h"

#include "engine/core/scene_dump.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/fighter/glove.h"
#include "game/fighter/tags.h"

#include <set>

namespace {

using namespace MOKADO;
using fighter_test::BareFighters;
using fighter_test::FightScene;

// Checks strikes at two levels. The damage table is tested on bare fighters by calling
// Glove::calculateDamp directly, while the fight tests place both fighters, send keys or set a
// state by hand, run frames and then read health, heroState and the trunk's position and angle.
// Health is read before the frames that may change it, since a strike reports nothing back to the
// test. The determinism test goes through the command line and compares two whole dumps.
class DamageTableTest : public ::testing::Test, public BareFighters {};

TEST_F(DamageTableTest, DamageIsThePartsRatioTimesTheStrikersDamageOfThatKind) {
    Hero* hero = make();
    // In the cases below the second value acts as the foot's damage, the third as the knee's and
    // the fourth as the glove's: on the head, with ratio 2, they give 16, 20 and 10.
    hero->damp = Damp{0, 8, 10, 5};
    struct Case {
        const char* ownTag;
        const char* struckTag;
        float damage;
    };
    // The ratios are 2 for the head, 1.25 for the body and 1 for arm and leg, so a glove of 5
    // costs 10, 6.25, 5 and 5. A struck tag outside the table, or a striker with no strike tag,
    // gives 0.
    const Case cases[] = {
        {Tags::GLOVE_TG, Tags::HEAD_TG, 10.0f}, {Tags::GLOVE_TG, Tags::BODY_TG, 6.25f},
        {Tags::GLOVE_TG, Tags::HANG_TG, 5.0f},  {Tags::GLOVE_TG, Tags::LEG_TG, 5.0f},
        {Tags::GLOVE_TG, "FAN_TG", 0.0f},       {Tags::KNEE_TG, Tags::HEAD_TG, 20.0f},
        {Tags::KNEE_TG, Tags::BODY_TG, 12.5f},  {Tags::FOOT_TG, Tags::HEAD_TG, 16.0f},
        {Tags::FOOT_TG, Tags::LEG_TG, 8.0f},    {"Untagged", Tags::HEAD_TG, 0.0f},
    };
    for (const Case& c : cases) {
        engine::GameObject* part = rt.createGameObject("part", hero->transform());
        part->setTag(c.ownTag);
        auto* glove = part->addComponent<Glove>();
        EXPECT_FLOAT_EQ(glove->calculateDamp(c.struckTag), c.damage) << c.ownTag << " on " << c.struckTag;
        // The four fighter-part tags are added once, after any the template gave.
        EXPECT_EQ(glove->applyOpponentTagLst,
                  (std::vector<std::string>{Tags::HEAD_TG, Tags::BODY_TG, Tags::HANG_TG, Tags::LEG_TG}));
    }
}

class FightStrikeTest : public ::testing::Test, public FightScene {
protected:
    /// Punches from close range, up to `tries` times, until one lands; the opponent's health lost in
    /// each frame in which it fell.
    std::vector<int> punchUntilHit(int tries) {
        // A try runs its 30 frames to the end even after a hit, so one punch can leave several
        // drops; the outer loop then stops.
        std::vector<int> drops;
        for (int t = 0; t < tries && drops.empty(); ++t) {
            // Read before the tap, so that health lost while the tap itself is handled is caught
            // by the first comparison.
            int hp = opponent()->hp;
            tap(engine::KeyCode::Z);
            for (int f = 0; f < 30; ++f) {
                if (opponent()->hp < hp) drops.push_back(hp - opponent()->hp);
                hp = opponent()->hp;
                frames(1);
            }
            // The loop compares before it runs a frame, so a loss in its last frame needs this
            // extra look.
            if (opponent()->hp < hp) drops.push_back(hp - opponent()->hp);
        }
        return drops;
    }
};

/// What one punch of the shipped damage 5 costs on the head, the trunk, an arm or a leg.
const std::set<int> PunchDamages = {10, 6, 5};

/// True when `lost` is what one to three punches landing in the same step can cost.
bool isPunchDamage(int lost) {
    // Tries the sums of one, two and three entries of the set: 11 passes as 6 + 5 and 17 as 6 + 6
    // + 5, while 7 fails. Health is a whole number, so the table's 6.25 for the trunk appears as
    // 6.
    for (int a : PunchDamages) {
        if (lost == a) return true;
        for (int b : PunchDamages) {
            if (lost == a + b) return true;
            for (int c : PunchDamages)
                if (lost == a + b + c) return true;
        }
    }
    return false;
}

TEST_F(FightStrikeTest, APunchAtPunchRangeCostsTheTablesAmount) {
    place(0.45f, -0.45f); // trunks 0.9 apart
    const std::vector<int> drops = punchUntilHit(3);
    ASSERT_FALSE(drops.empty()) << "no punch landed from punch range";
    for (int lost : drops)
        EXPECT_TRUE(isPunchDamage(lost)) << "lost " << lost;
    EXPECT_EQ(player()->hp, 100);
}

TEST_F(FightStrikeTest, AKnockOutEndsTheRound) {
    place(0.45f, -0.45f);
    // Less than the cheapest punch, 5, so whichever part is hit the fighter is knocked out, and
    // health has to stop at 0 instead of going negative.
    opponent()->hp = 3;
    ASSERT_FALSE(punchUntilHit(3).empty());
    EXPECT_EQ(opponent()->heroState, DEAD);
    EXPECT_EQ(opponent()->hp, 0);
    EXPECT_EQ(Game::inst->g_state, GS_ROUND_FINISH);
    // Nothing lands after the round is over, and the dead stay down.
    tap(engine::KeyCode::Z);
    // These 90 frames last as long as a hurt, 1.5 s, so a dead fighter that wrongly recovered like
    // a hurt one would have the time to do so.
    frames(90);
    EXPECT_EQ(opponent()->hp, 0);
    EXPECT_EQ(opponent()->heroState, DEAD);
}

TEST_F(FightStrikeTest, StrikesOutsideARunningFightDoNothing) {
    place(0.45f, -0.45f);
    const int hp = opponent()->hp;
    // The state is changed after placing and before the tap, so the punch is thrown at a range
    // where it would otherwise land.
    Game::inst->g_state = GS_PAUSE;
    tap(engine::KeyCode::Z);
    frames(20);
    EXPECT_EQ(opponent()->hp, hp);
    EXPECT_NE(opponent()->heroState, HURT);
}

TEST_F(FightStrikeTest, AHurtFighterRecoversOneAndAHalfSecondsAfterTheFirstHit) {
    Hero* hero = opponent();
    hero->switchState(HURT);
    hero->attacked(1);
    frames(60); // 1 s, then a second hit that must not extend the hurt
    ASSERT_EQ(hero->heroState, HURT);
    // If this second hit restarted the 1.5 s, the hurt would last until 2.5 s and the check at 1.6
    // s would still find HURT.
    hero->switchState(HURT);
    hero->attacked(1);
    frames(24); // 1.4 s after the first
    EXPECT_EQ(hero->heroState, HURT);
    frames(12); // 1.6 s
    EXPECT_EQ(hero->heroState, IDLE);
    // Two hits of 1; a limp fall on the head may have cost 5 more each time.
    EXPECT_LE(hero->hp, 98);
    // Health is 98 after the two hits, and a fall on the head takes it to 93 or 88, so the
    // distance from 98 must be a multiple of 5.
    EXPECT_EQ((98 - hero->hp) % 5, 0) << hero->hp;
}

TEST_F(FightStrikeTest, BothFightersStandForHalfAMinuteWithoutInput) {
    frames(30 * 60);
    for (Hero* h : {player(), opponent()}) {
        EXPECT_EQ(h->heroState, IDLE) << h->name;
        EXPECT_LT(std::fabs(h->bodyRbd->transform()->worldAngle()), 15.0f) << h->name;
        // The height catches a fighter that has sunk or folded while its trunk is still upright,
        // which the angle alone would miss.
        EXPECT_GT(h->bodyRbd->transform()->position().y, 1.3f) << h->name;
    }
}

TEST_F(FightStrikeTest, HopsAndJumpsMoveTheTrunkAndEndStanding) {
    struct Case {
        engine::KeyCode key;
        float minDx, maxDx, minRise;
    };
    // Left and right must carry the trunk between 0.3 and 2 units in their own direction, while a
    // jump may drift at most 0.3 either way. The sign of the range is what tells a hop to the
    // wrong side.
    const Case cases[] = {
        {engine::KeyCode::LeftArrow, -2.0f, -0.3f, 0.3f},
        {engine::KeyCode::RightArrow, 0.3f, 2.0f, 0.3f},
        {engine::KeyCode::UpArrow, -0.3f, 0.3f, 0.2f},
    };
    for (const Case& c : cases) {
        place(1.5f, -3.5f);
        // Fetched after place, which sets up the fighters again for this case.
        Hero* h = player();
        const engine::Vector3 start = h->bodyRbd->transform()->position();
        float highest = start.y;
        float landedDx = 0.0f; // where the trunk is when the fighter is back on its feet
        bool left = false, landed = false;
        auto& input = rt.system<engine::InputSystem>();
        for (int f = 0; f < 150; ++f) {
            // The input is driven here by hand so that the trunk can be sampled on each of the 150
            // frames. The key goes down on frame 0 and up on frame 2, each time after newFrame and
            // before the frame that reads it.
            input.newFrame();
            if (f == 0) input.keyDown(c.key);
            if (f == 2) input.keyUp(c.key);
            rt.frame(fighter_test::Frame);
            const engine::Vector3 p = h->bodyRbd->transform()->position();
            highest = std::max(highest, p.y);
            // The fighter starts out IDLE, so a landing counts only once it has been seen in
            // another state; otherwise the first frame could pass for a landing with no movement.
            left = left || h->heroState != IDLE;
            if (left && !landed && h->heroState == IDLE) {
                landed = true;
                landedDx = p.x - start.x;
            }
        }
        EXPECT_TRUE(landed) << engine::keyCodeName(c.key);
        EXPECT_GT(landedDx, c.minDx) << engine::keyCodeName(c.key);
        EXPECT_LT(landedDx, c.maxDx) << engine::keyCodeName(c.key);
        EXPECT_GT(highest - start.y, c.minRise) << engine::keyCodeName(c.key);
        EXPECT_LT(std::fabs(h->bodyRbd->transform()->worldAngle()), 20.0f) << engine::keyCodeName(c.key);
        EXPECT_EQ(h->heroState, IDLE) << engine::keyCodeName(c.key);
    }
}

} // namespace

namespace {

TEST_F(FightStrikeTest, AHurtFighterFallingOnItsHeadLosesFiveAPausedMatchOrNot) {
    Hero* hero = opponent();
    Game::inst->g_state = GS_PAUSE; // the head's fall does not look at the match
    hero->switchState(HURT);
    hero->headRbd->addForce({-4000.0f, 0.0f}); // thrown over backwards, limp
    // The lowest value over the run is kept, so the check does not depend on what health is at the
    // last frame. No hit is dealt here, so the loss can come only from falls: 95 or 90, for
    // example, but not 97.
    int lowest = hero->hp;
    for (int f = 0; f < 80; ++f) {
        frames(1);
        lowest = std::min(lowest, hero->hp);
    }
    EXPECT_LT(lowest, 100);
    EXPECT_EQ((100 - lowest) % 5, 0) << lowest;
}

} // namespace

namespace {

TEST_F(FightStrikeTest, AFallenFighterGetsBackOnItsFeet) {
    // Both directions are tried, because a fighter lying on its back and one lying on its front
    // have to turn opposite ways to stand.
    for (float shove : {-4000.0f, 4000.0f}) {
        place(1.5f, -1.5f);
        Hero* hero = opponent();
        hero->switchState(HURT);
        hero->headRbd->addForce({shove, 0.0f});
        frames(100); // down, and up again from the hurt
        ASSERT_EQ(hero->heroState, IDLE);
        // The state is IDLE again before the body has to be upright, so it gets another 3 s to
        // rise.
        frames(180);
        EXPECT_LT(std::fabs(hero->bodyRbd->transform()->worldAngle()), 20.0f) << "shoved " << shove;
        EXPECT_GT(hero->bodyRbd->transform()->position().y, 1.3f) << "shoved " << shove;
    }
}

} // namespace
