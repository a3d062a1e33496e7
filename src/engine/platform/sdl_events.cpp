/*
 * Drains SDL's event queue once a frame and passes it to the input system as pointers, keys, pad
 * buttons and axes, then plays the game's pending rumble the other way, on the controllers and the
 * device's motor. Two kinds of state outlast a call: which pointer id each finger on the screen
 * holds, and which controllers are open under which pad number. Both give out the lowest free
 * number and take it back when the finger lifts or the pad is unplugged. Window resizing,
 * fullscreen and quitting are handled in the same pass.
 */
#include "engine/platform/sdl_events.h"

#include "engine/platform/device_haptics.h"

#include "engine/input/input_system.h"
#include "engine/platform/sdl_window.h"

#include <algorithm>

namespace engine {

// Letters, the digits 1 to 9 and the function keys are mapped by their distance from the first of
// their run, the rest one by one. This relies on KeyCode listing each run in the same unbroken
// order as SDL: scancode D is 3 past A, so it becomes KeyCode::A + 3.
KeyCode keyCodeFromScancode(SDL_Scancode s) {
    if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (s - SDL_SCANCODE_A));
    if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + (s - SDL_SCANCODE_1));
    if (s >= SDL_SCANCODE_F1 && s <= SDL_SCANCODE_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (s - SDL_SCANCODE_F1));
    switch (s) {
    // SDL places 0 after 9, not before 1, so it falls outside the digit run above.
    case SDL_SCANCODE_0:
        return KeyCode::Alpha0;
    case SDL_SCANCODE_LEFT:
        return KeyCode::LeftArrow;
    case SDL_SCANCODE_RIGHT:
        return KeyCode::RightArrow;
    case SDL_SCANCODE_UP:
        return KeyCode::UpArrow;
    case SDL_SCANCODE_DOWN:
        return KeyCode::DownArrow;
    case SDL_SCANCODE_SPACE:
        return KeyCode::Space;
    case SDL_SCANCODE_RETURN:
    // The keypad's Enter counts as the main one; the game cannot tell them apart.
    case SDL_SCANCODE_KP_ENTER:
        return KeyCode::Return;
    case SDL_SCANCODE_ESCAPE:
        return KeyCode::Escape;
    case SDL_SCANCODE_BACKSPACE:
        return KeyCode::Backspace;
    case SDL_SCANCODE_TAB:
        return KeyCode::Tab;
    case SDL_SCANCODE_LSHIFT:
        return KeyCode::LeftShift;
    case SDL_SCANCODE_RSHIFT:
        return KeyCode::RightShift;
    case SDL_SCANCODE_LCTRL:
        return KeyCode::LeftControl;
    case SDL_SCANCODE_RCTRL:
        return KeyCode::RightControl;
    case SDL_SCANCODE_COMMA:
        return KeyCode::Comma;
    case SDL_SCANCODE_PERIOD:
        return KeyCode::Period;
    case SDL_SCANCODE_SLASH:
        return KeyCode::Slash;
    case SDL_SCANCODE_KP_1:
        return KeyCode::Keypad1;
    case SDL_SCANCODE_KP_2:
        return KeyCode::Keypad2;
    case SDL_SCANCODE_KP_3:
        return KeyCode::Keypad3;
    default:
        return KeyCode::None;
    }
}

namespace {

// Names face buttons by their place on the pad instead of their letter: SDL's A is the bottom one,
// hence South. For a button the engine has no name for, it returns false and leaves `out`
// untouched.
bool gamepadButtonFrom(Uint8 b, GamepadButton& out) {
    switch (b) {
    case SDL_CONTROLLER_BUTTON_A:
        out = GamepadButton::South;
        return true;
    case SDL_CONTROLLER_BUTTON_B:
        out = GamepadButton::East;
        return true;
    case SDL_CONTROLLER_BUTTON_X:
        out = GamepadButton::West;
        return true;
    case SDL_CONTROLLER_BUTTON_Y:
        out = GamepadButton::North;
        return true;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        out = GamepadButton::LeftShoulder;
        return true;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
        out = GamepadButton::RightShoulder;
        return true;
    case SDL_CONTROLLER_BUTTON_BACK:
        out = GamepadButton::Back;
        return true;
    case SDL_CONTROLLER_BUTTON_START:
        out = GamepadButton::Start;
        return true;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        out = GamepadButton::DpadUp;
        return true;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        out = GamepadButton::DpadDown;
        return true;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        out = GamepadButton::DpadLeft;
        return true;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        out = GamepadButton::DpadRight;
        return true;
    default:
        return false;
    }
}

} // namespace

// Closes the controllers still open; those unplugged earlier were closed and taken out of the map
// by pump().
SdlEventPump::~SdlEventPump() {
    for (auto& [id, pad] : pads_)
        SDL_GameControllerClose(pad);
}

// Gives a finger's pointer id, assigning one only when `create` is set, as for a finger just put
// down. An unknown finger otherwise gives -2, which callers drop by testing for id >= 0.
int SdlEventPump::fingerPointer(SDL_FingerID finger, bool create) {
    if (auto it = fingers_.find(finger); it != fingers_.end()) return it->second;
    if (!create) return -2;
    // The smallest free id, as touch screens number fingers.
    int id = 0;
    // The loop steps `id` once more after finding a free one, which the decrement below undoes.
    // With ids 0 and 2 held, 0 is taken, 1 is free, `id` leaves as 2 and ends as 1.
    for (bool taken = true; taken; ++id)
        taken = std::any_of(fingers_.begin(), fingers_.end(), [id](const auto& f) { return f.second == id; });
    --id;
    fingers_[finger] = id;
    return id;
}

// Gives -1 for an unknown controller and for one numbered past the engine's limit. The latter
// stays open and still rumbles, but its buttons and stick are ignored.
int SdlEventPump::padIndex(SDL_JoystickID id) const {
    const auto it = padIndices_.find(id);
    return it != padIndices_.end() && it->second < InputSystem::MaxGamepads ? it->second : -1;
}

// Takes SDL's device index, which shifts as devices come and go, so the maps are keyed by the
// instance id, which stays the same while the controller is connected.
void SdlEventPump::openController(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    if (SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex)) {
        const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
        pads_[id] = pad;
        // A controller that already has a number keeps it if it is announced again.
        if (!padIndices_.contains(id)) {
            int index = 0;
            // Looks for the first gap: with pads 0 and 1 in use and 0 unplugged, the next one
            // plugged in becomes 0 while 1 keeps its place.
            while (std::any_of(padIndices_.begin(), padIndices_.end(),
                               [index](const auto& entry) { return entry.second == index; }))
                ++index;
            padIndices_[id] = index;
        }
    }
}

bool SdlEventPump::pump(SdlWindow& window, InputSystem& input) {
    if (!pumped_) {
        pumped_ = true;
        if (SDL_GetNumTouchDevices() > 0) input.setLastInputKind(InputKind::Touch);
    }
    bool running = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        // Only notes the request; the rest of the queue and any rumble are still handled before
        // false is returned.
        case SDL_QUIT:
            running = false;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) window.updateViewport();
            // Releases that happen while another window has the focus may not arrive here, so
            // whatever is held is let go now, or it could stay pressed.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                input.cancelPointers();
                input.releaseAllKeys();
                input.loseFocus();
                // A finger still on the screen loses its id, so its later motion and lift are
                // ignored until it is put down again.
                fingers_.clear();
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            input.cancelPointers();
            input.releaseAllKeys();
            input.loseFocus();
            fingers_.clear();
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL also reports touches as mouse events under this id. The finger events below
            // already cover them, so taking both would press twice.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            if (e.type == SDL_MOUSEBUTTONDOWN)
                input.pointerDown(
                    InputSystem::MousePointerId,
                    window.windowToViewport(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            else
                input.pointerUp(
                    InputSystem::MousePointerId,
                    window.windowToViewport(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            input.pointerMove(
                InputSystem::MousePointerId,
                window.windowToViewport(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_MOUSEWHEEL:
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            input.mouseScroll({e.wheel.preciseX, e.wheel.preciseY});
            break;
        case SDL_FINGERDOWN:
            // Finger positions come as fractions of the window, 0 to 1, unlike the mouse's window
            // coordinates, hence the other conversion.
            input.pointerDown(fingerPointer(e.tfinger.fingerId, true),
                              window.normalisedToViewport(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERMOTION:
            if (const int id = fingerPointer(e.tfinger.fingerId, false); id >= 0)
                input.pointerMove(id, window.normalisedToViewport(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERUP:
            if (const int id = fingerPointer(e.tfinger.fingerId, false); id >= 0) {
                // The id is given back only after the lift has been reported under it; the next
                // finger down may then reuse it.
                input.pointerUp(id, window.normalisedToViewport(e.tfinger.x, e.tfinger.y));
                fingers_.erase(e.tfinger.fingerId);
            }
            break;
        case SDL_KEYDOWN:
            // A held key sends repeats, which are dropped so that the game sees one press.
            if (e.key.repeat) break;
            // The key is not swallowed: F11 lies in the mapped function keys, so the input system
            // gets it as well.
            if (e.key.keysym.scancode == SDL_SCANCODE_F11) window.toggleFullscreen();
            if (const KeyCode k = keyCodeFromScancode(e.key.keysym.scancode); k != KeyCode::None)
                input.keyDown(k);
            break;
        case SDL_KEYUP:
            if (const KeyCode k = keyCodeFromScancode(e.key.keysym.scancode); k != KeyCode::None)
                input.keyUp(k);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // In this event `which` is a device index; in the removal and input events it is the
            // instance id.
            openController(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (auto it = pads_.find(e.cdevice.which); it != pads_.end()) {
                SDL_GameControllerClose(it->second);
                pads_.erase(it);
                // Frees the pad number for the next controller plugged in.
                padIndices_.erase(e.cdevice.which);
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            GamepadButton b{};
            if (const int pad = padIndex(e.cbutton.which); pad >= 0 && gamepadButtonFrom(e.cbutton.button, b))
                input.gamepadButton(pad, b, e.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        }
        case SDL_CONTROLLERAXISMOTION:
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX || e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
                // SDL's y grows downward; the engine's axes point up. The input system applies the dead zone.
                const bool x = e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX;
                // The range is lopsided, -32768 to 32767, so the lowest value divides to slightly
                // under -1 and is clamped.
                const float v = std::clamp(static_cast<float>(e.caxis.value) / 32767.0f, -1.0f, 1.0f);
                // Axis 0 is horizontal and 1 vertical. A stick pushed fully up reads -32768,
                // becomes -1 and is passed on as 1.
                if (const int pad = padIndex(e.caxis.which); pad >= 0)
                    input.gamepadAxis(pad, x ? 0 : 1, x ? v : -v);
            }
            break;
        default:
            break;
        }
    }
    // The game's rumble goes to every pad; a pad without motors says so and is left alone.
    if (const std::optional<InputSystem::Rumble> r = input.takeRumble()) {
        const float strength = std::clamp(r->strength, 0.0f, 1.0f);
        const float seconds = std::clamp(r->seconds, 0.0f, 10.0f);
        // Strength scales to SDL's 16-bit motor level, cut to a whole number: 0.5 gives 32767.
        // Both motors, low and high frequency, get the same level.
        const auto level = static_cast<Uint16>(strength * 65535.0f);
        const auto ms = static_cast<Uint32>(seconds * 1000.0f);
        for (auto& [id, pad] : pads_)
            SDL_GameControllerRumble(pad, level, level, ms);
        // Gets the clamped values, which keeps the limits DeviceHaptics promises: strength 0 to 1,
        // at most 10 seconds.
        if (haptics_) haptics_->vibrate(strength, seconds);
    }
    return running;
}

} // namespace engine
