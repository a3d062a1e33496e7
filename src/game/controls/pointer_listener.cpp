/*
 * Records whether the area is pressed, then calls the subscribers with its own move value, so they
 * already see the new state.
 */
#include "game/controls/pointer_listener.h"

namespace MOKADO {

void PointerListener::describe(engine::ComponentTypeBuilder<PointerListener>& t) {
    t.field("move", &PointerListener::move);
}

void PointerListener::onPointerDown(engine::PointerEventData&) {
    _pressed = true;
    onClick(move);
}

void PointerListener::onPointerUp(engine::PointerEventData&) {
    _pressed = false;
    onRelease(move);
}

} // namespace MOKADO
