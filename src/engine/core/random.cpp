/*
 * Turns raw 32-bit draws into integers and floats within a range, and forwards the static calls to
 * the current runtime's generator. Those calls share one sequence, so each draw shifts the results
 * of later ones.
 */
#include "engine/core/random.h"

#include "engine/core/runtime.h"

#include <cassert>

namespace engine {

int RandomGenerator::range(int a, int b) {
    if (b <= a) return a;
    // Widened first because b - a can exceed an int.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
    // Rejection keeps the draw unbiased when span does not divide 2^32.
    const std::uint64_t limit = (std::uint64_t{1} << 32) - ((std::uint64_t{1} << 32) % span);
    // For a span of 10 the limit is 4294967290; the six draws above it would favour 0 to 5 and are
    // redrawn.
    std::uint64_t r;
    do {
        r = engine_();
    } while (r >= limit);
    return static_cast<int>(a + static_cast<std::int64_t>(r % span));
}

float RandomGenerator::range(float a, float b) {
    // Dividing by the largest draw lets t reach exactly 1.
    const double t = static_cast<double>(engine_()) / 4294967295.0; // [0, 1] inclusive
    const float v = static_cast<float>(a + (static_cast<double>(b) - a) * t);
    // Rounding may step just outside the interval; clamp back into it.
    const float lo = a < b ? a : b, hi = a < b ? b : a;
    return v < lo ? lo : (v > hi ? hi : v);
}

namespace {
RandomGenerator& shared() {
    Runtime* rt = Runtime::current();
    assert(rt && "Random needs a runtime");
    return rt->random();
}
} // namespace

int Random::range(int a, int b) {
    return shared().range(a, b);
}
float Random::range(float a, float b) {
    return shared().range(a, b);
}
float Random::value() {
    return shared().value();
}
void Random::initState(std::uint32_t seed) {
    shared().seed(seed);
}

} // namespace engine
