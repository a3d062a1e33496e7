// An on-screen button held for as long as a command lasts: one event when pressed, one when let go.
#pragma once

#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace MOKADO {

/// The simple fighter walks while a direction is held and stops when it is let go, so its buttons
/// report both ends of a press. Two fingers on one button make one press: onPress fires when the first
/// lands, onRelease when the last lifts.
class PadButton : public engine::Selectable {
public:
    static void describe(engine::ComponentTypeBuilder<PadButton>& t);

    engine::UIEvent<> onPress;
    engine::UIEvent<> onRelease;

    void onPointerDown(engine::PointerEventData& eventData) override;
    void onPointerUp(engine::PointerEventData& eventData) override;
};

} // namespace MOKADO
