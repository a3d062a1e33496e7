// The pointer events a UI component can take: implement the interface and the event system calls it.
//
// The event system sends each event to the first object, from the one under the pointer up through its
// parents, with an active and enabled component implementing the event's interface; every such
// component of that object receives it, in component order.
#pragma once

namespace engine {

struct PointerEventData;

class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void onPointerDown(PointerEventData& eventData) = 0;
};

/// Sent to the object that took the pointer down, wherever the pointer is released (or when a drag takes
/// the pointer over).
class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void onPointerUp(PointerEventData& eventData) = 0;
};

/// Pressed and released over the same object, without a drag in between.
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void onPointerClick(PointerEventData& eventData) = 0;
};

/// Sent at the press to the object that would take a drag (scroll views stop coasting here).
class InitializePotentialDragHandler {
public:
    virtual ~InitializePotentialDragHandler() = default;
    virtual void onInitializePotentialDrag(PointerEventData& eventData) = 0;
};

class BeginDragHandler {
public:
    virtual ~BeginDragHandler() = default;
    virtual void onBeginDrag(PointerEventData& eventData) = 0;
};

/// Implementing this makes an object a drag target: drags that start on its descendants come here.
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void onDrag(PointerEventData& eventData) = 0;
};

class EndDragHandler {
public:
    virtual ~EndDragHandler() = default;
    virtual void onEndDrag(PointerEventData& eventData) = 0;
};

/// The mouse wheel turned over the object.
class ScrollHandler {
public:
    virtual ~ScrollHandler() = default;
    virtual void onScroll(PointerEventData& eventData) = 0;
};

} // namespace engine
