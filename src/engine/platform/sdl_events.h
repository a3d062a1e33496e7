// Turns SDL's events into the engine's input: mouse, fingers, keys, game controllers, window changes.
#pragma once

#include "engine/input/key_code.h"

#include <SDL.h>

#include <cstdint>
#include <map>

namespace engine {

class DeviceHaptics;
class InputSystem;
class SdlWindow;

/// SDL scancode (the key's place, so WASD works on any layout) to the engine's key; None if unmapped.
KeyCode keyCodeFromScancode(SDL_Scancode scancode);

class SdlEventPump {
public:
    SdlEventPump() = default;
    ~SdlEventPump();
    SdlEventPump(const SdlEventPump&) = delete;
    SdlEventPump& operator=(const SdlEventPump&) = delete;

    /// Feeds every pending event into `input` (after InputSystem::newFrame). False once the player
    /// closed the window. F11 toggles fullscreen here. The first pump on a device with a touch screen
    /// starts `input` on touch, so that no key hint shows before the first finger.
    bool pump(SdlWindow& window, InputSystem& input);
    /// The device's own motor, which plays each rumble beside the gamepads; null: none. Not owned.
    void setDeviceHaptics(DeviceHaptics* haptics) { haptics_ = haptics; }

private:
    int fingerPointer(SDL_FingerID finger, bool create);
    void openController(int deviceIndex);

    std::map<SDL_FingerID, int> fingers_; // SDL finger → engine pointer id (0, 1, ...)
    /// The engine's pad number of a controller: the lowest one free when it was plugged in, so the
    /// first pad stays pad 0 while a second one comes and goes.
    int padIndex(SDL_JoystickID id) const;
    std::map<SDL_JoystickID, SDL_GameController*> pads_; // by instance id
    std::map<SDL_JoystickID, int> padIndices_;
    bool pumped_ = false;
    DeviceHaptics* haptics_ = nullptr;
};

} // namespace engine
