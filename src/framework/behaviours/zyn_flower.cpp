/*
 * Builds a goal position each fixed step from the object's own position, the target's and the
 * limits, then damps toward it. Each axis first takes the target's coordinate if it is followed,
 * then passes through limited(), which may replace it. `velocity` carries the motion from one step
 * to the next.
 */
#include "framework/behaviours/zyn_flower.h"

#include "engine/core/mathf.h"
#include "engine/core/time.h"

namespace {

/// The target's coordinate `t` under the limits of one axis; `followed` when neither limit is on.
float limited(float followed, float t, bool minOn, float minValue, bool maxOn, float maxValue) {
    // With limits -3 to 3 a target at 5 gives 3. With only a maximum of 10 it gives 5, the
    // target's coordinate and not the follower's own.
    if (minOn && maxOn) return engine::Mathf::clamp(t, minValue, maxValue);
    if (maxOn) return t > maxValue ? maxValue : t;
    if (minOn) return t < minValue ? minValue : t;
    return followed;
}

} // namespace

void ZYNFlower::describe(engine::ComponentTypeBuilder<ZYNFlower>& t) {
    t.field("followX", &ZYNFlower::followX)
        .field("followY", &ZYNFlower::followY)
        .field("smoothTime", &ZYNFlower::smoothTime)
        .field("target", &ZYNFlower::target)
        .field("velocity", &ZYNFlower::velocity)
        .field("xMaxEnabled", &ZYNFlower::xMaxEnabled)
        .field("xMaxValue", &ZYNFlower::xMaxValue)
        .field("xMinEnabled", &ZYNFlower::xMinEnabled)
        .field("xMinValue", &ZYNFlower::xMinValue)
        .field("yMaxEnabled", &ZYNFlower::yMaxEnabled)
        .field("yMaxValue", &ZYNFlower::yMaxValue)
        .field("yMinEnabled", &ZYNFlower::yMinEnabled)
        .field("yMinValue", &ZYNFlower::yMinValue);
}

void ZYNFlower::fixedUpdate() {
    const engine::Transform* followed = target.get();
    if (!followed) return;
    const engine::Vector3 own = transform()->position();
    const engine::Vector3 aim = followed->position();
    // Starting from the object's own position leaves z, and an axis neither followed nor limited,
    // with a goal equal to where it already is.
    engine::Vector3 goal = own;
    if (followX) goal.x = aim.x;
    if (followY) goal.y = aim.y;
    goal.y = limited(goal.y, aim.y, yMinEnabled, yMinValue, yMaxEnabled, yMaxValue);
    goal.x = limited(goal.x, aim.x, xMinEnabled, xMinValue, xMaxEnabled, xMaxValue);
    // The infinite maximum speed leaves smoothTime alone to set the pace.
    transform()->setPosition(engine::smoothDamp(own, goal, velocity, smoothTime, engine::Mathf::Infinity,
                                                engine::Time::deltaTime()));
}
