// The match state: which stage of the menu, the fight or the result screens the game is in.
#pragma once

#include "engine/core/field_traits.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

namespace MOKADO {

// clang-format off
enum GameState : std::int32_t {
    GS_SPLASH = 0, GS_LOADING = 1, GS_MAIN_MENU = 2, GS_INGAME = 3, GS_GAMEOVER = 4, GS_SETTING = 5,
    GS_PAUSE = 6, GS_MATCH_INIT = 7, GS_ROUND_INIT = 8, GS_ROUND_FINISH = 9, GS_MATCH_FINISH = 10,
    GS_ROUND_INTRO = 11, GS_ROUND_FINISH_SHOW = 12, GS_CAPTION = 13, GS_POST_BATTLE = 14,
    GS_WIN_MATCH = 15, GS_LOOSE_MATCH = 16, GS_ADS = 17,
};
// clang-format on

/// "GS_INGAME" for GS_INGAME; "?" outside the enum.
std::string_view gameStateName(GameState state);

} // namespace MOKADO

template <>
struct engine::EnumTable<MOKADO::GameState> {
    // clang-format off
    static constexpr std::array<std::pair<std::string_view, MOKADO::GameState>, 18> entries{{
        {"GS_SPLASH", MOKADO::GS_SPLASH}, {"GS_LOADING", MOKADO::GS_LOADING},
        {"GS_MAIN_MENU", MOKADO::GS_MAIN_MENU}, {"GS_INGAME", MOKADO::GS_INGAME},
        {"GS_GAMEOVER", MOKADO::GS_GAMEOVER}, {"GS_SETTING", MOKADO::GS_SETTING},
        {"GS_PAUSE", MOKADO::GS_PAUSE}, {"GS_MATCH_INIT", MOKADO::GS_MATCH_INIT},
        {"GS_ROUND_INIT", MOKADO::GS_ROUND_INIT}, {"GS_ROUND_FINISH", MOKADO::GS_ROUND_FINISH},
        {"GS_MATCH_FINISH", MOKADO::GS_MATCH_FINISH}, {"GS_ROUND_INTRO", MOKADO::GS_ROUND_INTRO},
        {"GS_ROUND_FINISH_SHOW", MOKADO::GS_ROUND_FINISH_SHOW}, {"GS_CAPTION", MOKADO::GS_CAPTION},
        {"GS_POST_BATTLE", MOKADO::GS_POST_BATTLE}, {"GS_WIN_MATCH", MOKADO::GS_WIN_MATCH},
        {"GS_LOOSE_MATCH", MOKADO::GS_LOOSE_MATCH}, {"GS_ADS", MOKADO::GS_ADS},
    }};
    // clang-format on
};
