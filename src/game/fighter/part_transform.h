// The transform of a fighter's part named by an object or a body handle.
#pragma once

#include "engine/core/object.h"

namespace engine {
class Transform;
}

namespace MOKADO {

/// Null while the part is missing (a template fault, or a part already destroyed).
template <class T>
engine::Transform* transformOf(const engine::Handle<T>& part) {
    T* p = part.get();
    return p ? p->transform() : nullptr;
}

} // namespace MOKADO
