// Moves its object back and forth along a list of waypoints at a steady speed.
#pragma once

#include "engine/core/component.h"
#include "engine/core/component_registry.h"
#include "engine/core/vector.h"

#include <cstdint>
#include <vector>

/// The scene gives `move_pos` as offsets from where the object stands; at start (only when `is_move`)
/// they become absolute, the object is put on the first and heads for the second. Reaching a waypoint
/// picks the next one so that the object walks the list forward and back: with A, B, C it goes
/// A, B, A, B, C, B, A, B, C, ... With a single waypoint it stays on it, with none it stays where it is;
/// both are reported once, since a mover that cannot move is a scene mistake.
class ZYNMove : public engine::Component {
public:
    static void describe(engine::ComponentTypeBuilder<ZYNMove>& t);

    bool is_move = false;
    std::vector<engine::Vector3> move_pos;
    float speed = 0.0f;
    engine::Vector3 curTarget{};
    /// Where the walk is in the list and which way it goes; set by the walk itself, not by scenes, since
    /// a value outside the list would make it read past its end.
    std::int32_t index = 0;
    std::int32_t del = 1;

protected:
    void start() override;
    void update() override;
};
