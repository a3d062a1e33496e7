#include "framework/core/zyn_count.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <vector>

namespace {

// Frames are clamped to Runtime::MaximumDeltaTime, so steps longer than that come from the time scale.
void frameOf(engine::Runtime& rt, float seconds) {
    rt.setTimeScale(seconds / 0.25f);
    rt.frame(0.25f);
}

/// Which of `calls` frames of `seconds` each made `count` fire (1-based).
std::vector<int> firingCalls(engine::Runtime& rt, ZYNCount& count, float seconds, int calls) {
    std::vector<int> fired;
    for (int i = 1; i <= calls; ++i) {
        frameOf(rt, seconds);
        if (count.expire()) fired.push_back(i);
    }
    return fired;
}

TEST(ZYNCount, FiresOnceAFullPeriodHasBeenCountedThenEveryPeriod) {
    engine::Runtime rt;
    ZYNCount count(2.0f);
    EXPECT_EQ(count.delta, 2.0f);
    EXPECT_EQ(firingCalls(rt, count, 0.5f, 8), (std::vector<int>{4, 8}));
    EXPECT_EQ(count.delta, 2.0f);
}

TEST(ZYNCount, ALongFrameFiresOnceAndRestartsAFullPeriod) {
    engine::Runtime rt;
    ZYNCount count(2.0f);
    EXPECT_EQ(firingCalls(rt, count, 3.0f, 1), (std::vector<int>{1}));
    EXPECT_EQ(count.delta, 2.0f); // the extra second is dropped, not carried into the next period
    EXPECT_EQ(firingCalls(rt, count, 0.5f, 4), (std::vector<int>{4}));
}

TEST(ZYNCount, APeriodOfZeroOrLessFiresOnEveryCall) {
    engine::Runtime rt;
    for (float max : {0.0f, -1.0f}) {
        ZYNCount count(max);
        EXPECT_EQ(firingCalls(rt, count, 0.25f, 3), (std::vector<int>{1, 2, 3})) << max;
    }
}

TEST(ZYNCount, ANaNPeriodIsRefused) {
    EXPECT_THROW(ZYNCount(std::numeric_limits<float>::quiet_NaN()), std::invalid_argument);
}

/// Ticks a count in fixedUpdate and records at which fixed step it fired.
class FixedTicker : public engine::Component {
public:
    ZYNCount count{0.5f};
    int steps = 0;
    std::vector<int> fired;

protected:
    void fixedUpdate() override {
        ++steps;
        if (count.expire()) fired.push_back(steps);
    }
};

TEST(ZYNCount, InsideFixedUpdateItCountsTheFixedStep) {
    engine::Runtime rt;
    rt.setFixedDeltaTime(0.125f);
    auto* ticker = rt.createGameObject("ticker")->addComponent<FixedTicker>();
    for (int i = 0; i < 4; ++i)
        rt.frame(0.25f); // two fixed steps a frame; counting the frame time would fire every 2nd step
    EXPECT_EQ(ticker->steps, 8);
    EXPECT_EQ(ticker->fired, (std::vector<int>{4, 8}));
}

TEST(ZYNCount, RoundIntRoundsHalvesToEven) {
    const struct {
        float delta;
        int expected;
    } cases[] = {{0.0f, 0},   {0.4f, 0},   {0.5f, 0},   {0.6f, 1},  {1.5f, 2},
                 {2.5f, 2},   {3.5f, 4},   {2.49f, 2},  {2.51f, 3}, {-0.5f, 0},
                 {-1.5f, -2}, {-2.5f, -2}, {-2.6f, -3}, {7.0f, 7},  {1e9f, 1000000000}};
    for (const auto& c : cases) {
        ZYNCount count(1.0f);
        count.delta = c.delta;
        EXPECT_EQ(count.roundInt(), c.expected) << c.delta;
    }
}

TEST(ZYNCount, RoundIntRefusesWhatNoIntHolds) {
    for (float delta : {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                        std::numeric_limits<float>::quiet_NaN(), 3e9f, -3e9f}) {
        ZYNCount count(1.0f);
        count.delta = delta;
        EXPECT_THROW(count.roundInt(), std::range_error) << delta;
    }
}

} // namespace
