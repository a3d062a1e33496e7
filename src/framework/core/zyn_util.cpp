/*
 * Float magnitude helpers; signs are dropped before comparing, so AbsDelta(-3, 3) is 0.
 */
#include "framework/core/zyn_util.h"

#include <cmath>

float ZYNUtil::AbsDelta(float a, float b) {
    return std::fabs(std::fabs(a) - std::fabs(b));
}

float ZYNUtil::Abs(float num) {
    return std::fabs(num);
}
