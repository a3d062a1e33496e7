// The one shared random generator, with the draw rules game code relies on.
#pragma once

#include <cstdint>
#include <random>

namespace engine {

/// Draws are implemented here rather than with std distributions so that a seed replays the same
/// sequence on every standard library.
class RandomGenerator {
public:
    explicit RandomGenerator(std::uint32_t seed = 5489u) : engine_(seed) {}
    void seed(std::uint32_t s) { engine_.seed(s); }

    /// Uniform on [a, b); a when b <= a.
    int range(int a, int b);
    /// Uniform on [a, b], both ends inclusive (swapped ends are accepted).
    float range(float a, float b);
    /// Uniform on [0, 1].
    float value() { return range(0.0f, 1.0f); }

private:
    std::mt19937 engine_;
};

/// The shared generator of the current runtime.
struct Random {
    static int range(int a, int b);
    static float range(float a, float b);
    static float value();
    static void initState(std::uint32_t seed);
};

} // namespace engine
