#include "framework/core/zyn_count.h"

#include "engine/core/time.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

ZYNCount::ZYNCount(float max) : delta(max), max(max) {
    if (std::isnan(max)) throw std::invalid_argument("ZYNCount: the period is NaN");
}

bool ZYNCount::expire() {
    delta -= engine::Time::deltaTime();
    if (delta <= 0.0f) {
        delta = max;
        return true;
    }
    return false;
}

int ZYNCount::roundInt() const {
    // Ties are settled by hand rather than with nearbyint so that the result never depends on the
    // floating-point rounding mode someone else may have set.
    const double value = delta;
    const double floor = std::floor(value);
    const double fraction = value - floor;
    const bool floorIsEven = std::fmod(floor, 2.0) == 0.0;
    const double rounded = fraction < 0.5 || (fraction == 0.5 && floorIsEven) ? floor : floor + 1.0;
    // Also false for NaN and the infinities.
    if (!(rounded >= std::numeric_limits<int>::min() && rounded <= std::numeric_limits<int>::max()))
        throw std::range_error("ZYNCount::roundInt: " + std::to_string(value) + " does not fit an int");
    return static_cast<int>(rounded);
}
