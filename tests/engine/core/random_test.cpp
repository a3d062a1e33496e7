// Random: the draw rules (int range half-open, float range closed), one seedable generator per runtime.
// Every test seeds explicitly, so the statistics below are fixed numbers, never flaky.
#include "common/runtime_fixture.h"

#include "engine/core/random.h"
#include "engine/core/runtime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <ostream>
#include <vector>

namespace {

using engine::Random;
using engine::RandomGenerator;
using test_support::RuntimeTest;

// A new value changes all the sequences drawn from it, so each tolerance below would then have to
// hold for different draws.
constexpr std::uint32_t Seed = 20240611u;

// The draw counts are scaled to the width so that no value is expected fewer than 1000 times:
// 30000 draws over 3 values give 10000 each, 100000 over 100 give 1000.
struct IntRange {
    int a;
    int b;
    int draws;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// IntRange. Without it a failing case would show its parameter as raw bytes.
void PrintTo(const IntRange& r, std::ostream* os) {
    *os << "range(" << r.a << ", " << r.b << ") x" << r.draws;
}

class IntDraws : public ::testing::TestWithParam<IntRange> {};

TEST_P(IntDraws, AreUniformOnTheHalfOpenRange) {
    const auto [a, b, draws] = GetParam();
    RandomGenerator rng(Seed);
    std::map<int, int> counts;
    for (int i = 0; i < draws; ++i) {
        const int v = rng.range(a, b);
        ASSERT_GE(v, a);
        ASSERT_LT(v, b);
        ++counts[v];
    }
    const int span = b - a;
    // The loop below visits just the values that came up, so one that was never drawn has no map
    // entry and would go unnoticed without this size check.
    ASSERT_EQ(static_cast<int>(counts.size()), span) << "every value of the range comes up";
    const double p = 1.0 / span;
    const double expected = draws * p;
    // Standard deviation of a binomial count. For {0, 3, 30000}: expected 10000, sigma =
    // sqrt(30000 * 1/3 * 2/3), about 82, so each count may be off by about 408. For {0, 100,
    // 100000}: expected 1000, sigma about 31, allowance about 157.
    const double sigma = std::sqrt(draws * p * (1.0 - p));
    for (const auto& [value, count] : counts)
        EXPECT_NEAR(count, expected, 5.0 * sigma) << "value " << value;
}

INSTANTIATE_TEST_SUITE_P(Ranges, IntDraws,
                         ::testing::Values(IntRange{0, 3, 30000}, IntRange{0, 2, 20000},
                                           IntRange{-5, 5, 50000}, IntRange{10, 17, 35000},
                                           IntRange{-3, -1, 10000}, IntRange{0, 100, 100000}));

TEST(IntDraws, ZeroToThreeHitsEachAboutAThirdAndNeverThree) {
    RandomGenerator rng(Seed);
    // The fourth slot and the loose v <= 3 check go together: a wrong 3 is counted inside the
    // array, and the check after the loop reports how often it came up.
    int counts[4] = {};
    for (int i = 0; i < 30000; ++i) {
        const int v = rng.range(0, 3);
        ASSERT_TRUE(v >= 0 && v <= 3);
        ++counts[v];
    }
    EXPECT_EQ(counts[3], 0);
    for (int v = 0; v < 3; ++v)
        EXPECT_NEAR(counts[v] / 30000.0, 1.0 / 3.0, 0.015) << v;
}

struct Degenerate {
    int a;
    int b;
};
class IntDrawsDegenerate : public ::testing::TestWithParam<Degenerate> {};

// Covers a == b and a > b. The result has to be the first argument, so {5, 2} gives 5 and neither
// 2 nor a value between. In the last case b - a does not fit in an int, so emptiness cannot be
// decided by a plain signed subtraction.
TEST_P(IntDrawsDegenerate, GiveTheLowerArgumentWhenTheRangeIsEmpty) {
    RandomGenerator rng(Seed);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(rng.range(GetParam().a, GetParam().b), GetParam().a);
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, IntDrawsDegenerate,
    ::testing::Values(Degenerate{5, 5}, Degenerate{5, 2}, Degenerate{0, 0}, Degenerate{-1, -3},
                      Degenerate{std::numeric_limits<int>::max(), std::numeric_limits<int>::min()}));

TEST(IntDraws, SingleValueRangeAlwaysGivesIt) {
    RandomGenerator rng(Seed);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(rng.range(7, 8), 7);
}

TEST(IntDraws, WidestRangeStaysInsideAndUsesBothSigns) {
    RandomGenerator rng(Seed);
    // The width is 2^32 - 1, which does not fit in an int: a signed hi - lo would overflow. The
    // lower end needs no check, as no int lies below it.
    constexpr int lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    int negative = 0;
    for (int i = 0; i < 10000; ++i) {
        const int v = rng.range(lo, hi);
        ASSERT_LT(v, hi);
        negative += v < 0;
    }
    // With an even chance per draw, sigma is sqrt(10000 * 0.25) = 50, so 250 is the same
    // five-sigma allowance as above.
    EXPECT_NEAR(negative, 5000, 250);
}

struct FloatRange {
    float a;
    float b;
};
void PrintTo(const FloatRange& r, std::ostream* os) {
    *os << "range(" << r.a << ", " << r.b << ")";
}

class FloatDraws : public ::testing::TestWithParam<FloatRange> {};

TEST_P(FloatDraws, StayWithinTheEndsAndSpreadEvenly) {
    const auto [a, b] = GetParam();
    // Float ranges may be given backwards and still cover the span between the ends, unlike int
    // ranges, where a > b gives a. {3, -2} must therefore behave like {-2, 3}.
    const float lo = std::min(a, b), hi = std::max(a, b);
    RandomGenerator rng(Seed);
    constexpr int Draws = 40000, Bins = 10;
    int bins[Bins] = {};
    double sum = 0.0;
    for (int i = 0; i < Draws; ++i) {
        const float v = rng.range(a, b);
        ASSERT_GE(v, lo);
        ASSERT_LE(v, hi);
        sum += v;
        // For -2 to 3, v = 0.5 gives 2.5 / 5 * 10 = 5, bin 5. v == hi is a legal draw and gives
        // 10, one past the last bin, hence the clamp to 9. The guard keeps {5, 5} from dividing
        // zero by zero.
        if (hi > lo) ++bins[std::min(Bins - 1, static_cast<int>((v - lo) / (hi - lo) * Bins))];
    }
    // The mean of 40000 uniform draws has a deviation of about 0.0014 of the width, so one percent
    // is roughly seven times that. The 1e-6 leaves some room when the width is zero.
    EXPECT_NEAR(sum / Draws, (lo + hi) / 2.0, (hi - lo) * 0.01 + 1e-6);
    if (hi > lo) {
        // Each bin expects 4000 draws with sigma sqrt(40000 * 0.1 * 0.9) = 60, so 300 either way.
        for (int bin : bins)
            EXPECT_NEAR(bin, Draws / Bins, 5.0 * std::sqrt(Draws * 0.1 * 0.9));
    }
}

INSTANTIATE_TEST_SUITE_P(Ranges, FloatDraws,
                         ::testing::Values(FloatRange{0.0f, 1.0f}, FloatRange{-2.0f, 3.0f},
                                           FloatRange{100.0f, 100.5f}, FloatRange{3.0f, -2.0f},
                                           FloatRange{-1e6f, 1e6f}, FloatRange{5.0f, 5.0f}));

TEST(FloatDraws, BothEndsAreReachable) {
    // Over a range one float step wide every draw rounds to an end: both must come up.
    const float a = 1.0f, b = std::nextafter(1.0f, 2.0f);
    RandomGenerator rng(Seed);
    int atA = 0, atB = 0;
    for (int i = 0; i < 1000; ++i) {
        const float v = rng.range(a, b);
        ASSERT_TRUE(v == a || v == b);
        (v == a ? atA : atB)++;
    }
    // Each end is expected about 500 times with sigma near 16. An end that is merely possible but
    // rare would fail here.
    EXPECT_GT(atA, 400);
    EXPECT_GT(atB, 400);
}

TEST(FloatDraws, ValueIsWithinZeroAndOne) {
    RandomGenerator rng(Seed);
    for (int i = 0; i < 10000; ++i) {
        const float v = rng.value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
    }
}

// --- Seeding and the shared generator ---------------------------------------------------------------

std::vector<int> drawInts(RandomGenerator& rng, int n) {
    // The generator comes by reference, so a call moves the caller's stream on by n draws and a
    // second call continues where the first stopped.
    std::vector<int> out;
    for (int i = 0; i < n; ++i)
        out.push_back(rng.range(0, 1000));
    return out;
}

TEST(Seeding, SameSeedSameSequenceDifferentSeedDifferentSequence) {
    RandomGenerator a(7), b(7), c(8);
    const std::vector<int> first = drawInts(a, 50);
    EXPECT_EQ(first, drawInts(b, 50));
    EXPECT_NE(first, drawInts(c, 50));
    // By now a has given 50 draws, so this shows that seed() resets the whole state and not just
    // the state of a fresh generator.
    a.seed(7);
    EXPECT_EQ(drawInts(a, 50), first) << "reseeding replays from the start";
}

TEST(Seeding, SequenceIsFixedAcrossStandardLibraries) {
    // Golden values: the draws are implemented over mt19937, whose output the standard fixes, so
    // recorded replays stay valid on every platform. A change here breaks saved replays.
    RandomGenerator rng(12345);
    EXPECT_EQ(drawInts(rng, 6), (std::vector<int>{690, 381, 685, 553, 284, 737}));
    // A fresh generator keeps the float value independent of how many draws the int check above
    // used.
    RandomGenerator frng(12345);
    EXPECT_FLOAT_EQ(frng.range(0.0f, 10.0f), 9.2961609f);
}

class SharedGenerator : public RuntimeTest {};

TEST_F(SharedGenerator, StaticHelpersDrawFromTheRuntimesGenerator) {
    Random::initState(99);
    // The reference must make the same kinds of draw in the same order as the loop's left sides.
    // One draw more or less on either side shifts the rest of the stream.
    RandomGenerator reference(99);
    for (int i = 0; i < 20; ++i) {
        // Interleaved: both names take from the same stream.
        EXPECT_EQ(Random::range(0, 1000), reference.range(0, 1000));
        EXPECT_EQ(runtime.random().range(0, 1000), reference.range(0, 1000));
        EXPECT_EQ(Random::range(-1.0f, 1.0f), reference.range(-1.0f, 1.0f));
        EXPECT_EQ(Random::value(), reference.value());
    }
}

TEST_F(SharedGenerator, EachRuntimeHasItsOwnGenerator) {
    Random::initState(1);
    // The wide range makes it very unlikely that two unrelated draws agree by chance.
    const int fromOuter = Random::range(0, 1 << 30);
    {
        engine::Runtime inner; // the current runtime while it lives
        Random::initState(1);
        EXPECT_EQ(Random::range(0, 1 << 30), fromOuter);
        Random::initState(2);
    }
    Random::initState(1);
    EXPECT_EQ(Random::range(0, 1 << 30), fromOuter) << "the outer runtime's generator is back";
}

TEST_F(SharedGenerator, StaticHelpersFollowTheNewestRuntimeStillAlive) {
    auto middle = std::make_unique<engine::Runtime>();
    auto newest = std::make_unique<engine::Runtime>();
    EXPECT_EQ(engine::Runtime::current(), newest.get());
    middle.reset(); // not the current one: nothing changes
    EXPECT_EQ(engine::Runtime::current(), newest.get());
    newest.reset();
    // Fatal, because the static helpers below draw from whatever runtime is current and would mean
    // nothing with the wrong one.
    ASSERT_EQ(engine::Runtime::current(), &runtime) << "must not fall back to the destroyed middle one";
    Random::initState(3);
    RandomGenerator reference(3);
    EXPECT_EQ(Random::range(0, 1000), reference.range(0, 1000));
}

TEST_F(SharedGenerator, SameSeedReplaysTheSameGame) {
    // Mixes int and float draws as a game would. Each call reseeds first, so two calls with one
    // seed do not depend on what was drawn before them.
    auto play = [this](std::uint32_t seed) {
        Random::initState(seed);
        std::vector<int> out;
        for (int i = 0; i < 100; ++i)
            out.push_back(Random::range(0, 6) + static_cast<int>(Random::range(0.0f, 10.0f)));
        (void)runtime;
        return out;
    };
    EXPECT_EQ(play(5), play(5));
    EXPECT_NE(play(5), play(6));
}

} // namespace
