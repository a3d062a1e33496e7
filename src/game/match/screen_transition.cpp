/*
 * Plays a screen's entrance by moving and scaling it from a start pose to its resting place.
 * onEnable restarts the clock and update advances it until the duration is reached, both placing
 * the object through apply.
 */
#include "game/match/screen_transition.h"

#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>

namespace MOKADO {

void ScreenTransition::describe(engine::ComponentTypeBuilder<ScreenTransition>& t) {
    t.field("offset", &ScreenTransition::offset)
        .field("fromScale", &ScreenTransition::fromScale)
        .field("duration", &ScreenTransition::duration);
}

void ScreenTransition::onEnable() {
    engine::RectTransform* rect = getComponent<engine::RectTransform>();
    // Measured on the first activation only: after that the rectangle may have been left part way
    // through a slide, and its position would be taken for the resting place.
    if (rect && !measured_) {
        rest_ = rect->anchoredPosition;
        measured_ = true;
    }
    elapsed_ = 0.0f;
    // Puts the start pose in place at once, without waiting for the first update.
    apply();
}

void ScreenTransition::update() {
    if (elapsed_ >= duration) return;
    elapsed_ = std::min(duration, elapsed_ + runtime().unscaledDeltaTime());
    apply();
}

void ScreenTransition::apply() {
    const float t = std::clamp(progress(), 0.0f, 1.0f);
    const float u = 1.0f - t;
    // Halfway, t is 0.5 and eased is 0.875, so an offset of 100 has 12.5 left and a scale from 0.8
    // has reached 0.975.
    const float eased = 1.0f - u * u * u; // quick start, gentle arrival
    if (engine::RectTransform* rect = getComponent<engine::RectTransform>())
        rect->anchoredPosition = {rest_.x + offset.x * (1.0f - eased), rest_.y + offset.y * (1.0f - eased)};
    const float s = fromScale + (1.0f - fromScale) * eased;
    transform()->setLocalScale({s, s, 1.0f});
}

} // namespace MOKADO
