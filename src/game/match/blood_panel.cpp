/*
 * Scales a health bar's width to the share of health its fighter has left. The first init that
 * finds the rectangle measures the full width, bind fixes which health counts as full, and each
 * update combines the two.
 */
#include "game/match/blood_panel.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "game/fighter/hero.h"
#include "game/match/ui.h"

#include <algorithm>

namespace MOKADO {

void BloodPanel::describe(engine::ComponentTypeBuilder<BloodPanel>& t) {
    t.field("player", &BloodPanel::player);
}

void BloodPanel::init() {
    // init runs again each time the bar is shown; by then the bar may be narrowed by the last fight.
    if (measured_) return;
    rect = getComponent<engine::RectTransform>();
    if (engine::RectTransform* r = rect.get()) {
        maxW = r->rect().width;
        measured_ = true;
    }
}

void BloodPanel::bind(Hero* fighter) {
    player = fighter;
    shown_ = fighter;
    // Without a fighter, or with one at zero health, 100 counts as full, so the update never
    // divides by zero.
    fullHp_ = fighter && fighter->hp > 0 ? fighter->hp : 100;
}

void BloodPanel::ZYNUPdate() {
    Hero* hero = player.get();
    engine::RectTransform* r = rect.get();
    if (!hero || !r) return;
    // Without this, a fighter put in player directly would be measured against the previous one's
    // starting health.
    if (!(shown_ == hero)) bind(hero);
    const float share = std::clamp(static_cast<float>(hero->hp) / static_cast<float>(fullHp_), 0.0f, 1.0f);
    r->setSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, maxW * share);
}

void BloodPanel::performAction(engine::GameObject* go) {
    if (!go) return;
    UI* ui = UI::inst.get();
    if (!ui) return;
    const std::string& name = go->name();
    if (name == "REMATCH_BUTTON")
        ui->changeScreen("InGamePanel");
    else if (name == "HOME_BUTTON")
        ui->changeScreen("MenuPanel");
}

} // namespace MOKADO
