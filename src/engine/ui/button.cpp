/*
 * Raises onClick for real clicks and scripted presses alike, both going through the one
 * interactable check in press().
 */
#include "engine/ui/button.h"

namespace engine {

void Button::describe(ComponentTypeBuilder<Button>& t) {
    describeCommon(t);
}

void Button::press() {
    if (isInteractable()) onClick.invoke(runtime());
}

void Button::onPointerClick(PointerEventData&) {
    press();
}

} // namespace engine
