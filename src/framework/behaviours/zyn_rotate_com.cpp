/*
 * Picks a turning sense from the change in x since the last frame, when asked to, then rotates by
 * speed times frame time.
 */
#include "framework/behaviours/zyn_rotate_com.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"

void ZYNRotateCom::describe(engine::ComponentTypeBuilder<ZYNRotateCom>& t) {
    t.field("is_rotate", &ZYNRotateCom::is_rotate)
        .field("is_auto_direction", &ZYNRotateCom::is_auto_direction)
        .field("rotate_forward", &ZYNRotateCom::rotate_forward)
        .field("rotate_speed", &ZYNRotateCom::rotate_speed)
        .field("last_x", &ZYNRotateCom::last_x);
}

void ZYNRotateCom::update() {
    if (!is_rotate) return;
    if (is_auto_direction) {
        const float x = transform()->position().x;
        if (last_x != 0.0f) {
            if (x > last_x)
                rotate_forward = false;
            else if (x < last_x)
                rotate_forward = true;
        }
        // Stored after the comparison, ready for the next frame. Going from 2 to 2.5 clears
        // rotate_forward, so 90 degrees per second over 0.02 s turns by -1.8.
        last_x = x;
    }
    const float turn = rotate_speed * engine::Time::deltaTime();
    transform()->rotate(rotate_forward ? turn : -turn);
}
