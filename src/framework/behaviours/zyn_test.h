// Measures the offset and distance to another object every frame, for inspection while tuning a scene.
#pragma once

#include "engine/core/component.h"
#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/vector.h"

/// Without `other` (or once it is destroyed) the last measurements stay as they were.
class ZYNTest : public engine::Component {
public:
    static void describe(engine::ComponentTypeBuilder<ZYNTest>& t);

    engine::Handle<engine::GameObject> other;
    /// `other`'s position minus this object's.
    engine::Vector3 dis{};
    float magnitude = 0.0f;
    float sqrMagn = 0.0f;

protected:
    void update() override;
};
