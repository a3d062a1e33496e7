/*
 * Scrolls a content rectangle inside a viewport by changing the content's anchoredPosition. Both
 * rectangles are measured in the space of the content's parent, and calculateOffset tells how far
 * the content must move to bring its ends back to the view. The pointer handlers move the content
 * and set flags; lateUpdate then springs it back or lets it coast, and samples a running drag so
 * that its velocity is ready at release. Once the content rests in place, lateUpdate skips its
 * work until the layout key changes.
 */
#include "engine/ui/scroll_rect.h"

#include "engine/core/game_object.h"
#include "engine/core/mathf.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/render/render_system.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Tolerance for an end being in place, so that rounding errors do not count as an offset.
constexpr float Slack = 0.001f;
/// Seconds of the drag a flick's velocity is measured over: the finger's last tenth of a second.
constexpr double FlickWindow = 0.1;

float& at(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float at(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

/// How far an elastic drag actually moves the content when the pointer pulls it `overStretching`
/// past an end: less and less the further it goes, never a whole viewport.
float rubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0.0f) return 0.0f;
    // For a viewport of 100, a pull of 100 past the end moves the content about 35, and a pull of
    // 1000 about 85.
    return (1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
           Mathf::sign(overStretching);
}

} // namespace

void ScrollRect::describe(ComponentTypeBuilder<ScrollRect>& t) {
    describeCommon(t);
}

// Without a viewport of its own, the view scrolls inside this object's rectangle.
GameObject* ScrollRect::viewportObject() const {
    if (RectTransform* v = viewport.get()) return v->gameObject();
    return gameObject();
}

// anchoredPosition is in the units of this frame, so pointer movement and offsets measured here
// can be added to it directly. Callers must have checked that content is set.
UIFrame ScrollRect::parentFrame() const {
    const Transform* parent = content->transform()->parent();
    return uiFrame(parent ? *parent->gameObject() : *content->gameObject());
}

std::optional<ScrollRect::Layout> ScrollRect::layout() const {
    RectTransform* c = content.get();
    GameObject* v = viewportObject();
    if (!c || !v) return std::nullopt;
    const UIFrame parent = parentFrame();
    const auto toParent = [&parent](const Rect& canvasRect) {
        // A mirrored scale can swap the corners, so min and max are sorted again.
        const Vector2 a = parent.toLocal(canvasRect.min()), b = parent.toLocal(canvasRect.max());
        return Bounds{{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
    };
    Layout out{toParent(uiFrame(*v).canvasRect()), toParent(c->frame().canvasRect())};
    // Content shorter than the viewport counts as the viewport's length, grown about its pivot, so a
    // short list rests where its pivot puts it instead of being pushed against one end.
    for (int axis = 0; axis < 2; ++axis) {
        const float excess = at(out.view.size(), axis) - at(out.content.size(), axis);
        if (excess <= 0.0f) continue;
        const float p = at(c->pivot, axis);
        // With a view 500 high, content 200 high and a pivot at the top (1), the excess of 300 all
        // goes below: the top edge stays and the content's bounds reach the view's length.
        at(out.content.min, axis) -= excess * p;
        at(out.content.max, axis) += excess * (1.0f - p);
    }
    return out;
}

// The delta is a move not yet made, and the result is the correction to add after it. For a view
// from 0 to 100 and content from 0 to 300, a delta of 20 across gives -20, while -250 leaves the
// right end at 50 and gives 50.
Vector2 ScrollRect::calculateOffset(const Layout& l, Vector2 delta) const {
    Vector2 offset{};
    if (movementType == MovementType::Unrestricted) return offset;
    Vector2 min = l.content.min, max = l.content.max;
    if (horizontal) {
        min.x += delta.x;
        max.x += delta.x;
        const float maxOffset = l.view.max.x - max.x, minOffset = l.view.min.x - min.x;
        if (minOffset < -Slack)
            offset.x = minOffset;
        else if (maxOffset > Slack)
            offset.x = maxOffset;
    }
    if (vertical) {
        min.y += delta.y;
        max.y += delta.y;
        const float maxOffset = l.view.max.y - max.y, minOffset = l.view.min.y - min.y;
        // A list reads from the top: when both ends are off, the top one wins.
        if (maxOffset > Slack)
            offset.y = maxOffset;
        else if (minOffset < -Slack)
            offset.y = minOffset;
    }
    return offset;
}

void ScrollRect::setContentAnchoredPosition(Vector2 position) {
    RectTransform* c = content.get();
    if (!c) return;
    // An axis that does not scroll keeps its current position, whatever the caller worked out.
    if (!horizontal) position.x = c->anchoredPosition.x;
    if (!vertical) position.y = c->anchoredPosition.y;
    c->anchoredPosition = position;
}

void ScrollRect::onInitializePotentialDrag(PointerEventData&) {
    // A finger landing on coasting content stops it, as on any touch list.
    if (!dragging_) velocity_ = {};
}

void ScrollRect::onBeginDrag(PointerEventData& eventData) {
    // One pointer drags at a time; a second one is ignored until the first lets go.
    if (!isActiveAndEnabled() || dragging_ || !content) return;
    // The start of both pointer and content is kept so that onDrag works from the whole movement.
    // Summing steps would build up an error once an end holds the content back.
    pointerStartLocal_ = parentFrame().screenToLocal(eventData.position);
    contentStartPosition_ = content->anchoredPosition;
    // Resetting the count is enough to forget an earlier drag, since dragVelocity reads only that
    // many of the newest samples.
    sampleCount_ = 0;
    addSample(contentStartPosition_);
    dragging_ = true;
    dragPointer_ = eventData.pointerId;
}

void ScrollRect::onDrag(PointerEventData& eventData) {
    if (!dragging_ || eventData.pointerId != dragPointer_ || !isActiveAndEnabled()) return;
    const std::optional<Layout> l = layout();
    if (!l) return;
    const Vector2 pointer = parentFrame().screenToLocal(eventData.position);
    Vector2 position = contentStartPosition_ + (pointer - pointerStartLocal_);
    // The layout was measured with the content where it is now, so the move is given relative to
    // that, not to the start of the drag.
    const Vector2 offset = calculateOffset(*l, position - content->anchoredPosition);
    position += offset;
    // The offset has just put the content exactly at its end; this gives back the damped part of
    // the pull, so it still follows the pointer a little.
    if (movementType == MovementType::Elastic) {
        if (offset.x != 0.0f) position.x -= rubberDelta(offset.x, l->view.size().x);
        if (offset.y != 0.0f) position.y -= rubberDelta(offset.y, l->view.size().y);
    }
    setContentAnchoredPosition(position);
}

void ScrollRect::onEndDrag(PointerEventData& eventData) {
    // The velocity stays as lateUpdate last measured it, which is what makes a flick coast.
    if (eventData.pointerId == dragPointer_) dragging_ = false;
}

void ScrollRect::onScroll(PointerEventData& eventData) {
    if (!isActiveAndEnabled() || !content) return;
    // The wheel turned away from the player shows what lies above: the content moves down.
    Vector2 delta{eventData.scrollDelta.x, -eventData.scrollDelta.y};
    // A view with one axis follows the stronger wheel direction, so a sideways wheel also scrolls
    // a vertical list.
    if (vertical && !horizontal) {
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0.0f;
    }
    if (horizontal && !vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0.0f;
    }
    // Keeps the next lateUpdate from treating the view as idle, and softens its spring for that
    // frame.
    scrolling_ = true;
    Vector2 position = content->anchoredPosition + delta * scrollSensitivity;
    // Only clamped content is held at its end here; elastic content may overshoot and is brought
    // back by lateUpdate.
    if (movementType == MovementType::Clamped)
        if (const std::optional<Layout> l = layout())
            position += calculateOffset(*l, position - content->anchoredPosition);
    setContentAnchoredPosition(position);
}

ScrollRect::RectKey ScrollRect::rectKeyOf(const RectTransform* r) {
    // No rectangle gives the default key, so losing or gaining one counts as a change.
    if (!r) return {};
    return {r, r->anchoredPosition, r->sizeDelta, r->anchorMin, r->anchorMax, r->pivot};
}

ScrollRect::LayoutKey ScrollRect::layoutKey() {
    Runtime& rt = runtime();
    // The component lookup is repeated only when the structure version moves, because an idle view
    // asks for this key each frame.
    if (!viewRectFound_ || viewRectVersion_ != rt.structureVersion()) {
        const GameObject* v = viewportObject();
        viewRect_ = v ? v->getComponent<RectTransform>() : nullptr;
        viewRectVersion_ = rt.structureVersion();
        viewRectFound_ = true;
    }
    LayoutKey key;
    key.structure = rt.structureVersion();
    if (const RenderSystem* render = rt.findSystem<RenderSystem>()) {
        key.screenWidth = render->width();
        key.screenHeight = render->height();
    }
    key.content = rectKeyOf(content.get());
    key.view = rectKeyOf(viewRect_);
    return key;
}

void ScrollRect::addSample(Vector2 position) {
    // The samples form a ring: sampleNext_ is the slot to write, and once the ring is full that
    // slot holds the oldest sample.
    samples_[sampleNext_] = {clock_, position};
    sampleNext_ = (sampleNext_ + 1) % samples_.size();
    sampleCount_ = std::min(sampleCount_ + 1, samples_.size());
}

Vector2 ScrollRect::dragVelocity() const {
    if (sampleCount_ < 2) return {};
    const auto sample = [this](std::size_t back) -> const Sample& {
        // Zero steps back is the newest sample. Adding the size first keeps the unsigned index
        // from wrapping below zero when sampleNext_ is 0.
        return samples_[(sampleNext_ + samples_.size() - 1 - back) % samples_.size()];
    };
    const Sample& last = sample(0);
    const double from = last.time - FlickWindow;
    // The position at the window's start, between the two samples either side of it; the oldest
    // sample when the drag (or what is kept of it) is younger than the window.
    Vector2 start = sample(sampleCount_ - 1).position;
    double startTime = sample(sampleCount_ - 1).time;
    for (std::size_t back = 1; back < sampleCount_; ++back) {
        const Sample& older = sample(back);
        if (older.time > from) continue;
        const Sample& newer = sample(back - 1);
        const double span = newer.time - older.time;
        // With the last sample at 1.0 s the window starts at 0.9; samples at 0.88 and 0.93 give t
        // = 0.02 / 0.05 = 0.4. Two samples at the same time would divide by zero, so the newer one
        // is taken.
        const float t = span > 0.0 ? static_cast<float>((from - older.time) / span) : 1.0f;
        start = older.position + (newer.position - older.position) * t;
        startTime = from;
        break;
    }
    const double elapsed = last.time - startTime;
    // No time passed between the samples, so there is no speed to measure.
    if (!(elapsed > 0.0)) return {};
    return (last.position - start) / static_cast<float>(elapsed);
}

void ScrollRect::lateUpdate() {
    // Capped so that one very long frame does not throw the content far along.
    const float dt = std::min(runtime().unscaledDeltaTime(), Runtime::MaximumDeltaTime);
    if (dt > 0.0f) clock_ += dt;
    // At rest and nothing it depends on moved: this frame would change nothing, so skip the layout.
    const bool idle = !dragging_ && !scrolling_ && velocity_ == Vector2{};
    LayoutKey key;
    if (idle) {
        key = layoutKey();
        if (settled_ && key == settledKey_) return;
    }
    // Cleared before the early return below, so only a frame that finds the content in place marks
    // the view as settled.
    settled_ = false;
    RectTransform* c = content.get();
    const std::optional<Layout> l = layout();
    if (!c || !l || !(dt > 0.0f)) {
        scrolling_ = false;
        return;
    }
    const Vector2 offset = calculateOffset(*l, {});
    if (idle && offset == Vector2{}) {
        settled_ = true;
        settledKey_ = key;
    }
    // During a drag onDrag alone places the content; spring and coasting wait for the release.
    if (!dragging_ && (offset != Vector2{} || velocity_ != Vector2{})) {
        Vector2 position = c->anchoredPosition;
        for (int axis = 0; axis < 2; ++axis) {
            if (movementType == MovementType::Elastic && at(offset, axis) != 0.0f) {
                float speed = at(velocity_, axis);
                // Right after a wheel step the spring is three times slower, so it does not pull
                // the step straight back.
                const float smoothTime = scrolling_ ? elasticity * 3.0f : elasticity;
                at(position, axis) =
                    Mathf::smoothDamp(at(position, axis), at(position, axis) + at(offset, axis), speed,
                                      smoothTime, Mathf::Infinity, dt);
                // Zero only once back in place: on the way the spring's speed may pass through zero,
                // and a view whose velocity reads zero is taken to be at rest.
                if (std::fabs(speed) < 1.0f &&
                    std::fabs(at(position, axis) - at(c->anchoredPosition, axis) - at(offset, axis)) < 1.0f)
                    speed = 0.0f;
                at(velocity_, axis) = speed;
            } else if (inertia) {
                // The rate is the share of speed left after one second, and the power makes that
                // independent of the frame rate: two frames of half a second slow it as much as
                // one of a second.
                at(velocity_, axis) *= std::pow(decelerationRate, dt);
                // The decay alone would never reach zero, and the view could not come to rest.
                if (std::fabs(at(velocity_, axis)) < 1.0f) at(velocity_, axis) = 0.0f;
                at(position, axis) += at(velocity_, axis) * dt;
            } else {
                at(velocity_, axis) = 0.0f;
            }
        }
        if (movementType == MovementType::Clamped)
            position += calculateOffset(*l, position - c->anchoredPosition);
        setContentAnchoredPosition(position);
    }
    if (dragging_) {
        // Taken on each frame of the drag, even when the pointer stays still, so a finger that
        // pauses before lifting leaves little or no velocity.
        addSample(c->anchoredPosition);
        velocity_ = inertia ? dragVelocity() : Vector2{};
    }
    // Axes the view does not scroll along never move.
    if (!horizontal) velocity_.x = 0.0f;
    if (!vertical) velocity_.y = 0.0f;
    scrolling_ = false;
}

Vector2 ScrollRect::normalizedPosition() const {
    const std::optional<Layout> l = layout();
    if (!l) return {};
    Vector2 out;
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = at(l->content.size(), axis) - at(l->view.size(), axis);
        // Nothing is hidden, so there is no range to divide by; the answer is one end or the
        // other.
        if (hidden <= 0.0f || Mathf::approximately(hidden, 0.0f))
            at(out, axis) = at(l->view.min, axis) > at(l->content.min, axis) ? 1.0f : 0.0f;
        else
            at(out, axis) = (at(l->view.min, axis) - at(l->content.min, axis)) / hidden;
    }
    return out;
}

void ScrollRect::setNormalizedPosition(Vector2 position) {
    setNormalizedPosition(0, position.x);
    setNormalizedPosition(1, position.y);
}

// The reverse of normalizedPosition along one axis: 0 lines up the lower or left edges, 1 the
// upper or right ones. It writes the position directly, so it also works on an axis the player
// cannot scroll.
void ScrollRect::setNormalizedPosition(int axis, float value) {
    const std::optional<Layout> l = layout();
    if (!l) return;
    const float hidden = at(l->content.size(), axis) - at(l->view.size(), axis);
    const float contentMin = at(l->view.min, axis) - value * hidden;
    Vector2 anchored = content->anchoredPosition;
    // Moves the anchored position by the distance the content's min edge has to travel.
    const float target = at(anchored, axis) + contentMin - at(l->content.min, axis);
    // Too small a change to matter; returning here also leaves any coasting velocity alone.
    if (std::fabs(at(anchored, axis) - target) <= 0.01f) return;
    at(anchored, axis) = target;
    content->anchoredPosition = anchored;
    at(velocity_, axis) = 0.0f;
}

void ScrollRect::onEnable() {
    // The layout may have changed while the view was disabled, so the first frame measures it
    // again.
    settled_ = false;
    runtime().system<UISystem>().addScrollRect(*this);
}

void ScrollRect::onDisable() {
    // Forgetting the drag here makes later drag events of that pointer do nothing once the view is
    // enabled again.
    dragging_ = false;
    velocity_ = {};
    if (UISystem* ui = runtime().findSystem<UISystem>()) ui->removeScrollRect(*this);
}

} // namespace engine
