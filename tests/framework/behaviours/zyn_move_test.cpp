/*
 * Drives ZYNMove, which carries an object back and forth along waypoints given as offsets from its
 * starting place. Movers here start at (10, 10) with speed 5, and the tests advance frames while
 * watching curTarget, move_pos and the position. They cover the visiting order for two, three and
 * four waypoints, a mover that is switched off, and lists too short to walk.
 */
#include "framework/behaviours/zyn_move.h"

#include "behaviour_fixture.h"

#include <vector>

namespace behaviours_test {
namespace {

using behaviours_test::PrintTo;

using engine::Vector3;

constexpr Vector3 Origin{10, 10, 0};

class ZYNMoveTest : public BehaviourTest {
protected:
    // The fields have to be set before the first frame, since starting rewrites move_pos in place
    // from offsets to world positions.
    ZYNMove* mover(std::vector<Vector3> offsets, bool isMove = true) {
        ZYNMove* m = make<ZYNMove>("Platform", Origin);
        m->move_pos = std::move(offsets);
        m->is_move = isMove;
        m->speed = 5.0f;
        return m;
    }
};

struct WalkCase {
    const char* name;
    std::vector<Vector3> offsets;
    std::vector<int> targets; // waypoint indexes headed for, in order
};

class ZYNMoveWalk : public ZYNMoveTest, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(ZYNMoveWalk, HeadsForTheWaypointsForwardAndBack) {
    const WalkCase& c = GetParam();
    ZYNMove* m = mover(c.offsets);
    runtime.frame(0.05f);
    // Put on the first waypoint at start, then one frame of travel toward the second.
    const Vector3 a = Origin + c.offsets[0];
    // One frame covers 5 * 0.05 = 0.25 units, so offsets (0, 0) and (1, 0) put the mover at
    // (10.25, 10).
    const Vector3 toB = (c.offsets[1] - c.offsets[0]).normalized();
    const Vector3 first = m->transform()->position();
    EXPECT_NEAR(Vector3::distance(first, a + toB * 0.25f), 0.0f, 1e-5f);
    EXPECT_EQ(m->move_pos[0], a);

    // Waypoint 1 is entered by hand because the mover already heads there after the first frame.
    // The cap of 400 frames, at most 100 units of travel, ends the loop if the mover gets stuck.
    std::vector<int> seen{1};
    EXPECT_EQ(m->curTarget, Origin + c.offsets[1]);
    for (int frame = 0; frame < 400 && seen.size() < c.targets.size(); ++frame) {
        const Vector3 before = m->curTarget;
        runtime.frame(0.05f);
        if (m->curTarget == before) continue;
        EXPECT_EQ(m->transform()->position(), before) << "switches only when standing on its target";
        // Turns the world position back into an index. The offsets of a case must differ from one
        // another, or one switch would add two indexes.
        for (int i = 0; i < static_cast<int>(c.offsets.size()); ++i)
            if (m->curTarget == Origin + c.offsets[static_cast<std::size_t>(i)]) seen.push_back(i);
    }
    EXPECT_EQ(seen, c.targets);
}

// After reaching waypoint 1 the mover first returns to 0 and only then sweeps from end to end, so
// four waypoints give 1, 0, 1, 2, 3, 2, 1, 0.
INSTANTIATE_TEST_SUITE_P(Waypoints, ZYNMoveWalk,
                         ::testing::Values(WalkCase{"TwoShuttle", {{0, 0}, {1, 0}}, {1, 0, 1, 0, 1, 0}},
                                           WalkCase{"ThreeWalkBackAndForth",
                                                    {{0, 0}, {1, 0}, {1, 1}},
                                                    {1, 0, 1, 2, 1, 0, 1, 2, 1}},
                                           WalkCase{"FourWalkBackAndForth",
                                                    {{0, 0}, {1, 0}, {2, 0}, {2, 1}},
                                                    {1, 0, 1, 2, 3, 2, 1, 0, 1, 2, 3}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ZYNMoveTest, OffNeverMovesAndLeavesTheWaypointsAsOffsets) {
    ZYNMove* m = mover({{0, 0}, {1, 0}}, false);
    runFrames(10);
    EXPECT_EQ(m->transform()->position(), Origin);
    EXPECT_EQ(m->move_pos, (std::vector<Vector3>{{0, 0}, {1, 0}}));
    // Still the zero vector, as no target is picked while is_move is false.
    EXPECT_EQ(m->curTarget, Vector3{});
}

struct ShortCase {
    const char* name;
    std::vector<Vector3> offsets;
    Vector3 standsOn;
};

class ZYNMoveShort : public ZYNMoveTest, public ::testing::WithParamInterface<ShortCase> {};

TEST_P(ZYNMoveShort, StaysPutAndSaysSoOnce) {
    const ShortCase& c = GetParam();
    ZYNMove* m = mover(c.offsets);
    runFrames(30);
    EXPECT_EQ(m->transform()->position(), c.standsOn);
    EXPECT_EQ(logged("warning: ZYNMove on \"Platform\""), 1);
}

// A single waypoint still places the object: offset (2, 3) from (10, 10) gives (12, 13). An empty
// list leaves it where it was.
INSTANTIATE_TEST_SUITE_P(FewerThanTwo, ZYNMoveShort,
                         ::testing::Values(ShortCase{"NoWaypoint", {}, Origin},
                                           ShortCase{"OneWaypoint", {{2, 3}}, {12, 13}}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace behaviours_test
