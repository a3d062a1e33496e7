// The runtime's input state: keys, gamepads, the mouse and fingers, fed by the platform between frames.
//
// Feeding: the platform (or a script, or a test) calls newFrame(), then reports what happened since the
// last frame, then runs the frame. Everything reported before a frame is seen by that whole frame: a key
// pressed and released in between reads as getKeyDown and getKeyUp, and the pointer events keep their
// order. Forgetting newFrame() is harmless: the first report after a frame, or the next frame itself,
// starts the new frame's state.
#pragma once

#include "engine/core/engine_system.h"
#include "engine/core/vector.h"
#include "engine/input/gamepad_button.h"
#include "engine/input/input_axis.h"
#include "engine/input/key_code.h"
#include "engine/input/pointer_event.h"

#include <array>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Runtime;

/// What the player used last: a finger, or the keyboard or a gamepad (key hints on screen follow it).
enum class InputKind { Keyboard, Touch };

class InputSystem : public EngineSystem {
public:
    explicit InputSystem(Runtime& runtime);

    static constexpr int MousePointerId = -1; // touch fingers use ids 0, 1, 2 ...
    static constexpr int MaxGamepads = 4;
    static constexpr int GamepadAxisCount =
        6; // left x, left y, right x, right y, left trigger, right trigger
    static constexpr int AnyGamepad = -1;
    static constexpr float StickDeadZone = 0.19f;

    // --- Feeding, between frames -----------------------------------------------------------------
    /// Starts a frame's events: clears this-frame flags, drops ended pointers, clears the event queue.
    void newFrame();
    /// Screen pixels of the game viewport, origin top-left, y down. A second down of a held pointer
    /// counts as a move.
    void pointerDown(int pointerId, Vector2 screenPos);
    /// Moves of the mouse count while no button is held (hovering); moves of a finger not down are ignored.
    void pointerMove(int pointerId, Vector2 screenPos);
    void pointerUp(int pointerId, Vector2 screenPos);
    /// Focus lost: every held pointer ends as Canceled.
    void cancelPointers();
    /// Forgets what was reported for this frame as if it never happened (presses, releases, pointer
    /// events, scrolling, touches that ended in it); what is held stays held. For a layer that takes
    /// the frame's input before the game sees it, such as an ad over the screen.
    void discardFrame();
    /// Repeats while held are ignored.
    void keyDown(KeyCode key);
    void keyUp(KeyCode key);
    /// Focus lost: every held key is released (getKeyUp reads true, keyReleaseCanceled too); gamepad
    /// buttons stay as the pad reports them.
    void releaseAllKeys();
    /// The window lost focus or the app went to the background: games pause on it. Read through
    /// focusLostThisFrame() until the next frame's reports begin.
    void loseFocus();
    void gamepadButton(int pad, GamepadButton button, bool down);
    /// Axis 0 is the left stick's x (right positive), 1 its y (up positive), 2 and 3 the right stick,
    /// 4 and 5 the triggers; values are clamped to -1..1.
    void gamepadAxis(int pad, int axis, float value);
    /// Mouse wheel notches; y positive when the wheel turns away from the user.
    void mouseScroll(Vector2 delta);

    // --- Queries ---------------------------------------------------------------------------------
    /// This frame's pointer events, in the order they happened.
    const std::vector<PointerEvent>& pointerEvents() const { return events_; }

    bool getKey(KeyCode key) const { return keyState(key).held; }
    bool getKeyDown(KeyCode key) const { return keyState(key).down; }
    bool getKeyUp(KeyCode key) const { return keyState(key).up; }
    /// True when this frame's release of `key` came from releaseAllKeys (focus lost), not the player.
    bool keyReleaseCanceled(KeyCode key) const { return keyState(key).canceled; }
    /// Keyboard keys only.
    bool anyKey() const;
    bool focusLostThisFrame() const { return focusLost_; }
    bool anyKeyDown() const;

    /// `pad` may be AnyGamepad.
    bool getButton(GamepadButton button, int pad = 0) const;
    bool getButtonDown(GamepadButton button, int pad = 0) const;
    bool getButtonUp(GamepadButton button, int pad = 0) const;
    /// The stick or trigger value as fed (no dead zone); 0 for unknown pads and axes.
    float gamepadAxisValue(int pad, int axis) const;

    /// "Horizontal" or "Vertical": the keys' smoothed value or the stick's, whichever is further from 0.
    /// Unknown names read 0 and log one warning per name.
    float getAxis(std::string_view name) const;
    /// -1, 0 or 1 from the keys, else from the stick past its dead zone.
    float getAxisRaw(std::string_view name) const;

    /// Button 0 is the mouse (pointer MousePointerId) or, while touches simulate the mouse, the first
    /// finger down; the platform reports no other buttons, so they read false.
    bool getMouseButton(int button) const { return button == 0 && mouse_.held; }
    bool getMouseButtonDown(int button) const { return button == 0 && mouse_.down; }
    bool getMouseButtonUp(int button) const { return button == 0 && mouse_.up; }
    Vector2 mousePosition() const { return mouse_.position; }
    Vector2 mouseScrollDelta() const { return scrollDelta_; }
    bool simulateMouseWithTouches() const { return simulateMouse_; }
    void setSimulateMouseWithTouches(bool simulate) { simulateMouse_ = simulate; }

    /// A finger going down makes it Touch; a key or gamepad button going down, or a stick pushed past
    /// halfway, Keyboard. The mouse leaves it as it is: a desktop has its keyboard at hand. Keyboard
    /// until the platform or the player says otherwise.
    InputKind lastInputKind() const { return lastKind_; }
    void setLastInputKind(InputKind kind) { lastKind_ = kind; }

    /// Fingers down this frame, or lifted this frame, in the order they went down (never the mouse).
    int touchCount() const;
    /// An empty Touch (phase Canceled, fingerId -1) for an index out of range.
    Touch getTouch(int index) const;

    /// A shake of the gamepads' motors asked for by the game: strength 0 to 1 over `seconds`.
    struct Rumble {
        float strength = 0.0f;
        float seconds = 0.0f;
    };
    /// Asks every gamepad to rumble; requests not yet played combine into the strongest and longest.
    void rumble(float strength, float seconds);
    /// The request the platform has not played yet, if any.
    std::optional<Rumble> pendingRumble() const { return rumble_; }
    /// The pending request, handed to the platform that plays it (and no longer pending).
    std::optional<Rumble> takeRumble();

    int order() const override { return InputOrder; }
    void earlyUpdate() override;

private:
    std::optional<Rumble> rumble_;
    struct ButtonState {
        bool held = false;
        bool down = false;
        bool up = false;
        bool canceled = false;
        void press();
        void release(bool cancel);
        void clearFrame() { down = up = canceled = false; }
    };
    struct PointerRecord {
        int id = 0;
        Vector2 position{};
        Vector2 frameStart{};
        bool held = true;
        bool began = true;
        // A pointer that goes down and up within one frame shows as Began this frame and Ended the next,
        // so that touch code polling phases sees both.
        bool endShownNextFrame = false;
        PointerPhase endPhase = PointerPhase::Ended;
    };
    struct MouseState {
        bool held = false;
        bool down = false;
        bool up = false;
        Vector2 position{};
    };

    void beginReports();
    const ButtonState& keyState(KeyCode key) const;
    ButtonState* keyStateFor(KeyCode key);
    PointerRecord* heldPointer(int pointerId);
    void endPointer(PointerRecord& record, PointerPhase phase, PointerEvent::Type type);
    void releaseMouse(Vector2 screenPos, PointerEvent::Type type);
    const InputAxisDefinition* axisNamed(std::string_view name) const;
    float digitalRaw(const InputAxisDefinition& axis) const;
    float stickValue(const InputAxisDefinition& axis) const;
    bool anyPad(GamepadButton button, int pad, bool ButtonState::*flag) const;

    Runtime& runtime_;
    bool focusLost_ = false;
    bool frameSeen_ = false; // the last frame has read the reports; the next report starts a new frame
    std::array<ButtonState, KeyCodeCount> keys_{};
    std::array<std::array<ButtonState, GamepadButtonCount>, MaxGamepads> pads_{};
    std::array<std::array<float, GamepadAxisCount>, MaxGamepads> padAxes_{};
    std::array<AxisSmoothing, InputAxes.size()> smoothed_{};
    std::vector<PointerRecord> pointers_; // fingers only, in the order they went down
    std::vector<PointerEvent> events_;
    MouseState mouse_;               // what the mouse queries read: the real mouse or a simulating finger
    MouseState mousePointer_;        // the real mouse, pointer MousePointerId
    std::optional<int> mouseFinger_; // the finger driving the simulated mouse
    bool simulateMouse_ = true;
    InputKind lastKind_ = InputKind::Keyboard;
    Vector2 scrollDelta_{};
    mutable std::set<std::string, std::less<>> warnedAxes_;
};

} // namespace engine
