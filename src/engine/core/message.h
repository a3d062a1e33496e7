// The optional argument of a call-by-name message ("attacked" carries a float, most carry nothing).
#pragma once

#include <functional>
#include <string>
#include <variant>

namespace engine {

class Object;

using MessageArg = std::variant<std::monostate, bool, int, float, std::string, Object*>;

/// The argument as a number: ints and floats convert, anything else reads as 0.
inline float messageFloat(const MessageArg& arg) {
    if (const float* f = std::get_if<float>(&arg)) return *f;
    if (const int* i = std::get_if<int>(&arg)) return static_cast<float>(*i);
    return 0.0f;
}

inline int messageInt(const MessageArg& arg) {
    if (const int* i = std::get_if<int>(&arg)) return *i;
    if (const float* f = std::get_if<float>(&arg)) return static_cast<int>(*f);
    return 0;
}

using MessageHandler = std::function<void(const MessageArg&)>;

} // namespace engine
