/*
 * Forwards static input queries to the InputSystem of the current runtime. Each query passes a
 * small lambda to one helper, which looks the system up anew and either runs the lambda or returns
 * a fallback. No state is kept here, so answers follow whichever runtime is current at the time of
 * the call.
 */
#include "engine/input/input.h"

#include "engine/core/runtime.h"
#include "engine/input/input_system.h"

namespace engine {

// The pointer belongs to the runtime; fetch it again rather than keeping it, since the current
// runtime may change.
InputSystem* Input::system() {
    Runtime* rt = Runtime::current();
    return rt ? &rt->system<InputSystem>() : nullptr;
}

namespace {
// R is taken from what the lambda returns, so the default fallback is that type's empty value:
// false for buttons, 0 for axes and counts, {0, 0} for positions.
template <class Fn, class R = std::invoke_result_t<Fn, InputSystem&>>
R query(Fn&& fn, R fallback = {}) {
    InputSystem* input = Input::system();
    return input ? fn(*input) : fallback;
}
} // namespace

bool Input::getKey(KeyCode key) {
    return query([&](InputSystem& in) { return in.getKey(key); });
}
bool Input::getKeyDown(KeyCode key) {
    return query([&](InputSystem& in) { return in.getKeyDown(key); });
}
bool Input::getKeyUp(KeyCode key) {
    return query([&](InputSystem& in) { return in.getKeyUp(key); });
}
bool Input::anyKey() {
    return query([](InputSystem& in) { return in.anyKey(); });
}
bool Input::anyKeyDown() {
    return query([](InputSystem& in) { return in.anyKeyDown(); });
}

float Input::getAxis(std::string_view name) {
    return query([&](InputSystem& in) { return in.getAxis(name); });
}
float Input::getAxisRaw(std::string_view name) {
    return query([&](InputSystem& in) { return in.getAxisRaw(name); });
}

bool Input::getMouseButton(int button) {
    return query([&](InputSystem& in) { return in.getMouseButton(button); });
}
bool Input::getMouseButtonDown(int button) {
    return query([&](InputSystem& in) { return in.getMouseButtonDown(button); });
}
bool Input::getMouseButtonUp(int button) {
    return query([&](InputSystem& in) { return in.getMouseButtonUp(button); });
}
Vector2 Input::mousePosition() {
    return query([](InputSystem& in) { return in.mousePosition(); });
}
Vector2 Input::mouseScrollDelta() {
    return query([](InputSystem& in) { return in.mouseScrollDelta(); });
}

int Input::touchCount() {
    return query([](InputSystem& in) { return in.touchCount(); });
}
Touch Input::getTouch(int index) {
    // The fallback is spelled out to equal what InputSystem::getTouch gives for an index out of
    // range, so callers see one form of "no touch": id -1, phase Canceled.
    return query([&](InputSystem& in) { return in.getTouch(index); },
                 Touch{-1, {}, {}, PointerPhase::Canceled});
}

bool Input::getButton(GamepadButton button, int pad) {
    return query([&](InputSystem& in) { return in.getButton(button, pad); });
}
bool Input::getButtonDown(GamepadButton button, int pad) {
    return query([&](InputSystem& in) { return in.getButtonDown(button, pad); });
}
bool Input::getButtonUp(GamepadButton button, int pad) {
    return query([&](InputSystem& in) { return in.getButtonUp(button, pad); });
}

} // namespace engine
