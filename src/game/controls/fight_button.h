// An on-screen fight button: fires the moment a finger lands on it, not when it lifts.
#pragma once

#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace MOKADO {

/// A fight needs its moves on the press: a click would come a finger-lift late and be lost to a
/// slide. Several of these may be held at once by several fingers; each press fires once.
class FightButton : public engine::Selectable {
public:
    static void describe(engine::ComponentTypeBuilder<FightButton>& t);

    engine::UIEvent<> onPress;

    void onPointerDown(engine::PointerEventData& eventData) override;
};

} // namespace MOKADO
