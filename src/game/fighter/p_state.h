// The simple fighter's state: waiting, ready to act, hurt or dead.
#pragma once

#include "engine/core/field_traits.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

namespace MOKADO {

enum PState : std::int32_t { P_WAIT = 0, P_READY = 1, P_HURT = 2, P_DEAD = 3 };

} // namespace MOKADO

template <>
struct engine::EnumTable<MOKADO::PState> {
    static constexpr std::array<std::pair<std::string_view, MOKADO::PState>, 4> entries{{
        {"P_WAIT", MOKADO::P_WAIT},
        {"P_READY", MOKADO::P_READY},
        {"P_HURT", MOKADO::P_HURT},
        {"P_DEAD", MOKADO::P_DEAD},
    }};
};
