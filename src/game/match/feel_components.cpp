/*
 * Adds six match and menu components to the registry it is given, each under a string name. The
 * strings are written out separately from the C++ types, so renaming a class leaves its registered
 * name unchanged.
 */
#include "game/match/feel_components.h"

#include "engine/core/component_registry.h"
#include "game/match/champion_panel.h"
#include "game/match/fight_hints.h"
#include "game/match/impact_effects.h"
#include "game/match/ko_moment.h"
#include "game/menus/menu_choices.h"

namespace MOKADO {

void registerFeelComponents(engine::ComponentRegistry& registry) {
    registry.add<MenuChoices>("MOKADO.MenuChoices");
    registry.add<FightHints>("MOKADO.FightHints");
    registry.add<ChampionPanel>("MOKADO.ChampionPanel");
    registry.add<ImpactEffects>("MOKADO.ImpactEffects");
    registry.add<KoMoment>("MOKADO.KoMoment");
    registry.add<KnockOutPanel>("MOKADO.KnockOutPanel");
}

} // namespace MOKADO
