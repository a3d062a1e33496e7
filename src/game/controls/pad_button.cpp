/*
 * Compares the pressed state before and after the base class handles a pointer event, and invokes
 * an event only where it changed.
 */
#include "game/controls/pad_button.h"

namespace MOKADO {

void PadButton::describe(engine::ComponentTypeBuilder<PadButton>& t) {
    describeCommon(t);
    t.field("onPress", &PadButton::onPress).field("onRelease", &PadButton::onRelease);
}

void PadButton::onPointerDown(engine::PointerEventData& eventData) {
    const bool first = isInteractable() && !isPressed();
    engine::Selectable::onPointerDown(eventData);
    // A second finger finds the button already pressed, so first is false and nothing fires.
    if (first && isPressed()) onPress.invoke(runtime());
}

void PadButton::onPointerUp(engine::PointerEventData& eventData) {
    const bool held = isPressed();
    engine::Selectable::onPointerUp(eventData);
    if (held && !isPressed()) onRelease.invoke(runtime());
}

} // namespace MOKADO
