// The named axes ("Horizontal", "Vertical"): which keys, buttons and stick drive them, and their smoothing.
#pragma once

#include "engine/input/gamepad_button.h"
#include "engine/input/key_code.h"

#include <array>
#include <string_view>

namespace engine {

struct InputAxisDefinition {
    std::string_view name;
    std::array<KeyCode, 2> negativeKeys;
    std::array<KeyCode, 2> positiveKeys;
    GamepadButton negativeButton;
    GamepadButton positiveButton;
    int stickAxis; // gamepad axis index, read with up and right positive
};

inline constexpr std::array<InputAxisDefinition, 2> InputAxes{{
    {"Horizontal",
     {KeyCode::LeftArrow, KeyCode::A},
     {KeyCode::RightArrow, KeyCode::D},
     GamepadButton::DpadLeft,
     GamepadButton::DpadRight,
     0},
    {"Vertical",
     {KeyCode::DownArrow, KeyCode::S},
     {KeyCode::UpArrow, KeyCode::W},
     GamepadButton::DpadDown,
     GamepadButton::DpadUp,
     1},
}};

/// The smoothed value of a digital axis: it moves toward the pressed direction at `sensitivity` units per
/// second, falls back to 0 at `gravity` units per second when released, and jumps to 0 first when the
/// direction reverses, so turning around never waits for the old direction to fade.
struct AxisSmoothing {
    static constexpr float Sensitivity = 3.0f;
    static constexpr float Gravity = 3.0f;

    float value = 0.0f;

    void step(float raw, float dt);
};

/// A stick value with the dead zone removed and the rest stretched back to the full -1..1 range.
float applyDeadZone(float value, float deadZone);

} // namespace engine
