// Base of the widgets a pointer presses (Button, Toggle): interactable flag and the colour tint of each
// state.
#pragma once

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/component_registry.h"
#include "engine/core/object.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/graphic.h"

#include <vector>

namespace engine {

class Selectable : public Component, public PointerDownHandler, public PointerUpHandler {
public:
    template <class T>
    static void describeCommon(ComponentTypeBuilder<T>& t) {
        t.field("interactable", &Selectable::interactable)
            .field("targetGraphic", &Selectable::targetGraphic_)
            .field("normalColor", &Selectable::normalColor)
            .field("pressedColor", &Selectable::pressedColor)
            .field("disabledColor", &Selectable::disabledColor);
    }

    /// A widget that is not interactable ignores presses and clicks and keeps the selection as it is.
    bool interactable = true;
    Color normalColor = Color::white();
    Color pressedColor = Color::fromRgba8(200, 200, 200);
    Color disabledColor = Color::fromRgba8(200, 200, 200, 128);

    bool isInteractable() const { return interactable && isActiveAndEnabled(); }
    /// True while a pointer that pressed this widget is still down on it.
    bool isPressed() const { return !pressedBy_.empty(); }
    /// The tint of the current state, multiplied into the target graphic's colour.
    Color currentTint() const;

    /// The graphic tinted by the state: the one set, else the Image on the same object.
    Graphic* targetGraphic() const;
    void setTargetGraphic(Graphic* graphic);

    void onPointerDown(PointerEventData& eventData) override;
    void onPointerUp(PointerEventData& eventData) override;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    void attachTint();
    void detachTint();

    Handle<Graphic> targetGraphic_;
    Handle<Graphic> tinted_;
    std::vector<int> pressedBy_; // pointer ids holding it down
};

} // namespace engine
