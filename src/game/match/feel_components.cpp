#include "game/match/feel_components.h"

#include "engine/core/component_registry.h"
#include "game/menus/menu_choices.h"

namespace MOKADO {

void registerFeelComponents(engine::ComponentRegistry& registry) {
    registry.add<MenuChoices>("MOKADO.MenuChoices");
}

} // namespace MOKADO
