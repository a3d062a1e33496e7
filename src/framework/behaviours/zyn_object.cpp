/*
 * Polls the countdown made at start and destroys the object once it expires.
 */
#include "framework/behaviours/zyn_object.h"

#include "engine/core/runtime.h"

void ZYNObject::describe(engine::ComponentTypeBuilder<ZYNObject>& t) {
    t.field("destroyTime", &ZYNObject::destroyTime);
}

void ZYNObject::update() {
    if (destroySchedule && destroySchedule->expire()) runtime().destroy(gameObject());
}
