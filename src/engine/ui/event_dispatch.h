// Finding the object that handles an event and calling its handlers, safe against objects destroyed on the
// way.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace engine {

/// True when `object` has an active, enabled component implementing H.
template <class H>
bool handlesEvent(const GameObject& object) {
    for (const auto& c : object.components())
        if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return true;
    return false;
}

/// `from` or the nearest of its ancestors that handles H; null when none does.
template <class H>
GameObject* findEventHandler(GameObject* from) {
    for (const Transform* t = from ? from->transform() : nullptr; t; t = t->parent())
        if (handlesEvent<H>(*t->gameObject())) return t->gameObject();
    return nullptr;
}

/// Calls `call(handler)` on every active, enabled component of `target` implementing H, in component
/// order. Handlers may destroy anything, the target included: the walk stops once the target is gone
/// and skips components destroyed or disabled by an earlier handler. Returns whether any was called.
template <class H, class Fn>
bool executeEvent(GameObject* target, Fn&& call) {
    const Handle<GameObject> alive(target);
    bool called = false;
    // Index loop: handlers may add components.
    for (std::size_t i = 0; alive && i < target->components().size(); ++i) {
        Component* c = target->components()[i].get();
        if (!c->isActiveAndEnabled()) continue;
        if (H* handler = dynamic_cast<H*>(c)) {
            call(*handler);
            called = true;
        }
    }
    return called;
}

} // namespace engine
