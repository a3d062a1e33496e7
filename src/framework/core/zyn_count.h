// A repeating countdown that game code ticks once per callback and that reports each period's end.
#pragma once

/// Counts the engine's step time down from `max`; expire() is meant to be called once per update (or
/// once per fixedUpdate, where it counts the fixed step).
class ZYNCount {
public:
    /// Throws std::invalid_argument for NaN, which would make the timer silently never fire.
    explicit ZYNCount(float max);

    /// Takes this callback's step time off `delta`; true when that used the period up, and then the
    /// timer starts a full period again. The overshoot is dropped so that one long frame (a hitch, a
    /// pause) fires once instead of firing again soon after.
    bool expire();

    /// `delta` rounded to the nearest whole number of seconds, halves to even (2.5 -> 2, 3.5 -> 4).
    /// Throws std::range_error when delta is not finite or does not fit an int.
    int roundInt() const;

    float delta; // seconds left until it next fires
    float max;   // the period
};
