/*
 * Finds a state's name by scanning the enum table in order.
 */
#include "game/fighter/hero_state.h"

namespace MOKADO {

std::string_view heroStateName(HeroState state) {
    for (const auto& [name, value] : engine::EnumTable<HeroState>::entries)
        if (value == state) return name;
    return "?";
}

} // namespace MOKADO
