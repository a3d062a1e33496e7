// Damage per kind of strike: a fighter's own table, and an opponent's in the catalogue.
#pragma once

#include "engine/core/field_traits.h"

#include <cstdint>

namespace MOKADO {

struct Damp {
    std::int32_t head = 0;
    std::int32_t kick = 0;
    std::int32_t knee = 0;
    std::int32_t punch = 0;

    bool operator==(const Damp&) const = default;
};

} // namespace MOKADO

/// Written in templates as { "head": 0, "kick": 8, "knee": 10, "punch": 5 }; a key left out keeps its value.
template <>
struct engine::FieldTraits<MOKADO::Damp> : engine::CopyByValue<MOKADO::Damp> {
    static void read(const nlohmann::json& j, MOKADO::Damp& out, ReadContext& ctx);
};
