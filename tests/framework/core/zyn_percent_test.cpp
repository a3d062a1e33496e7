#include "framework/core/zyn_percent.h"

#include "engine/core/random.h"
#include "engine/core/runtime.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

TEST(ZYNPercent, EachRollIsOneDrawBelowItsThreshold) {
    const struct {
        bool (*roll)();
        int percent;
    } rolls[] = {{ZYNPercent::_01, 1},  {ZYNPercent::_10, 10}, {ZYNPercent::_20, 20}, {ZYNPercent::_25, 25},
                 {ZYNPercent::_30, 30}, {ZYNPercent::_35, 35}, {ZYNPercent::_40, 40}, {ZYNPercent::_50, 50},
                 {ZYNPercent::_60, 60}, {ZYNPercent::_65, 65}, {ZYNPercent::_70, 70}, {ZYNPercent::_75, 75},
                 {ZYNPercent::_80, 80}, {ZYNPercent::_90, 90}};
    constexpr int Draws = 20000;
    engine::Runtime rt;
    for (const auto& r : rolls) {
        // The same seeded sequence drawn directly, to hold each roll against the draw it made.
        rt.random().seed(1234u + r.percent);
        std::vector<int> draws(Draws);
        for (int& d : draws)
            d = engine::Random::range(0, 100);
        rt.random().seed(1234u + r.percent);

        int trues = 0;
        for (int d : draws) {
            const bool result = r.roll();
            ASSERT_EQ(result, d < r.percent) << "_" << r.percent << " on draw " << d;
            trues += result;
        }
        // Both sides of the threshold, and the ends 0 and 99, were drawn.
        EXPECT_EQ(std::set<int>(draws.begin(), draws.end()).size(), 100u);
        EXPECT_NEAR(trues / static_cast<double>(Draws), r.percent / 100.0, 0.015) << "_" << r.percent;
        // Exactly one draw per roll: the generator is where the direct sequence left it.
        const int next = rt.random().range(0, 1000000);
        rt.random().seed(1234u + r.percent);
        for (int i = 0; i < Draws; ++i)
            engine::Random::range(0, 100);
        EXPECT_EQ(next, rt.random().range(0, 1000000)) << "_" << r.percent;
    }
}

} // namespace
