/*
 * Hands a press to the base class, then invokes the bound event if the button was interactable
 * beforehand.
 */
#include "game/controls/fight_button.h"

namespace MOKADO {

void FightButton::describe(engine::ComponentTypeBuilder<FightButton>& t) {
    describeCommon(t);
    t.field("onPress", &FightButton::onPress);
}

void FightButton::onPointerDown(engine::PointerEventData& eventData) {
    const bool fire = isInteractable();
    engine::Selectable::onPointerDown(eventData);
    if (fire) onPress.invoke(runtime());
}

} // namespace MOKADO
