/*
 * Runs a small state machine shared by the trigger callbacks and the frame update. Entering picks
 * the target and starts the contact, `update` moves the object while it lasts, and leaving stops
 * it. Both callbacks check `state` first, so a second listed collider cannot redirect a slide
 * under way.
 */
#include "framework/behaviours/zyn_windmill.h"

#include "engine/core/game_object.h"
#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/collider_2d.h"
#include "framework/core/zyn_log.h"

#include <algorithm>

namespace {
// Far enough that the windmill never reaches it while a contact lasts.
constexpr float FarAway = 1000000.0f;
} // namespace

void ZYNWindmill::describe(engine::ComponentTypeBuilder<ZYNWindmill>& t) {
    t.field("best_position", &ZYNWindmill::best_position)
        .field("contact_list", &ZYNWindmill::contact_list)
        .field("move_pos", &ZYNWindmill::move_pos)
        .field("speed", &ZYNWindmill::speed)
        .field("state", &ZYNWindmill::state);
}

bool ZYNWindmill::listed(const std::string& tag) const {
    return std::find(contact_list.begin(), contact_list.end(), tag) != contact_list.end();
}

void ZYNWindmill::onTriggerEnter2D(engine::Collider2D& other) {
    const std::string& tag = other.gameObject()->tag();
    if (!best_position || state != WMState::IDLE || !listed(tag)) return;
    ZYNLog::log("OnTriggerEnter2D :" + tag);
    const engine::Vector3 own = transform()->position();
    const engine::Vector3 pusher = other.transform()->position();
    // The offset is not normalised, since only its direction matters: `moveTowards` limits each
    // step by `speed`. With the windmill at (2, 0) and the collider at (1, 0), the target is
    // (1000000, 0).
    move_pos = {FarAway * (own.x - pusher.x), FarAway * (own.y - pusher.y), own.z};
    state = WMState::CONTACT;
}

void ZYNWindmill::onTriggerExit2D(engine::Collider2D& other) {
    const std::string& tag = other.gameObject()->tag();
    if (state != WMState::CONTACT || !listed(tag)) return;
    ZYNLog::log("OnTriggerExit2D :" + tag);
    state = WMState::FIXED;
}

void ZYNWindmill::update() {
    if (state == WMState::FIXED) {
        // Until this runs, an entering collider is ignored, because a contact starts only from
        // IDLE.
        state = WMState::IDLE;
    } else if (state == WMState::CONTACT) {
        transform()->setPosition(
            engine::moveTowards(transform()->position(), move_pos, speed * engine::Time::deltaTime()));
    }
}
