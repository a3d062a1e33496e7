/*
 * Checks the small string and float helpers at their edges: null and zero-length text, signed
 * zero, infinity and NaN.
 */
#include "framework/core/zyn_util.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

TEST(ZYNUtil, IsEmptyOnlyForAbsentOrZeroLength) {
    // `nul` holds one zero character. Its length is 1, so it is not empty, though code that reads
    // it as a C string would see no text.
    const std::string empty, space = " ", word = "jab", nul(1, '\0');
    EXPECT_TRUE(ZYNUtil::isEmpty(static_cast<const std::string*>(nullptr)));
    EXPECT_TRUE(ZYNUtil::isEmpty(nullptr));
    EXPECT_TRUE(ZYNUtil::isEmpty(&empty));
    EXPECT_FALSE(ZYNUtil::isEmpty(&space));
    EXPECT_FALSE(ZYNUtil::isEmpty(&word));
    EXPECT_FALSE(ZYNUtil::isEmpty(&nul));

    EXPECT_TRUE(ZYNUtil::isEmpty(""));
    EXPECT_TRUE(ZYNUtil::isEmpty(empty));
    EXPECT_FALSE(ZYNUtil::isEmpty(" "));
    EXPECT_FALSE(ZYNUtil::isEmpty(word));
    EXPECT_FALSE(ZYNUtil::isEmpty(nul));
}

// The result is the distance between the two magnitudes: for 2 and -3 it is |2 - 3| = 1, not 5.
// Two infinities give infinity minus infinity, which is NaN.
TEST(ZYNUtil, AbsDeltaComparesMagnitudes) {
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        float a, b, expected;
    } cases[] = {{-3, 2, 1},
                 {3, -2, 1},
                 {2, -3, 1},
                 {-3, -2, 1},
                 {3, 2, 1},
                 {-5, 5, 0},
                 {0, -4, 4},
                 {-0.0f, 0, 0},
                 {1.5f, -0.25f, 1.25f},
                 {inf, 1, inf},
                 {-inf, inf, std::nanf("")}};
    for (const auto& c : cases) {
        // NaN is not equal even to itself, so this case needs its own check.
        if (std::isnan(c.expected))
            EXPECT_TRUE(std::isnan(ZYNUtil::AbsDelta(c.a, c.b))) << c.a << ", " << c.b;
        else
            EXPECT_EQ(ZYNUtil::AbsDelta(c.a, c.b), c.expected) << c.a << ", " << c.b;
    }
}

TEST(ZYNUtil, AbsDropsTheSign) {
    EXPECT_EQ(ZYNUtil::Abs(-2.5f), 2.5f);
    EXPECT_EQ(ZYNUtil::Abs(2.5f), 2.5f);
    // -0.0f compares equal to 0, so only the sign bit shows whether the sign was dropped.
    EXPECT_FALSE(std::signbit(ZYNUtil::Abs(-0.0f)));
}

} // namespace
