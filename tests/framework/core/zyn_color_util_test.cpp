/*
 * Checks random colours by replaying the generator: after the same seed, the test makes the draws
 * itself and compares them with what randColor returned or left behind. Each channel is a whole
 * number from 1 to MAX_COLOR - 1 divided by MAX_COLOR, and alpha stays 1 even when a random one is
 * asked for.
 */
#include "framework/core/zyn_color_util.h"

#include "engine/core/random.h"
#include "engine/core/runtime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

namespace {

TEST(ZYNColorUtil, DrawsRedGreenBlueOverMaxColorAndStaysOpaque) {
    engine::Runtime rt;
    rt.random().seed(7u);
    // Declarators are evaluated from left to right, so these are the first, second and third
    // draws. The upper bound is excluded, so the results lie in 1 to 255; a draw of 128 becomes
    // 0.5.
    const int r = engine::Random::range(1, 256), g = engine::Random::range(1, 256),
              b = engine::Random::range(1, 256);
    rt.random().seed(7u);
    EXPECT_EQ(ZYNColorUtil::randColor(), engine::Color(r / 256.0f, g / 256.0f, b / 256.0f, 1.0f));
}

TEST(ZYNColorUtil, NeverBlackWhiteOrTransparent) {
    engine::Runtime rt;
    rt.random().seed(99u);
    float lowest = 1.0f, highest = 0.0f;
    // 5000 colours give 15000 draws over 255 values, about 59 of each, so both ends turn up. The
    // alpha flag alternates to cover both forms.
    for (int i = 0; i < 5000; ++i) {
        const engine::Color c = ZYNColorUtil::randColor(i % 2 == 0);
        ASSERT_EQ(c.a, 1.0f);
        for (float channel : {c.r, c.g, c.b}) {
            ASSERT_GE(channel, 1.0f / 256.0f);
            ASSERT_LE(channel, 255.0f / 256.0f);
            lowest = std::min(lowest, channel);
            highest = std::max(highest, channel);
        }
    }
    // The whole range is reached, so the bounds above are the real ends and not an accident of scale.
    EXPECT_EQ(lowest, 1.0f / 256.0f);
    EXPECT_EQ(highest, 255.0f / 256.0f);
}

TEST(ZYNColorUtil, WithRandomAlphaMakesOneMoreDrawAndKeepsTheColour) {
    engine::Runtime rt;
    rt.random().seed(11u);
    const engine::Color plain = ZYNColorUtil::randColor(false);
    // The next number from the generator shows how many draws were used up: equal numbers after
    // equal seeds mean equal counts.
    const int afterPlain = engine::Random::range(0, 1000000);

    rt.random().seed(11u);
    const engine::Color withAlpha = ZYNColorUtil::randColor(true);
    const int afterAlpha = engine::Random::range(0, 1000000);

    rt.random().seed(11u);
    for (int i = 0; i < 3; ++i)
        engine::Random::range(1, 256);
    // The fourth draw is made for alpha and its result goes unused, but it still moves the
    // generator on for whoever draws next.
    engine::Random::range(100, 256);
    const int afterFourDraws = engine::Random::range(0, 1000000);

    EXPECT_EQ(withAlpha, plain);
    EXPECT_EQ(afterAlpha, afterFourDraws);
    EXPECT_NE(afterAlpha, afterPlain);
}

TEST(ZYNColorUtil, RefusesAMaxColorWithNothingToDraw) {
    engine::Runtime rt;
    // Draws run from 1 up to but not including the maximum, so at 1 the range is already empty.
    for (int max : {1, 0, -5}) {
        ZYNColorUtil::MAX_COLOR = max;
        EXPECT_THROW(ZYNColorUtil::randColor(), std::logic_error) << max;
    }
    // MAX_COLOR is static, so later tests in the same process would otherwise run with -5.
    ZYNColorUtil::MAX_COLOR = 256;
}

} // namespace
