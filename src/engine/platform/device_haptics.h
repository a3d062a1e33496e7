// A device's own vibration motor (a phone's), which plays the game's rumble beside the gamepads' motors.
#pragma once

namespace engine {

/// Installed on the SdlEventPump by a platform whose device can vibrate (the web build: the browser's
/// vibration); the pump hands it every rumble request it plays on the gamepads, after the game's own
/// switch has let it through. Without one only the gamepads rumble.
class DeviceHaptics {
public:
    virtual ~DeviceHaptics() = default;
    /// One request: strength 0 to 1 for `seconds` (at most 10).
    virtual void vibrate(float strength, float seconds) = 0;
};

} // namespace engine
