/*
 * Decides chance rolls by comparing a random draw with a fixed threshold, all through below().
 */
#include "framework/core/zyn_percent.h"

#include "engine/core/random.h"

bool ZYNPercent::below(int threshold) {
    // The strict comparison makes the threshold the number of winning draws: below(25) wins on 0
    // to 24. The thresholds do not scale, so with MAX at 200 the same roll wins 25 times in 200.
    return engine::Random::range(MIN, MAX) < threshold;
}

bool ZYNPercent::_01() {
    return below(1);
}
bool ZYNPercent::_10() {
    return below(10);
}
bool ZYNPercent::_20() {
    return below(20);
}
bool ZYNPercent::_25() {
    return below(25);
}
bool ZYNPercent::_30() {
    return below(30);
}
bool ZYNPercent::_35() {
    return below(35);
}
bool ZYNPercent::_40() {
    return below(40);
}
bool ZYNPercent::_50() {
    return below(50);
}
bool ZYNPercent::_60() {
    return below(60);
}
bool ZYNPercent::_65() {
    return below(65);
}
bool ZYNPercent::_70() {
    return below(70);
}
bool ZYNPercent::_75() {
    return below(75);
}
bool ZYNPercent::_80() {
    return below(80);
}
bool ZYNPercent::_90() {
    return below(90);
}
