/*
 * Loads a hotkey's settings, with null standing for no pad button, and hands the component to the
 * UI system whenever it is enabled.
 */
#include "engine/ui/button_hotkey.h"

#include "engine/core/runtime.h"
#include "engine/ui/ui_system.h"

namespace engine {

void FieldTraits<std::optional<GamepadButton>>::read(const nlohmann::json& j,
                                                     std::optional<GamepadButton>& out, ReadContext& ctx) {
    if (j.is_null()) {
        out.reset();
        return;
    }
    GamepadButton button{};
    FieldTraits<GamepadButton>::read(j, button, ctx);
    // The button is checked in a local first, so a value that throws leaves `out` as it was. A
    // negative value would wrap to a huge one in the cast and be refused too.
    if (static_cast<std::size_t>(button) >= GamepadButtonCount)
        throw FieldError("gamepad button " + j.dump() + " is out of range");
    out = button;
}

void ButtonHotkey::describe(ComponentTypeBuilder<ButtonHotkey>& t) {
    t.field("key", &ButtonHotkey::key)
        .field("gamepadButton", &ButtonHotkey::gamepadButton)
        .field("gamepad", &ButtonHotkey::gamepad);
}

void ButtonHotkey::onEnable() {
    runtime().system<UISystem>().addHotkey(*this);
}

} // namespace engine
