// What the event system tells a handler about one pointer: where it is, where it was pressed, what it hit.
#pragma once

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/vector.h"

namespace engine {

/// Positions are viewport pixels, origin top-left, y down.
struct PointerEventData {
    int pointerId = 0;
    Vector2 position{};
    /// Movement since this pointer's previous event.
    Vector2 delta{};
    Vector2 pressPosition{};
    /// Mouse wheel notches of a scroll event; y positive when the wheel turns away from the user.
    Vector2 scrollDelta{};
    /// True once the pointer moved past the drag threshold with a drag handler under it.
    bool dragging = false;
    /// Still able to click: cleared when a drag took the pointer over.
    bool eligibleForClick = false;
    /// The object hit by the last raycast of this pointer.
    Handle<GameObject> pointerCurrentRaycast;
    /// The object hit when the pointer went down.
    Handle<GameObject> rawPointerPress;
    /// The object that received the press (pointer down, or the click handler when no object takes the
    /// down); null once a drag took over.
    Handle<GameObject> pointerPress;
    /// The object receiving the drag events.
    Handle<GameObject> pointerDrag;
};

} // namespace engine
