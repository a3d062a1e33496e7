#include "game/controls/pad_panels.h"

#include <initializer_list>

namespace MOKADO {

namespace {

/// Presses first, then releases, each over the listeners in the given order. Every showing of the
/// panel subscribes again; the handlers only set a field, so the repeats change nothing.
template <class Panel>
void subscribe(Panel& panel, std::initializer_list<PointerListener*> listeners) {
    // A handle, not a reference: a listener may outlive the panel.
    const engine::Handle<Panel> self(&panel);
    for (PointerListener* l : listeners)
        if (l)
            l->onClick.subscribe([self](DPad move) {
                if (Panel* p = self.get()) p->pressEvent(move);
            });
    for (PointerListener* l : listeners)
        if (l)
            l->onRelease.subscribe([self](DPad move) {
                if (Panel* p = self.get()) p->releaseEvent(move);
            });
}

} // namespace

void MovePanel::describe(engine::ComponentTypeBuilder<MovePanel>& t) {
    t.field("UP", &MovePanel::UP)
        .field("DOWN", &MovePanel::DOWN)
        .field("RIGHT", &MovePanel::RIGHT)
        .field("LEFT", &MovePanel::LEFT);
}

void MovePanel::init() {
    subscribe(*this, {UP.get(), DOWN.get(), LEFT.get(), RIGHT.get()});
}

void ActionPanel::describe(engine::ComponentTypeBuilder<ActionPanel>& t) {
    t.field("UP", &ActionPanel::UP).field("DOWN", &ActionPanel::DOWN).field("LEFT", &ActionPanel::LEFT);
}

void ActionPanel::init() {
    subscribe(*this, {UP.get(), DOWN.get(), LEFT.get()});
}

} // namespace MOKADO
