// Static access to the current runtime's input in the vocabulary game programmers know (Input::getKey).
#pragma once

#include "engine/core/vector.h"
#include "engine/input/gamepad_button.h"
#include "engine/input/key_code.h"
#include "engine/input/pointer_event.h"

#include <string_view>

namespace engine {

class InputSystem;

/// Every query reads Runtime::current()'s InputSystem; without a runtime they read as nothing pressed.
struct Input {
    static bool getKey(KeyCode key);
    static bool getKeyDown(KeyCode key);
    static bool getKeyUp(KeyCode key);
    static bool anyKey();
    static bool anyKeyDown();

    /// "Horizontal" (LeftArrow/RightArrow, A/D, gamepad left stick x and dpad) or "Vertical"
    /// (DownArrow/UpArrow, S/W, left stick y and dpad), smoothed toward the raw value. Unknown names
    /// read 0 and log one warning.
    static float getAxis(std::string_view name);
    /// -1, 0 or 1 from the keys (or the stick).
    static float getAxisRaw(std::string_view name);

    static bool getMouseButton(int button);
    static bool getMouseButtonDown(int button);
    static bool getMouseButtonUp(int button);
    static Vector2 mousePosition();
    static Vector2 mouseScrollDelta();

    static int touchCount();
    static Touch getTouch(int index);

    static bool getButton(GamepadButton button, int pad = 0);
    static bool getButtonDown(GamepadButton button, int pad = 0);
    static bool getButtonUp(GamepadButton button, int pad = 0);

    /// The system behind the facade; null without a runtime.
    static InputSystem* system();
};

} // namespace engine
