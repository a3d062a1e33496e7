/*
 * Translates between gamepad buttons and their names through one shared table, searched by text in
 * one direction and indexed by enum value in the other.
 */
#include "engine/input/gamepad_button.h"

#include <cctype>

namespace engine {

namespace {

// gamepadButtonName indexes the table by enum value, so an entry out of place would return another
// button's name; this stops the build instead.
constexpr bool tableFollowsEnumOrder() {
    for (std::size_t i = 0; i < GamepadButtonCount; ++i)
        if (static_cast<std::size_t>(EnumTable<GamepadButton>::entries[i].second) != i) return false;
    return true;
}
static_assert(tableFollowsEnumOrder(), "EnumTable<GamepadButton> must list the buttons in enum order");

} // namespace

std::optional<GamepadButton> gamepadButtonFromName(std::string_view name) {
    for (const auto& [entryName, button] : EnumTable<GamepadButton>::entries) {
        if (entryName.size() != name.size()) continue;
        bool same = true;
        // The cast to unsigned char is needed because std::tolower is undefined for negative char
        // values.
        for (std::size_t i = 0; i < name.size() && same; ++i)
            same = std::tolower(static_cast<unsigned char>(entryName[i])) ==
                   std::tolower(static_cast<unsigned char>(name[i]));
        if (same) return button;
    }
    return std::nullopt;
}

std::string_view gamepadButtonName(GamepadButton button) {
    const auto index = static_cast<std::size_t>(button);
    // A value cast from outside the enum gets an empty name rather than a read past the table.
    return index < GamepadButtonCount ? EnumTable<GamepadButton>::entries[index].first : std::string_view{};
}

} // namespace engine
