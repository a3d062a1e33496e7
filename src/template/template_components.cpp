#include "template/template_components.h"

#include "engine/core/component_registry.h"
#include "template/ads.h"
#include "template/game.h"
#include "template/in_game_pnl.h"
#include "template/main_menu_pnl.h"
#include "template/panel_template.h"
#include "template/ui.h"

namespace TEMPLATE {

void registerTemplateComponents(engine::ComponentRegistry& registry) {
    // Qualified names: every game of the program has its own Game, UI and Ads.
    registry.add<Game>("TEMPLATE.Game");
    registry.add<UI>("TEMPLATE.UI");
    registry.add<MainMenuPnl>("TEMPLATE.MainMenuPnl");
    registry.add<InGamePnl>("TEMPLATE.InGamePnl");
    registry.add<Panel_template>("TEMPLATE.Panel_template");
    registry.add<Ads>("TEMPLATE.Ads");
}

} // namespace TEMPLATE
