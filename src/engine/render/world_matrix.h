// The affine map from an object's local units to the world, as drawables hand it to the draw list.
#pragma once

#include "engine/render/draw_list.h"

namespace engine {

class Transform;

/// world = position + rotation · (lossyScale ∘ local), the mapping Transform::transformPoint applies.
Affine2 localToWorldMatrix(const Transform& transform);

} // namespace engine
