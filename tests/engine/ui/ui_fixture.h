// A runtime with the UI registered on a 1280×720 viewport, and helpers to lay out widgets and touch them.
//
// Canvases have the default reference resolution, so one canvas unit is one pixel until a test changes
// the viewport. Helpers place objects by their centre in canvas units (y up) from the parent's
// lower-left corner; `screen` turns such a point into viewport pixels (y down).
#pragma once

#include "common/runtime_fixture.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/input/input_system.h"
#include "engine/render/render_system.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_components.h"
#include "engine/ui/ui_system.h"

#include <string>
#include <vector>

namespace ui_test {

using namespace engine;

class UITest : public test_support::RuntimeTest {
protected:
    UITest() {
        registerUIComponents(runtime.registry());
        render.setViewportSize(1280, 720);
    }

    RenderSystem& render = runtime.system<RenderSystem>();
    UISystem& ui = runtime.system<UISystem>();
    InputSystem& input = runtime.system<InputSystem>();
    EventSystem& events = ui.eventSystem();

    GameObject* makeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        GameObject* go = runtime.createGameObject(name);
        go->addComponent<RectTransform>();
        go->addComponent<Canvas>()->sortingOrder = sortingOrder;
        return go;
    }

    /// An object whose rectangle is `size` around `centre` of its parent (canvas units, y up).
    GameObject* makeRect(const std::string& name, GameObject* parent, Vector2 centre, Vector2 size) {
        GameObject* go = runtime.createGameObject(name, parent->transform());
        auto* rt = go->addComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->sizeDelta = size;
        rt->anchoredPosition = centre;
        return go;
    }
    GameObject* makeImage(const std::string& name, GameObject* parent, Vector2 centre, Vector2 size) {
        GameObject* go = makeRect(name, parent, centre, size);
        go->addComponent<Image>();
        return go;
    }
    Button* makeButton(const std::string& name, GameObject* parent, Vector2 centre,
                       Vector2 size = {200, 80}) {
        return makeImage(name, parent, centre, size)->addComponent<Button>();
    }

    /// A canvas-unit point (y up) as viewport pixels, for a canvas of scale 1.
    static Vector2 screen(Vector2 canvasPoint) { return {canvasPoint.x, 720.0f - canvasPoint.y}; }
    static Vector2 centreOf(const GameObject* go) {
        return go->getComponent<RectTransform>()->screenRect().center();
    }
    static Vector2 centreOf(const Component* c) { return centreOf(c->gameObject()); }

    void frame() { runtime.frame(Frame60); }
    void tap(Vector2 at, int pointerId = 0) {
        input.pointerDown(pointerId, at);
        input.pointerUp(pointerId, at);
        frame();
    }
    void down(Vector2 at, int pointerId = 0) {
        input.pointerDown(pointerId, at);
        frame();
    }
    void moveTo(Vector2 at, int pointerId = 0) {
        input.pointerMove(pointerId, at);
        frame();
    }
    void up(Vector2 at, int pointerId = 0) {
        input.pointerUp(pointerId, at);
        frame();
    }
    /// Moves pointer `pointerId` from where it is to `to` in `frames` equal steps, one per frame.
    void dragTo(Vector2 from, Vector2 to, int frames, int pointerId = 0) {
        for (int i = 1; i <= frames; ++i)
            moveTo(from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames)), pointerId);
    }

    /// Counts clicks of `button` into `clicks`, in order, as the button's object name.
    static void recordClicks(Button* button, std::vector<std::string>& clicks) {
        const std::string name = button->gameObject()->name();
        button->onClick.addListener([&clicks, name] { clicks.push_back(name); });
    }

    GameObject* selected() const { return events.currentSelectedGameObject(); }

    /// The commands of a freshly built frame that `source` drew.
    std::vector<DrawCommand> drawnBy(const GameObject* source) {
        std::vector<DrawCommand> out;
        for (const DrawCommand& c : render.buildFrame().commands)
            if (c.source == source) out.push_back(c);
        return out;
    }
};

/// Writes every pointer event it takes as "name:event" into a shared list.
class EventLog : public Component,
                 public PointerDownHandler,
                 public PointerUpHandler,
                 public PointerClickHandler {
public:
    std::vector<std::string>* log = nullptr;

    void onPointerDown(PointerEventData& e) override { add("down", e); }
    void onPointerUp(PointerEventData& e) override { add("up", e); }
    void onPointerClick(PointerEventData& e) override { add("click", e); }

private:
    void add(const char* what, const PointerEventData& e) {
        if (log) log->push_back(gameObject()->name() + ":" + what + "#" + std::to_string(e.pointerId));
    }
};

} // namespace ui_test
