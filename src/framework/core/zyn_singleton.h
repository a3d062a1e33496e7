// The self-registering singleton steps that the framework's long-lived components run when created.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"

/// An empty component, kept as a reserved type; singleton classes do not derive from it.
class ZYNSingleton : public engine::Component {};

/// Run from a singleton's awake: the first instance is kept in `inst` for the whole run; a later copy
/// has its whole object destroyed at the end of the frame. Either way the object is marked to survive
/// scene loads. Returns true for the instance that stays. `inst` is each class's own static handle,
/// which reads empty once its object is gone.
template <class T>
bool registerSingleton(engine::Handle<T>& inst, T* self) {
    if (!inst) {
        inst = self;
    } else if (inst.get() != self) {
        self->runtime().destroy(self->gameObject());
    }
    self->runtime().dontDestroyOnLoad(self->gameObject());
    return inst.get() == self;
}
