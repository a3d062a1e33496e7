/*
 * Turns pointer events into handler calls, with one PointerState for each pointer that is down.
 * down() creates the state and picks the press and drag targets, move() starts and feeds the drag,
 * and release() ends both and erases the state. Each hit test reads the UI system's element list,
 * after which findEventHandler climbs from the hit object to one that takes the event. Handlers
 * may destroy objects, so hits and targets are held as handles and read again between calls.
 */
#include "engine/ui/event_system.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/ui/event_dispatch.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_system.h"

#include <algorithm>

namespace engine {

EventSystem* EventSystem::current() {
    Runtime* rt = Runtime::current();
    return rt ? &rt->system<UISystem>().eventSystem() : nullptr;
}

GameObject* EventSystem::raycast(Vector2 p) const {
    const std::vector<UISystem::Element>& elements = ui_.elements();
    // Walked from last to first, so where elements overlap the later one in the list wins. A
    // clipped element is hit only where its clip also contains the point.
    for (auto it = elements.rbegin(); it != elements.rend(); ++it)
        if (it->graphic->raycastTarget && it->screenRect.contains(p) &&
            (!it->clipped || it->clip.contains(p)))
            return it->graphic->gameObject();
    return nullptr;
}

const PointerEventData* EventSystem::pointerEventData(int pointerId) const {
    for (const auto& s : pointers_)
        if (s->data.pointerId == pointerId) return &s->data;
    return nullptr;
}

EventSystem::PointerState* EventSystem::find(int pointerId) {
    for (const auto& s : pointers_)
        if (s->data.pointerId == pointerId) return s.get();
    return nullptr;
}

void EventSystem::process(const PointerEvent& event) {
    switch (event.type) {
    case PointerEvent::Type::Down:
        down(event.pointerId, event.position);
        break;
    case PointerEvent::Type::Move:
        if (PointerState* s = find(event.pointerId)) move(*s, event.position);
        break;
    case PointerEvent::Type::Up:
        release(event.pointerId, event.position, false);
        break;
    case PointerEvent::Type::Cancel:
        release(event.pointerId, event.position, true);
        break;
    }
}

float EventSystem::dragThresholdAt(const GameObject* hit) const {
    // With the default threshold of 10, a hit drawn at 1.5 pixels per unit needs 15 pixels of
    // travel; a press on nothing uses the plain 10.
    return hit ? pixelDragThreshold * uiFrame(*hit).pixelsPerUnit : pixelDragThreshold;
}

void EventSystem::selectFor(GameObject* hit) {
    for (const Transform* t = hit ? hit->transform() : nullptr; t; t = t->parent())
        for (const auto& c : t->gameObject()->components())
            if (auto* s = dynamic_cast<Selectable*>(c.get()); s && s->isActiveAndEnabled()) {
                // The return below does not depend on this test: the nearest active Selectable
                // ends the climb even when it is not interactable, so a selectable parent is never
                // picked in its place.
                if (s->isInteractable()) selected_ = s->gameObject();
                return;
            }
    selected_.reset();
}

void EventSystem::down(int pointerId, Vector2 position) {
    // The input layer never repeats a down, but a script might: the old press ends first.
    if (find(pointerId)) release(pointerId, position, true);
    pointers_.push_back(std::make_unique<PointerState>());
    PointerState& s = *pointers_.back();
    PointerEventData& data = s.data;
    data.pointerId = pointerId;
    data.position = data.pressPosition = position;
    data.eligibleForClick = true;

    // A handle, because the down handlers run before the drag target is looked up. If they destroy
    // the hit object, get() gives null and no drag target is found.
    const Handle<GameObject> hit = raycast(position);
    data.pointerCurrentRaycast = hit;
    data.rawPointerPress = hit;
    s.dragThreshold = dragThresholdAt(hit.get());
    // Before the handlers run, so that what a press does can read the widget just pressed.
    selectFor(hit.get());

    if (GameObject* press = findEventHandler<PointerDownHandler>(hit.get())) {
        // Stored before the handlers run, so they can already read who took the press.
        data.pointerPress = press;
        executeEvent<PointerDownHandler>(press, [&data](PointerDownHandler& h) { h.onPointerDown(data); });
    } else {
        // Nothing is called yet; the click handler is only remembered, so that release() has an
        // object to compare with the one under the pointer.
        data.pointerPress = findEventHandler<PointerClickHandler>(hit.get());
    }
    if (GameObject* drag = findEventHandler<DragHandler>(hit.get())) {
        data.pointerDrag = drag;
        executeEvent<InitializePotentialDragHandler>(
            drag, [&data](InitializePotentialDragHandler& h) { h.onInitializePotentialDrag(data); });
    }
}

void EventSystem::move(PointerState& s, Vector2 position) {
    PointerEventData& data = s.data;
    // Must come before the position is overwritten: it is the step since this pointer's last
    // event, while pressPosition stays put for the threshold test.
    data.delta = position - data.position;
    data.position = position;
    if (!data.pointerDrag) return;
    // Both sides are squared to avoid a root. At a threshold of 10, a pointer moved by (6, 8)
    // gives 100 >= 100 and starts the drag.
    if (!data.dragging &&
        (position - data.pressPosition).sqrMagnitude() >= s.dragThreshold * s.dragThreshold) {
        executeEvent<BeginDragHandler>(data.pointerDrag.get(),
                                       [&data](BeginDragHandler& h) { h.onBeginDrag(data); });
        // Set after the call, so onBeginDrag still sees `dragging` as false and the press still in
        // place.
        data.dragging = true;
    }
    if (!data.dragging) return;
    if (data.pointerPress && data.pointerPress != data.pointerDrag) {
        // The drag takes the pointer over: the pressed widget is released without a click.
        const Handle<GameObject> press = data.pointerPress;
        data.eligibleForClick = false;
        // Cleared before the up handlers run, hence the copy above. release() then finds no press
        // and sends neither a second up nor a click.
        data.pointerPress.reset();
        executeEvent<PointerUpHandler>(press.get(), [&data](PointerUpHandler& h) { h.onPointerUp(data); });
    }
    // Read again, since a begin or up handler may have destroyed the drag target.
    if (GameObject* drag = data.pointerDrag.get())
        executeEvent<DragHandler>(drag, [&data](DragHandler& h) { h.onDrag(data); });
}

void EventSystem::release(int pointerId, Vector2 position, bool cancel) {
    PointerState* s = find(pointerId);
    if (!s) return;
    PointerEventData& data = s->data;
    // An up at a new position first counts as a last move, so a quick flick can still begin a drag
    // and lose its click. A cancel skips this and starts nothing.
    if (!cancel && position != data.position) move(*s, position);

    // Taken after move(), which may have given the pointer to a drag and cleared the press.
    const Handle<GameObject> press = data.pointerPress;
    if (press)
        executeEvent<PointerUpHandler>(press.get(), [&data](PointerUpHandler& h) { h.onPointerUp(data); });
    if (!cancel && data.eligibleForClick && press) {
        // Cast again because the up handlers may have changed what lies here. The click needs its
        // handler to be the object that took the press, so a child that handles downs but not
        // clicks keeps a click from its parent.
        const Handle<GameObject> hit = raycast(position);
        data.pointerCurrentRaycast = hit;
        GameObject* over = findEventHandler<PointerClickHandler>(hit.get());
        if (over && over == press.get())
            executeEvent<PointerClickHandler>(over,
                                              [&data](PointerClickHandler& h) { h.onPointerClick(data); });
    }
    if (data.dragging)
        if (GameObject* drag = data.pointerDrag.get())
            executeEvent<EndDragHandler>(drag, [&data](EndDragHandler& h) { h.onEndDrag(data); });
    data.dragging = false;
    data.pointerPress.reset();
    data.pointerDrag.reset();
    // The state goes last, because `data` refers into it during the handler calls above.
    std::erase_if(pointers_, [s](const std::unique_ptr<PointerState>& p) { return p.get() == s; });
}

void EventSystem::scroll(Vector2 position, Vector2 delta) {
    // The wheel has no press to follow, so its data lives for this call only and never enters
    // pointers_.
    PointerEventData data;
    data.pointerId = -1;
    data.position = data.pressPosition = position;
    data.scrollDelta = delta;
    const Handle<GameObject> hit = raycast(position);
    data.pointerCurrentRaycast = hit;
    if (GameObject* target = findEventHandler<ScrollHandler>(hit.get()))
        executeEvent<ScrollHandler>(target, [&data](ScrollHandler& h) { h.onScroll(data); });
}

} // namespace engine
