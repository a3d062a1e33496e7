// Small checks and arithmetic that game code keeps needing.
#pragma once

#include <string>
#include <string_view>

class ZYNUtil {
public:
    /// True for an absent string (null) or one of length 0; whitespace counts as content.
    static bool isEmpty(const std::string* val) { return val == nullptr || val->empty(); }
    static bool isEmpty(std::string_view val) { return val.empty(); }

    /// How far apart the magnitudes of `a` and `b` are: |(|a| - |b|)|, so AbsDelta(-3, 2) is 1.
    static float AbsDelta(float a, float b);
    static float Abs(float num);
};
