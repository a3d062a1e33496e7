// Presses its object's on-screen widget from a key or gamepad button, through the same path as a finger.
#pragma once

#include "engine/core/component.h"
#include "engine/core/component_registry.h"
#include "engine/input/gamepad_button.h"
#include "engine/input/key_code.h"

#include <optional>

namespace engine {

/// The gamepad button of a hotkey: one of the button names, or null for none.
template <>
struct FieldTraits<std::optional<GamepadButton>> : CopyByValue<std::optional<GamepadButton>> {
    static void read(const nlohmann::json& j, std::optional<GamepadButton>& out, ReadContext& ctx);
};

/// While the key (or gamepad button, on any pad) is held, a pointer of this hotkey's own is down at
/// the centre of the object's rectangle: the event system raycasts there and the widget on top gets
/// the down, the up and the click exactly as from a touch. A release caused by losing focus cancels
/// the press instead of clicking.
class ButtonHotkey : public Component {
public:
    static void describe(ComponentTypeBuilder<ButtonHotkey>& t);

    KeyCode key = KeyCode::None;
    std::optional<GamepadButton> gamepadButton;
    /// The pad whose button counts (0 the first), or -1 for any pad. A D-pad button is also held by
    /// that pad's left stick pushed past halfway the same way.
    int gamepad = -1;

protected:
    /// Registers with the UI system, which drops a disabled hotkey (cancelling its press) on its own.
    void onEnable() override;
};

} // namespace engine
