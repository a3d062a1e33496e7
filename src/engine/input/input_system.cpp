/*
 * Collects what the platform reports about keys, pads, mouse and fingers and turns it into state
 * that stays steady for one frame. Reports first pass through beginReports, which clears the
 * one-frame flags once earlyUpdate has marked the previous frame as seen through frameSeen_; later
 * reports then pile up until the next earlyUpdate. Held buttons, stick values and a pending rumble
 * outlive that clearing. Fingers live in pointers_, the real mouse in mousePointer_, and mouse_ is
 * what the mouse queries read, driven by whichever of the two owns it. Axis queries combine key
 * values smoothed in earlyUpdate with stick values read on demand.
 */
#include "engine/input/input_system.h"

#include "engine/core/runtime.h"

#include <algorithm>
#include <cmath>

namespace engine {

// The early return keeps a key repeat from setting down again. A press and release within one
// frame leave held false with down and up both true.
void InputSystem::ButtonState::press() {
    if (held) return;
    held = true;
    down = true;
}

// Releasing a button that is not held leaves up clear, so a stray release never reads as one. If a
// button is released twice in a frame, canceled tells of the last release.
void InputSystem::ButtonState::release(bool cancel) {
    if (!held) return;
    held = false;
    up = true;
    canceled = cancel;
}

InputSystem::InputSystem(Runtime& runtime) : runtime_(runtime) {}

void InputSystem::newFrame() {
    frameSeen_ = false;
    focusLost_ = false;
    for (ButtonState& key : keys_)
        key.clearFrame();
    for (auto& pad : pads_)
        for (ButtonState& button : pad)
            button.clearFrame();
    // Runs before the loop below clears endShownNextFrame, which gives a short tap one extra
    // frame. A tap that starts and ends before frame 5 shows Began in 5, is kept here once and
    // shows its end in 6, then is erased before 7.
    std::erase_if(pointers_, [](const PointerRecord& p) { return !p.held && !p.endShownNextFrame; });
    for (PointerRecord& p : pointers_) {
        p.began = false;
        p.endShownNextFrame = false;
        // getTouch measures movement from here, so deltaPosition covers one frame.
        p.frameStart = p.position;
    }
    mouse_.down = mouse_.up = false;
    scrollDelta_ = {};
    events_.clear();
}

// A key pressed in the discarded reports still reads as held afterwards, but getKeyDown never
// reports it.
void InputSystem::discardFrame() {
    newFrame();
    // newFrame keeps a touch that began and ended within the frame for one more, to show its end.
    std::erase_if(pointers_, [](const PointerRecord& p) { return !p.held; });
}

// Only the first report after a frame clears; the rest find frameSeen_ false and add to the same
// frame. Clearing twice would erase a short tap before its end was shown.
void InputSystem::beginReports() {
    if (frameSeen_) newFrame();
}

void InputSystem::earlyUpdate() {
    // Nothing was reported since the last frame: its one-frame flags must not be seen twice.
    if (frameSeen_) newFrame();
    // Set after the possible clearing, because newFrame resets it. From here on the next report
    // opens a new frame.
    frameSeen_ = true;
    // Smoothing advances here rather than in getAxis, so asking for an axis several times in a
    // frame does not speed it up.
    const float dt = runtime_.unscaledDeltaTime();
    for (std::size_t i = 0; i < InputAxes.size(); ++i)
        smoothed_[i].step(digitalRaw(InputAxes[i]), dt);
}

// --- Pointers ------------------------------------------------------------------------------------

InputSystem::PointerRecord* InputSystem::heldPointer(int pointerId) {
    // An ended touch can still be in the list, so the id alone is not enough. The returned pointer
    // holds only until pointers_ gains or loses a record.
    for (PointerRecord& p : pointers_)
        if (p.id == pointerId && p.held) return &p;
    return nullptr;
}

void InputSystem::pointerDown(int pointerId, Vector2 screenPos) {
    beginReports();
    if (pointerId == MousePointerId) {
        if (mousePointer_.held) return pointerMove(pointerId, screenPos);
        mousePointer_.held = true;
        mousePointer_.position = screenPos;
        // While a finger drives the simulated mouse, the real one updates mousePointer_ and queues
        // events but leaves mouse_ alone.
        if (!mouseFinger_) {
            mouse_.held = true;
            mouse_.down = true;
            mouse_.position = screenPos;
        }
    } else {
        if (heldPointer(pointerId)) return pointerMove(pointerId, screenPos);
        lastKind_ = InputKind::Touch;
        // A finger id comes back once its last touch is over; that touch's record gives way.
        std::erase_if(pointers_, [pointerId](const PointerRecord& p) { return p.id == pointerId; });
        // Position and frameStart begin equal, so a new touch has no movement; held and began are
        // true by default.
        pointers_.push_back(PointerRecord{pointerId, screenPos, screenPos});
        // Only a finger going down while the mouse is free takes it over. When that finger lifts,
        // others already down do not inherit it.
        if (simulateMouse_ && !mouse_.held && !mouseFinger_) {
            mouseFinger_ = pointerId;
            mouse_.held = true;
            mouse_.down = true;
            mouse_.position = screenPos;
        }
    }
    events_.push_back({PointerEvent::Type::Down, pointerId, screenPos});
}

void InputSystem::pointerMove(int pointerId, Vector2 screenPos) {
    beginReports();
    if (pointerId == MousePointerId) {
        mousePointer_.position = screenPos;
        if (!mouseFinger_) mouse_.position = screenPos;
    } else {
        PointerRecord* p = heldPointer(pointerId);
        if (!p) return;
        p->position = screenPos;
        if (mouseFinger_ == pointerId) mouse_.position = screenPos;
    }
    // Every accepted move is queued, while the touch record keeps just the latest position: moves
    // from x 10 to 14 to 20 in one frame give two events but a single delta of 10.
    events_.push_back({PointerEvent::Type::Move, pointerId, screenPos});
}

// Shared ending for up and cancel; callers check mousePointer_.held first, so a release without a
// press queues nothing.
void InputSystem::releaseMouse(Vector2 screenPos, PointerEvent::Type type) {
    mousePointer_.held = false;
    mousePointer_.position = screenPos;
    if (!mouseFinger_) {
        mouse_.held = false;
        mouse_.up = true;
        mouse_.position = screenPos;
    }
    events_.push_back({type, MousePointerId, screenPos});
}

// Marks the record as ended without erasing it, so cancelPointers can call this while looping and
// getTouch can still show the end; newFrame erases it later.
void InputSystem::endPointer(PointerRecord& p, PointerPhase phase, PointerEvent::Type type) {
    p.held = false;
    p.endPhase = phase;
    p.endShownNextFrame = p.began;
    // Tests mouseFinger_ rather than simulateMouse_, so a finger that took the mouse still lets go
    // of it after simulation is switched off.
    if (mouseFinger_ == p.id) {
        mouseFinger_.reset();
        mouse_.held = false;
        mouse_.up = true;
        mouse_.position = p.position;
    }
    events_.push_back({type, p.id, p.position});
}

void InputSystem::pointerUp(int pointerId, Vector2 screenPos) {
    beginReports();
    if (pointerId == MousePointerId) {
        if (mousePointer_.held) releaseMouse(screenPos, PointerEvent::Type::Up);
        return;
    }
    PointerRecord* p = heldPointer(pointerId);
    if (!p) return;
    // Stored before endPointer, which copies it into the event and the simulated mouse.
    p->position = screenPos;
    endPointer(*p, PointerPhase::Ended, PointerEvent::Type::Up);
}

void InputSystem::cancelPointers() {
    beginReports();
    // For the mouse queries a cancel looks like an ordinary release; only the queued event type
    // tells them apart.
    if (mousePointer_.held) releaseMouse(mousePointer_.position, PointerEvent::Type::Cancel);
    for (PointerRecord& p : pointers_)
        if (p.held) endPointer(p, PointerPhase::Canceled, PointerEvent::Type::Cancel);
}

int InputSystem::touchCount() const {
    return static_cast<int>(pointers_.size());
}

// Indices shift when ended touches are erased, so follow a finger across frames by its id.
Touch InputSystem::getTouch(int index) const {
    if (index < 0 || index >= touchCount()) return Touch{-1, {}, {}, PointerPhase::Canceled};
    const PointerRecord& p = pointers_[static_cast<std::size_t>(index)];
    PointerPhase phase = PointerPhase::Stationary;
    // Began is tested before the end so that a tap shows its start first. A finger that moves and
    // returns to frameStart within a frame reads Stationary.
    if (p.began)
        phase = PointerPhase::Began;
    else if (!p.held)
        phase = p.endPhase;
    else if (p.position != p.frameStart)
        phase = PointerPhase::Moved;
    return Touch{p.id, p.position, p.position - p.frameStart, phase};
}

void InputSystem::mouseScroll(Vector2 delta) {
    beginReports();
    // Adds up, since several wheel reports can arrive before one frame.
    scrollDelta_ += delta;
}

// --- Keys and gamepads ---------------------------------------------------------------------------

const InputSystem::ButtonState& InputSystem::keyState(KeyCode key) const {
    static constexpr ButtonState Released{};
    // A negative value becomes a huge index in this cast, so the single upper check below covers
    // both ends.
    const auto index = static_cast<std::size_t>(key);
    // Scene files may give a key as a number; one outside the enum is simply never pressed.
    return key != KeyCode::None && index < keys_.size() ? keys_[index] : Released;
}

// Writing counterpart of keyState: it gives null instead of a shared fallback, so unknown keys and
// None are never stored.
InputSystem::ButtonState* InputSystem::keyStateFor(KeyCode key) {
    const auto index = static_cast<std::size_t>(key);
    return key != KeyCode::None && index < keys_.size() ? &keys_[index] : nullptr;
}

void InputSystem::keyDown(KeyCode key) {
    beginReports();
    if (ButtonState* state = keyStateFor(key)) {
        state->press();
        lastKind_ = InputKind::Keyboard;
    }
}

void InputSystem::keyUp(KeyCode key) {
    beginReports();
    if (ButtonState* state = keyStateFor(key)) state->release(false);
}

// release skips keys that are not held, so only held ones get their up and canceled flags.
void InputSystem::releaseAllKeys() {
    beginReports();
    for (ButtonState& key : keys_)
        key.release(true);
}

void InputSystem::loseFocus() {
    beginReports();
    // Only raises the flag; keys and pointers are let go by releaseAllKeys and cancelPointers.
    // beginReports must come first, as newFrame clears this flag.
    focusLost_ = true;
}

bool InputSystem::anyKey() const {
    return std::any_of(keys_.begin(), keys_.end(), [](const ButtonState& k) { return k.held; });
}

bool InputSystem::anyKeyDown() const {
    return std::any_of(keys_.begin(), keys_.end(), [](const ButtonState& k) { return k.down; });
}

void InputSystem::gamepadButton(int pad, GamepadButton button, bool down) {
    beginReports();
    const auto index = static_cast<std::size_t>(button);
    if (pad < 0 || pad >= MaxGamepads || index >= GamepadButtonCount) return;
    ButtonState& state = pads_[static_cast<std::size_t>(pad)][index];
    if (down) {
        state.press();
        lastKind_ = InputKind::Keyboard;
    } else
        state.release(false);
}

void InputSystem::gamepadAxis(int pad, int axis, float value) {
    beginReports();
    if (pad < 0 || pad >= MaxGamepads || axis < 0 || axis >= GamepadAxisCount) return;
    // NaN would pass through clamp, so it becomes 0. The value stays until the next report for
    // this axis; newFrame does not reset it.
    const float v = std::isnan(value) ? 0.0f : std::clamp(value, -1.0f, 1.0f);
    padAxes_[static_cast<std::size_t>(pad)][static_cast<std::size_t>(axis)] = v;
    if (std::abs(v) > 0.5f) lastKind_ = InputKind::Keyboard;
}

float InputSystem::gamepadAxisValue(int pad, int axis) const {
    if (pad < 0 || pad >= MaxGamepads || axis < 0 || axis >= GamepadAxisCount) return 0.0f;
    return padAxes_[static_cast<std::size_t>(pad)][static_cast<std::size_t>(axis)];
}

bool InputSystem::anyPad(GamepadButton button, int pad, bool ButtonState::*flag) const {
    const auto index = static_cast<std::size_t>(button);
    if (index >= GamepadButtonCount) return false;
    // AnyGamepad is -1, so it has to be handled before the range check that would reject it.
    if (pad == AnyGamepad) {
        for (const auto& p : pads_)
            if (p[index].*flag) return true;
        return false;
    }
    if (pad < 0 || pad >= MaxGamepads) return false;
    return pads_[static_cast<std::size_t>(pad)][index].*flag;
}

bool InputSystem::getButton(GamepadButton button, int pad) const {
    return anyPad(button, pad, &ButtonState::held);
}
bool InputSystem::getButtonDown(GamepadButton button, int pad) const {
    return anyPad(button, pad, &ButtonState::down);
}
bool InputSystem::getButtonUp(GamepadButton button, int pad) const {
    return anyPad(button, pad, &ButtonState::up);
}

// --- Axes ----------------------------------------------------------------------------------------

const InputAxisDefinition* InputSystem::axisNamed(std::string_view name) const {
    for (const InputAxisDefinition& axis : InputAxes)
        if (axis.name == name) return &axis;
    // insert succeeds only the first time a name is seen, so a query repeated every frame logs
    // once. warnedAxes_ is mutable because the queries are const.
    if (warnedAxes_.insert(std::string(name)).second)
        runtime_.log(LogLevel::Warning, "Input: no axis named \"" + std::string(name) +
                                            "\" (axes: \"Horizontal\", \"Vertical\"); it reads 0");
    return nullptr;
}

float InputSystem::digitalRaw(const InputAxisDefinition& axis) const {
    const auto pressed = [this](const std::array<KeyCode, 2>& keys, GamepadButton button) {
        return getKey(keys[0]) || getKey(keys[1]) || getButton(button, AnyGamepad);
    };
    const bool negative = pressed(axis.negativeKeys, axis.negativeButton);
    const bool positive = pressed(axis.positiveKeys, axis.positiveButton);
    // Opposite directions cancel out: LeftArrow with D gives 1 - 1 = 0.
    return (positive ? 1.0f : 0.0f) - (negative ? 1.0f : 0.0f);
}

float InputSystem::stickValue(const InputAxisDefinition& axis) const {
    float strongest = 0.0f;
    for (int pad = 0; pad < MaxGamepads; ++pad) {
        const float v = applyDeadZone(gamepadAxisValue(pad, axis.stickAxis), StickDeadZone);
        // Pads are not summed, and on a tie the lower pad wins: 0.5 on pad 0 against -0.5 on pad 1
        // gives 0.5.
        if (std::fabs(v) > std::fabs(strongest)) strongest = v;
    }
    return strongest;
}

float InputSystem::getAxis(std::string_view name) const {
    const InputAxisDefinition* axis = axisNamed(name);
    if (!axis) return 0.0f;
    // axisNamed returns a pointer into InputAxes, so the difference is the axis index, which
    // smoothed_ shares.
    const float keys = smoothed_[static_cast<std::size_t>(axis - InputAxes.data())].value;
    const float stick = stickValue(*axis);
    return std::fabs(stick) > std::fabs(keys) ? stick : keys;
}

float InputSystem::getAxisRaw(std::string_view name) const {
    const InputAxisDefinition* axis = axisNamed(name);
    if (!axis) return 0.0f;
    // Keys win outright, even against a stick pushed the other way. With no key held, or opposite
    // ones cancelling, the stick decides.
    if (const float keys = digitalRaw(*axis); keys != 0.0f) return keys;
    const float stick = stickValue(*axis);
    return stick > 0.0f ? 1.0f : stick < 0.0f ? -1.0f : 0.0f;
}

void InputSystem::rumble(float strength, float seconds) {
    // Written as negated comparisons so that NaN is turned away too.
    if (!(strength > 0.0f) || !(seconds > 0.0f)) return;
    strength = std::min(strength, 1.0f);
    if (rumble_) {
        // Strength and time are merged separately: 0.3 for 2 seconds and 0.8 for 0.5 seconds
        // become 0.8 for 2 seconds.
        rumble_->strength = std::max(rumble_->strength, strength);
        rumble_->seconds = std::max(rumble_->seconds, seconds);
    } else {
        rumble_ = Rumble{strength, seconds};
    }
}

std::optional<InputSystem::Rumble> InputSystem::takeRumble() {
    std::optional<Rumble> taken = rumble_;
    rumble_.reset();
    return taken;
}

} // namespace engine
