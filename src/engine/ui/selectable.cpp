/*
 * Tracks which pointers hold a control down and makes the control the tint source of its target
 * graphic while enabled.
 */
#include "engine/ui/selectable.h"

#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_event_data.h"

#include <algorithm>

namespace engine {

Color Selectable::currentTint() const {
    if (!interactable) return disabledColor;
    return isPressed() ? pressedColor : normalColor;
}

Graphic* Selectable::targetGraphic() const {
    if (Graphic* set = targetGraphic_.get()) return set;
    return gameObject() ? gameObject()->getComponent<Image>() : nullptr;
}

void Selectable::setTargetGraphic(Graphic* graphic) {
    // Must come before attachTint, which overwrites tinted_ and would leave the old graphic
    // tinted.
    detachTint();
    targetGraphic_ = graphic;
    if (isActiveAndEnabled()) attachTint();
}

void Selectable::attachTint() {
    if (Graphic* g = targetGraphic()) {
        g->setTintSource(this);
        tinted_ = g;
    }
}

void Selectable::detachTint() {
    // Cleared only if still ours, since another source may have taken the graphic over.
    if (Graphic* g = tinted_.get(); g && g->tintSource() == this) g->setTintSource(nullptr);
    tinted_.reset();
}

void Selectable::onEnable() {
    attachTint();
}

void Selectable::onDisable() {
    // Forgets held pointers, so the control does not come back pressed.
    pressedBy_.clear();
    detachTint();
}

void Selectable::onPointerDown(PointerEventData& eventData) {
    if (!isInteractable()) return;
    // Each pointer is listed once, so a single release removes it while other fingers keep
    // holding.
    if (std::find(pressedBy_.begin(), pressedBy_.end(), eventData.pointerId) == pressedBy_.end())
        pressedBy_.push_back(eventData.pointerId);
}

void Selectable::onPointerUp(PointerEventData& eventData) {
    std::erase(pressedBy_, eventData.pointerId);
}

} // namespace engine
