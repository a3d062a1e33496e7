// A screen's entrance: the rectangle slides in from an offset and grows from a smaller scale.
#pragma once

#include "engine/core/component.h"
#include "engine/core/component_registry.h"
#include "engine/core/vector.h"

namespace MOKADO {

/// Each time its object becomes active, the RectTransform starts `offset` canvas units away from its
/// place and at `fromScale`, and eases into place over `duration` seconds of real time, so that it
/// also plays while the game's clock stands still (the pause screen).
class ScreenTransition : public engine::Component {
public:
    static void describe(engine::ComponentTypeBuilder<ScreenTransition>& t);

    engine::Vector2 offset{0.0f, 0.0f};
    float fromScale = 1.0f;
    float duration = 0.3f;

    /// 0 when it starts, 1 once in place.
    float progress() const { return duration > 0.0f ? elapsed_ / duration : 1.0f; }

protected:
    void onEnable() override;
    void update() override;

private:
    void apply();

    engine::Vector2 rest_{};
    bool measured_ = false;
    float elapsed_ = 0.0f;
};

} // namespace MOKADO
