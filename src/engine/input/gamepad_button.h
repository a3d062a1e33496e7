// Gamepad buttons in a layout-neutral naming (South is the bottom face button), and their names in files.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>

namespace engine {

template <class E>
struct EnumTable;

// clang-format off
enum class GamepadButton {
    South, East, West, North,
    LeftShoulder, RightShoulder,
    Back, Start,
    DpadUp, DpadDown, DpadLeft, DpadRight,
};
// clang-format on

inline constexpr std::size_t GamepadButtonCount = static_cast<std::size_t>(GamepadButton::DpadRight) + 1;

template <>
struct EnumTable<GamepadButton> {
    // clang-format off
    static constexpr std::array<std::pair<std::string_view, GamepadButton>, GamepadButtonCount> entries{{
        {"South", GamepadButton::South}, {"East", GamepadButton::East},
        {"West", GamepadButton::West}, {"North", GamepadButton::North},
        {"LeftShoulder", GamepadButton::LeftShoulder}, {"RightShoulder", GamepadButton::RightShoulder},
        {"Back", GamepadButton::Back}, {"Start", GamepadButton::Start},
        {"DpadUp", GamepadButton::DpadUp}, {"DpadDown", GamepadButton::DpadDown},
        {"DpadLeft", GamepadButton::DpadLeft}, {"DpadRight", GamepadButton::DpadRight},
    }};
    // clang-format on
};

/// The button spelled as its enumerator ("South", "DpadLeft"), ignoring case; empty if unknown.
std::optional<GamepadButton> gamepadButtonFromName(std::string_view name);
std::string_view gamepadButtonName(GamepadButton button);

} // namespace engine
