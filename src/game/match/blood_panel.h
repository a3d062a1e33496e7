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

/// The bar's own rectangle is `maxW` wide at the health its fighter started the round with and narrows
/// in proportion, clamped to [0, `maxW`]: an opponent of 250 health or of 60 starts with a full bar like
/// the player's 100. The starting health is read when the round set-up binds the fighter, or, for a
/// fighter put in `player` directly, on the first frame the bar sees it. Which end stays put is the
/// rectangle's pivot: the scene pins each bar at its outer edge. `maxW` is measured on the bar's first active
/// frame.
class BloodPanel : public ZYNPanel {
public:
    static void describe(engine::ComponentTypeBuilder<BloodPanel>& t);

    /// Shows `fighter` from now on, full at the health it has now (the round's start).
    void bind(Hero* fighter);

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
    engine::Handle<Hero> shown_; // the fighter whose starting health `fullHp_` is
    int fullHp_ = 100;
};

} // namespace MOKADO
