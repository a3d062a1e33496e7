// A windmill prop that slides away from a listed object while it stays in its trigger, then rests.
#pragma once

#include "engine/core/component.h"
#include "engine/core/component_registry.h"
#include "engine/core/field_traits.h"
#include "engine/core/vector.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

/// The windmill's contact state. MOVE is named for completeness; nothing enters it.
enum class WMState { IDLE = 0, CONTACT = 1, MOVE = 2, FIXED = 3 };

namespace engine {
/// Scenes name the state ("IDLE") or give its number.
template <>
struct EnumTable<WMState> {
    static constexpr std::array<std::pair<std::string_view, WMState>, 4> entries{{
        {"IDLE", WMState::IDLE},
        {"CONTACT", WMState::CONTACT},
        {"MOVE", WMState::MOVE},
        {"FIXED", WMState::FIXED},
    }};
};
} // namespace engine

/// Reacts only when `best_position` is on and it rests (IDLE): a collider tagged with one of
/// `contact_list` entering its trigger sends it, at `speed`, toward a far point in the direction leading
/// from that collider to the windmill, for as long as the contact lasts. The exit of any listed tag ends the
/// contact (FIXED), and the frame after it rests again.
class ZYNWindmill : public engine::Component {
public:
    static void describe(engine::ComponentTypeBuilder<ZYNWindmill>& t);

    bool best_position = false;
    std::vector<std::string> contact_list;
    engine::Vector3 move_pos{};
    float speed = 2.0f;
    WMState state = WMState::IDLE;

    void onTriggerEnter2D(engine::Collider2D& other) override;
    void onTriggerExit2D(engine::Collider2D& other) override;

protected:
    void update() override;

private:
    bool listed(const std::string& tag) const;
};
