/*
 * Picks the next screen by the name of the object passed in; null, an unknown name and
 * "RESUME_BUTTON" leave the current screen showing.
 */
#include "template/panel_template.h"

#include "engine/core/game_object.h"
#include "template/ui.h"

namespace TEMPLATE {

void Panel_template::performAction(engine::GameObject* go) {
    if (!go) return;
    const std::string& name = go->name();
    if (name == "RESUME_BUTTON") {
        return;
    } else if (name == "REMATCH_BUTTON") {
        changeScreen(*this, "InGamePanel");
    } else if (name == "HOME_BUTTON") {
        changeScreen(*this, "MenuPanel");
    }
}

} // namespace TEMPLATE
