// The value of a touch-pad area: a direction, or none.
#pragma once

#include "engine/core/field_traits.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

namespace MOKADO {

enum class DPad : std::int32_t { NONE = 0, UP = 1, DOWN = 2, LEFT = 3, RIGHT = 4 };

} // namespace MOKADO

template <>
struct engine::EnumTable<MOKADO::DPad> {
    static constexpr std::array<std::pair<std::string_view, MOKADO::DPad>, 5> entries{{
        {"NONE", MOKADO::DPad::NONE},
        {"UP", MOKADO::DPad::UP},
        {"DOWN", MOKADO::DPad::DOWN},
        {"LEFT", MOKADO::DPad::LEFT},
        {"RIGHT", MOKADO::DPad::RIGHT},
    }};
};
