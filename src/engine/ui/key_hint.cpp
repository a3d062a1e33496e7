#include "engine/ui/key_hint.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/input/input_system.h"
#include "engine/ui/graphic.h"

namespace engine {

void KeyHint::describe(ComponentTypeBuilder<KeyHint>& /*t*/) {}

void KeyHint::start() {
    follow();
}

void KeyHint::update() {
    follow();
}

void KeyHint::follow() {
    const InputSystem* input = runtime().findSystem<InputSystem>();
    const bool shown = !input || input->lastInputKind() != InputKind::Touch;
    if (Graphic* g = gameObject()->getComponent<Graphic>(); g && g->enabled() != shown) g->setEnabled(shown);
}

} // namespace engine
