/*
 * Turns the object's Graphic on or off to match the kind of input last used, checked at start and
 * again on every update.
 */
#include "engine/ui/key_hint.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/input/input_system.h"
#include "engine/ui/graphic.h"

namespace engine {

void KeyHint::describe(ComponentTypeBuilder<KeyHint>& t) {
    t.field("forFingers", &KeyHint::forFingers);
}

void KeyHint::start() {
    follow();
}

void KeyHint::update() {
    follow();
}

void KeyHint::follow() {
    const InputSystem* input = runtime().findSystem<InputSystem>();
    // Without an input system this counts as not touch, so key hints show.
    const bool touch = input && input->lastInputKind() == InputKind::Touch;
    const bool shown = forFingers ? touch : !touch;
    if (Graphic* g = gameObject()->getComponent<Graphic>(); g && g->enabled() != shown) g->setEnabled(shown);
}

} // namespace engine
