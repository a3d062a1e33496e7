/*
 * Walks the object between waypoints: start turns the offsets into world positions and sets the
 * first target, then update steps toward curTarget and picks the next one on arrival.
 */
#include "framework/behaviours/zyn_move.h"

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/mathf.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

#include <string>

void ZYNMove::describe(engine::ComponentTypeBuilder<ZYNMove>& t) {
    t.field("is_move", &ZYNMove::is_move)
        .field("move_pos", &ZYNMove::move_pos)
        .field("speed", &ZYNMove::speed);
}

void ZYNMove::start() {
    // `is_move` has to be on by now: switched on later, the walk would use the offsets as world
    // positions.
    if (!is_move) return;
    const engine::Vector3 origin = transform()->position();
    for (engine::Vector3& p : move_pos)
        p += origin;
    if (move_pos.size() < 2)
        runtime().log(engine::LogLevel::Warning, "ZYNMove on \"" + gameObject()->path() +
                                                     "\": " + std::to_string(move_pos.size()) +
                                                     " waypoint(s), it needs two to move; it stays put");
    if (move_pos.empty()) return;
    transform()->setPosition(move_pos[0]);
    curTarget = move_pos.size() > 1 ? move_pos[1] : move_pos[0];
}

void ZYNMove::update() {
    // Below two waypoints there is nowhere to walk: the step below would index past the list.
    if (!is_move || move_pos.size() < 2) return;
    const engine::Vector3 now =
        engine::moveTowards(transform()->position(), curTarget, speed * engine::Time::deltaTime());
    transform()->setPosition(now);
    // The exact comparison relies on moveTowards returning the target itself once the step covers
    // the remaining distance.
    if (now != curTarget) return;
    const auto count = static_cast<std::int32_t>(move_pos.size());
    // Turning round before the index moves keeps it inside the list. With three points and index
    // 2, 2 + 1 equals the count, so del becomes -1, the target is point 2 and index drops to 1.
    if (index + del == -1 || index + del == count) del = -del;
    curTarget = move_pos[static_cast<std::size_t>(index)];
    index += del;
}
