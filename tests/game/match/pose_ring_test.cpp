// The ring of poses behind the knock-out's replay: what it keeps once full, and what it gives between
// samples.
#include "game/match/pose_replay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using MOKADO::BodyPose;
using MOKADO::PoseRing;

/// A ring of two bodies whose sample at time t has the first body at x = t.
PoseRing ringOf(std::size_t capacity, int samples) {
    PoseRing ring;
    ring.reset(2, capacity);
    for (int i = 0; i < samples; ++i) {
        const std::span<BodyPose> slot = ring.push(i);
        slot[0] = {static_cast<float>(i), 0.0f, 0.0f};
        slot[1] = {0.0f, static_cast<float>(-i), 0.0f};
    }
    return ring;
}

TEST(PoseRing, OnceFullItKeepsTheNewestSamplesInOrderInTheSameStorage) {
    // Three samples leave one of the four slots free, so index 0 is still the first sample and its
    // address marks room made by reset().
    PoseRing ring = ringOf(4, 3);
    const BodyPose* storage = ring.posesAt(0).data();
    EXPECT_EQ(ring.size(), 3u);
    // Times 3 to 9 follow 0 to 2: ten pushes into four slots, so each push past the fourth drops
    // the oldest and 6, 7, 8, 9 remain.
    for (int i = 3; i < 10; ++i)
        ring.push(i)[0] = {static_cast<float>(i), 0.0f, 0.0f};
    ASSERT_EQ(ring.size(), 4u);
    EXPECT_EQ(ring.oldestTime(), 6.0);
    EXPECT_EQ(ring.newestTime(), 9.0);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(ring.timeAt(i), 6.0 + static_cast<double>(i));
        EXPECT_EQ(ring.posesAt(i)[0].x, 6.0f + static_cast<float>(i));
    }
    // Index 0 is the oldest sample and moves from slot to slot as the ring wraps, so the old
    // address may now belong to another index.
    bool inStorage = false;
    for (std::size_t i = 0; i < 4; ++i)
        inStorage = inStorage || ring.posesAt(i).data() == storage;
    EXPECT_TRUE(inStorage) << "pushing reuses the room made by reset()";
    ring.clear();
    EXPECT_TRUE(ring.empty());
    EXPECT_EQ(ring.capacity(), 4u);
}

TEST(PoseRing, BetweenSamplesItInterpolatesAndTurnsTheShorterWay) {
    PoseRing ring;
    ring.reset(1, 8);
    // 170 to -170 is 20 degrees forward through 180, not 340 back: halfway gives 180 and three
    // quarters gives 185, which is -175. From -170 to -10 the direct way is 160 degrees, so 2.5
    // gives -90. A time before the first or after the last sample takes that sample's pose.
    ring.push(1.0)[0] = {0.0f, 0.0f, 170.0f};
    ring.push(2.0)[0] = {2.0f, 4.0f, -170.0f};
    ring.push(3.0)[0] = {2.0f, 4.0f, -10.0f};
    const struct {
        double t;
        BodyPose pose;
    } cases[] = {
        {0.0, {0.0f, 0.0f, 170.0f}},   {1.0, {0.0f, 0.0f, 170.0f}}, {1.5, {1.0f, 2.0f, 180.0f}},
        {1.75, {1.5f, 3.0f, -175.0f}}, {2.5, {2.0f, 4.0f, -90.0f}}, {9.0, {2.0f, 4.0f, -10.0f}},
    };
    for (const auto& c : cases) {
        BodyPose out[1];
        ring.sample(c.t, out);
        EXPECT_FLOAT_EQ(out[0].x, c.pose.x) << c.t;
        EXPECT_FLOAT_EQ(out[0].y, c.pose.y) << c.t;
        // 180 and -180 are the same turn.
        EXPECT_NEAR(std::remainder(out[0].angle - c.pose.angle, 360.0f), 0.0f, 1e-3f) << c.t;
    }
}

TEST(PoseRing, WithoutBodiesOrRoomItKeepsNothing) {
    PoseRing none;
    none.reset(0, 100);
    EXPECT_TRUE(none.push(1.0).empty());
    EXPECT_TRUE(none.empty());
    // Not zero, so that a pose left alone can be told from a cleared one.
    BodyPose out[1] = {{5.0f, 5.0f, 5.0f}};
    none.sample(1.0, out);
    EXPECT_EQ(out[0].x, 5.0f) << "an empty ring leaves the poses as they are";
}

} // namespace
