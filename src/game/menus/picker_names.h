// The numbers in the names of generated buttons ("Color_" + 3, "Scene_" + 0).
#pragma once

#include <charconv>
#include <optional>
#include <string_view>

namespace MOKADO {

/// The decimal number that follows `prefix` in `name`, or nothing when `name` does not start with
/// `prefix` or the rest is not a whole decimal number (a sign is allowed) that fits an int.
inline std::optional<int> pickerNumber(std::string_view name, std::string_view prefix) {
    if (name.substr(0, prefix.size()) != prefix) return std::nullopt;
    std::string_view rest = name.substr(prefix.size());
    if (!rest.empty() && rest.front() == '+') {
        rest.remove_prefix(1);
        if (!rest.empty() && rest.front() == '-') return std::nullopt;
    }
    int value = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
    if (rest.empty() || error != std::errc{} || end != rest.data() + rest.size()) return std::nullopt;
    return value;
}

} // namespace MOKADO
