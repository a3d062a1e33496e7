// Destroys its object a set time after it starts (effects, debris, anything short-lived).
#pragma once

#include "engine/core/component.h"
#include "engine/core/component_registry.h"
#include "framework/core/zyn_count.h"

#include <optional>

/// Counts frame time from start; with the default `destroyTime` of 0 the object goes in its first frame.
class ZYNObject : public engine::Component {
public:
    static void describe(engine::ComponentTypeBuilder<ZYNObject>& t);

    float destroyTime = 0.0f;
    /// Made at start from `destroyTime`; empty before.
    std::optional<ZYNCount> destroySchedule;

protected:
    void start() override { destroySchedule.emplace(destroyTime); }
    void update() override;
};
