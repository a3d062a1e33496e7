// Routes pointers to UI objects: raycasts, press, release and click, drag begin/drag/end, the selection.
//
// For every pointer id on its own (fingers, the mouse, hotkeys):
// - down: the topmost raycast-target graphic under the pointer is hit; the first Selectable from it up
//   its parents becomes the selected object when interactable (one that is not keeps the selection as
//   it was; no Selectable clears it). The first PointerDownHandler up the tree takes the press (or,
//   without one, the first PointerClickHandler), and the first DragHandler up the tree is told a drag
//   may start.
// - move: once the pointer is the drag threshold (pixelDragThreshold × canvas scale) away from where it
//   went down, the drag handler gets begin drag; if the press went to another object, that object gets
//   pointer up and will not click. Then drag, for this and every later move.
// - up: pointer up to the object that took the press; click when the pointer is released over that same
//   object and no drag took it over; then end drag. A cancel (focus lost) sends up and end drag only.
#pragma once

#include "engine/core/object.h"
#include "engine/core/vector.h"
#include "engine/input/pointer_event.h"
#include "engine/ui/pointer_event_data.h"

#include <memory>
#include <vector>

namespace engine {

class GameObject;
class UISystem;

class EventSystem {
public:
    explicit EventSystem(UISystem& ui) : ui_(ui) {}

    /// The event system of Runtime::current()'s UI system; null without a runtime.
    static EventSystem* current();

    /// The widget last pressed, or set by code; null when a press hit nothing selectable.
    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    void setSelectedGameObject(GameObject* object) { selected_ = object; }

    /// Pixels a pointer must travel before its press becomes a drag, on a canvas of scale 1.
    float pixelDragThreshold = 10.0f;

    /// Runs one pointer event through the UI. The UI system feeds every input event of the frame in
    /// order, and the hotkeys' presses with their own pointer ids.
    void process(const PointerEvent& event);
    /// The mouse wheel turned by `delta` notches over `position`.
    void scroll(Vector2 position, Vector2 delta);

    /// The topmost active UI object with a raycast-target graphic under `screenPoint`, null if none.
    GameObject* raycast(Vector2 screenPoint) const;
    bool isPointerOverGameObject(Vector2 screenPoint) const { return raycast(screenPoint) != nullptr; }
    /// The state of a pointer that is down, null for one that is not.
    const PointerEventData* pointerEventData(int pointerId) const;

private:
    struct PointerState {
        PointerEventData data;
        float dragThreshold = 10.0f; // pixels
    };

    PointerState* find(int pointerId);
    void down(int pointerId, Vector2 position);
    void move(PointerState& state, Vector2 position);
    void release(int pointerId, Vector2 position, bool cancel);
    void selectFor(GameObject* hit);
    float dragThresholdAt(const GameObject* hit) const;

    UISystem& ui_;
    // Boxed: a state stays where it is while its handlers run, whatever happens to the list.
    std::vector<std::unique_ptr<PointerState>> pointers_;
    Handle<GameObject> selected_;
};

} // namespace engine
