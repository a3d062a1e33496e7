/*
 * Keep a toggle's state and its graphic in step: a click goes through setIsOn(), which updates
 * both before listeners hear of it.
 */
#include "engine/ui/toggle.h"

namespace engine {

void Toggle::describe(ComponentTypeBuilder<Toggle>& t) {
    describeCommon(t);
}

void Toggle::awake() {
    // Brings the graphic in line with the starting state, without raising onValueChanged.
    showGraphic();
}

void Toggle::showGraphic() const {
    if (GameObject* g = graphic.get()) g->setActive(isOn_);
}

void Toggle::setIsOnWithoutNotify(bool on) {
    isOn_ = on;
    showGraphic();
}

void Toggle::setIsOn(bool on) {
    if (on == isOn_) return;
    setIsOnWithoutNotify(on);
    onValueChanged.invoke(runtime(), on);
}

void Toggle::onPointerClick(PointerEventData&) {
    if (isInteractable()) setIsOn(!isOn_);
}

} // namespace engine
