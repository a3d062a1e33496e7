// The two touch-pad panels: four direction areas and three action areas, each keeping the held value.
#pragma once

#include "engine/core/component_registry.h"
#include "engine/core/object.h"
#include "framework/core/zyn_panel.h"
#include "game/controls/pointer_listener.h"
#include "game/fighter/d_pad.h"

namespace MOKADO {

/// The held field is the most recently pressed area until that area is released.
class MovePanel : public ZYNPanel {
public:
    static void describe(engine::ComponentTypeBuilder<MovePanel>& t);

    DPad direction = DPad::NONE;
    engine::Handle<PointerListener> UP;
    engine::Handle<PointerListener> DOWN;
    engine::Handle<PointerListener> RIGHT;
    engine::Handle<PointerListener> LEFT;

    void pressEvent(DPad value) { direction = value; }
    void releaseEvent(DPad value) {
        if (value == direction) direction = DPad::NONE;
    }

protected:
    void init() override;
    void ZYNUPdate() override {}
    void performAction(engine::GameObject*) override {}
    void destroy() override {}
};

class ActionPanel : public ZYNPanel {
public:
    static void describe(engine::ComponentTypeBuilder<ActionPanel>& t);

    DPad action = DPad::NONE;
    engine::Handle<PointerListener> UP;
    engine::Handle<PointerListener> DOWN;
    engine::Handle<PointerListener> LEFT;

    void pressEvent(DPad value) { action = value; }
    void releaseEvent(DPad value) {
        if (value == action) action = DPad::NONE;
    }

protected:
    void init() override;
    void ZYNUPdate() override {}
    void performAction(engine::GameObject*) override {}
    void destroy() override {}
};

} // namespace MOKADO
