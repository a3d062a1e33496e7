// A pressable widget that raises onClick when a pointer is pressed and released over it.
#pragma once

#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Button : public Selectable, public PointerClickHandler {
public:
    static void describe(ComponentTypeBuilder<Button>& t);
    template <class T>
    static void describeCommon(ComponentTypeBuilder<T>& t) {
        Selectable::describeCommon(t);
        t.field("onClick", &Button::onClick);
    }

    UIEvent<> onClick;

    /// Raises onClick as a click would, when interactable.
    void press();

    void onPointerClick(PointerEventData& eventData) override;
};

} // namespace engine
