// Keyboard keys by name, as the platform layer reports them and scene files spell them ("Space", "F11").
#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <utility>

namespace engine {

template <class E>
struct EnumTable;

// clang-format off
enum class KeyCode {
    None,
    LeftArrow, RightArrow, UpArrow, DownArrow,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Space, Return, Escape, Backspace, Tab, LeftShift, RightShift, LeftControl, RightControl,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Comma, Period, Slash, Keypad1, Keypad2, Keypad3,
};
// clang-format on

inline constexpr std::size_t KeyCodeCount = static_cast<std::size_t>(KeyCode::Keypad3) + 1;

/// Scene files name keys as the enumerators are spelled.
template <>
struct EnumTable<KeyCode> {
    // clang-format off
    static constexpr std::array<std::pair<std::string_view, KeyCode>, KeyCodeCount> entries{{
        {"None", KeyCode::None},
        {"LeftArrow", KeyCode::LeftArrow}, {"RightArrow", KeyCode::RightArrow},
        {"UpArrow", KeyCode::UpArrow}, {"DownArrow", KeyCode::DownArrow},
        {"A", KeyCode::A}, {"B", KeyCode::B}, {"C", KeyCode::C}, {"D", KeyCode::D}, {"E", KeyCode::E},
        {"F", KeyCode::F}, {"G", KeyCode::G}, {"H", KeyCode::H}, {"I", KeyCode::I}, {"J", KeyCode::J},
        {"K", KeyCode::K}, {"L", KeyCode::L}, {"M", KeyCode::M}, {"N", KeyCode::N}, {"O", KeyCode::O},
        {"P", KeyCode::P}, {"Q", KeyCode::Q}, {"R", KeyCode::R}, {"S", KeyCode::S}, {"T", KeyCode::T},
        {"U", KeyCode::U}, {"V", KeyCode::V}, {"W", KeyCode::W}, {"X", KeyCode::X}, {"Y", KeyCode::Y},
        {"Z", KeyCode::Z},
        {"Alpha0", KeyCode::Alpha0}, {"Alpha1", KeyCode::Alpha1}, {"Alpha2", KeyCode::Alpha2},
        {"Alpha3", KeyCode::Alpha3}, {"Alpha4", KeyCode::Alpha4}, {"Alpha5", KeyCode::Alpha5},
        {"Alpha6", KeyCode::Alpha6}, {"Alpha7", KeyCode::Alpha7}, {"Alpha8", KeyCode::Alpha8},
        {"Alpha9", KeyCode::Alpha9},
        {"Space", KeyCode::Space}, {"Return", KeyCode::Return}, {"Escape", KeyCode::Escape},
        {"Backspace", KeyCode::Backspace}, {"Tab", KeyCode::Tab}, {"LeftShift", KeyCode::LeftShift},
        {"RightShift", KeyCode::RightShift}, {"LeftControl", KeyCode::LeftControl},
        {"RightControl", KeyCode::RightControl},
        {"F1", KeyCode::F1}, {"F2", KeyCode::F2}, {"F3", KeyCode::F3}, {"F4", KeyCode::F4},
        {"F5", KeyCode::F5}, {"F6", KeyCode::F6}, {"F7", KeyCode::F7}, {"F8", KeyCode::F8},
        {"F9", KeyCode::F9}, {"F10", KeyCode::F10}, {"F11", KeyCode::F11}, {"F12", KeyCode::F12},
        {"Comma", KeyCode::Comma}, {"Period", KeyCode::Period}, {"Slash", KeyCode::Slash},
        {"Keypad1", KeyCode::Keypad1}, {"Keypad2", KeyCode::Keypad2}, {"Keypad3", KeyCode::Keypad3},
    }};
    // clang-format on
};

/// The key spelled `name` as its enumerator ("Space", "A", "LeftArrow"), ignoring case; None if unknown.
KeyCode keyCodeFromName(std::string_view name);
/// The enumerator's name; "None" for values outside the enum.
std::string_view keyCodeName(KeyCode key);

} // namespace engine
