// The fighter's state: standing, one of its moves, hurt or dead.
#pragma once

#include "engine/core/field_traits.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

namespace MOKADO {

// clang-format off
enum HeroState : std::int32_t {
    IDLE = 0, PUNCH = 1, LOST_PUNCH = 2, KICK = 3, LOST_KICK = 4, START_KNEE = 5, KNEE = 6, LOST_KNEE = 7,
    START_LEFT_ACROBATIC = 8, ACROBATIC_LEFT = 9, START_RIGHT_ACROBATIC = 10, ACROBATIC_RIGHT = 11,
    HURT = 12, DEAD = 13, UP = 14, DOWN = 15,
};
// clang-format on

/// "LOST_PUNCH" for LOST_PUNCH; "?" outside the enum.
std::string_view heroStateName(HeroState state);

} // namespace MOKADO

template <>
struct engine::EnumTable<MOKADO::HeroState> {
    // clang-format off
    static constexpr std::array<std::pair<std::string_view, MOKADO::HeroState>, 16> entries{{
        {"IDLE", MOKADO::IDLE}, {"PUNCH", MOKADO::PUNCH}, {"LOST_PUNCH", MOKADO::LOST_PUNCH},
        {"KICK", MOKADO::KICK}, {"LOST_KICK", MOKADO::LOST_KICK}, {"START_KNEE", MOKADO::START_KNEE},
        {"KNEE", MOKADO::KNEE}, {"LOST_KNEE", MOKADO::LOST_KNEE},
        {"START_LEFT_ACROBATIC", MOKADO::START_LEFT_ACROBATIC}, {"ACROBATIC_LEFT", MOKADO::ACROBATIC_LEFT},
        {"START_RIGHT_ACROBATIC", MOKADO::START_RIGHT_ACROBATIC}, {"ACROBATIC_RIGHT", MOKADO::ACROBATIC_RIGHT},
        {"HURT", MOKADO::HURT}, {"DEAD", MOKADO::DEAD}, {"UP", MOKADO::UP}, {"DOWN", MOKADO::DOWN},
    }};
    // clang-format on
};
