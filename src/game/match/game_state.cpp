/*
 * Finds a state's name by searching the enum's table from the start.
 */
#include "game/match/game_state.h"

namespace MOKADO {

std::string_view gameStateName(GameState state) {
    for (const auto& [name, value] : engine::EnumTable<GameState>::entries)
        if (value == state) return name;
    return "?";
}

} // namespace MOKADO
