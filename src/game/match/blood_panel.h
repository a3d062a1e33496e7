// A fighter's health bar on the fight screen: its width follows the fighter's health.
#pragma once

#include "engine/core/component_registry.h"
#include "engine/core/object.h"
#include "framework/core/zyn_panel.h"

namespace engine {
class RectTransform;
}

namespace MOKADO {

class Hero;

/// The bar's own rectangle is `maxW` wide at 100 health points and narrows or widens in proportion,
/// unclamped (an opponent may start above 100). Which end stays put is the rectangle's pivot: the scene
/// pins each bar at its outer edge. `maxW` is measured on the bar's first active frame.
class BloodPanel : public ZYNPanel {
public:
    static void describe(engine::ComponentTypeBuilder<BloodPanel>& t);

    float maxW = 0.0f;
    engine::Handle<Hero> player; // the left bar shows the opponent
    engine::Handle<engine::RectTransform> rect;

protected:
    void ZYNUPdate() override;
    /// The framework's template handler; the bars carry no buttons.
    void performAction(engine::GameObject* go) override;
    void init() override;
    void destroy() override {}

private:
    bool measured_ = false;
};

} // namespace MOKADO
