// Chance rolls for game code: "true NN percent of the time", drawn from the engine's shared generator.
#pragma once

/// Each roll draws one integer from [MIN, MAX) and compares it with its threshold, so with the defaults
/// _NN() is true for draws 0 .. NN-1. One draw per call keeps a seeded sequence replayable.
class ZYNPercent {
public:
    static inline int MIN = 0;
    static inline int MAX = 100;

    static bool _01();
    static bool _10();
    static bool _20();
    static bool _25();
    static bool _30();
    static bool _35();
    static bool _40();
    static bool _50();
    static bool _60();
    static bool _65();
    static bool _70();
    static bool _75();
    static bool _80();
    static bool _90();

private:
    static bool below(int threshold);
};
