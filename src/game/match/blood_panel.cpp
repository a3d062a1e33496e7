/*
 * Scales a health bar with its fighter's health. init measures the full width once, and ZYNUPdate
 * then resizes the rectangle from that stored width, not from the current one, so rounding or
 * earlier changes do not build up.
 */
#include "game/match/blood_panel.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "game/fighter/hero.h"
#include "game/match/ui.h"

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
        // Set only when a rectangle was found, so a failed attempt is repeated at the next init.
        measured_ = true;
    }
}

void BloodPanel::ZYNUPdate() {
    const Hero* hero = player.get();
    engine::RectTransform* r = rect.get();
    if (!hero || !r) return;
    // With maxW 200, 35 points give a width of 70.
    r->setSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal,
                                 maxW * static_cast<float>(hero->hp) / 100.0f);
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
