// The runtime's UI: the canvases, their pointer events each frame and their drawing above the world.
#pragma once

#include "engine/core/engine_system.h"
#include "engine/core/object.h"
#include "engine/core/vector.h"
#include "engine/render/render_system.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect.h"

#include <memory>
#include <vector>

namespace engine {

class Runtime;
class Canvas;
class Graphic;
class GameObject;
class ScrollRect;
class ButtonHotkey;
class InputSystem;
struct UIFrame;

/// `runtime.system<UISystem>()`; made on first use, it brings the InputSystem and the RenderSystem with
/// it and draws as the render system's layer DrawOrder.
class UISystem : public EngineSystem, public DrawLayer {
public:
    static constexpr int DrawOrder = 100;
    /// Hotkeys press with pointer ids from here down (HotkeyPointerIdBase, HotkeyPointerIdBase - 1, ...),
    /// clear of the mouse (-1) and of fingers (0 and up).
    static constexpr int HotkeyPointerIdBase = -1000;

    explicit UISystem(Runtime& runtime);
    UISystem(const UISystem&) = delete;
    UISystem& operator=(const UISystem&) = delete;
    ~UISystem() override;

    EventSystem& eventSystem() { return *events_; }
    const EventSystem& eventSystem() const { return *events_; }
    Runtime& runtime() const { return runtime_; }

    /// The frame's input events through the event system, then the hotkeys, then the mouse wheel.
    void earlyUpdate() override;
    void collect(DrawList& out, int width, int height) override;

    /// A graphic as this frame lays it out.
    struct Element {
        Graphic* graphic;
        Rect screenRect;
        float pixelsPerUnit;
        bool clipped;
        Rect clip; // pixels, when clipped
    };
    /// Every active, enabled graphic of the active canvases in drawing order, bottom first: canvases by
    /// sorting order, then each tree depth first, parents before children, later siblings on top.
    std::vector<Element> elements() const;
    /// The active root canvases in drawing order.
    std::vector<Canvas*> canvases() const;

private:
    friend class Canvas;
    friend class ScrollRect;
    friend class ButtonHotkey;
    void addCanvas(Canvas& canvas);
    void removeCanvas(Canvas& canvas);
    void addScrollRect(ScrollRect& scrollRect);
    void removeScrollRect(ScrollRect& scrollRect);
    void addHotkey(ButtonHotkey& hotkey);

    struct Hotkey {
        Handle<ButtonHotkey> hotkey;
        int pointerId;
        bool held = false;
        bool stickHeld = false; // the left stick held this hotkey's D-pad direction last frame
        Vector2 position{};
    };

    void visit(GameObject& object, const UIFrame& frame, bool clipped, Rect clip,
               std::vector<Element>& out) const;
    bool isViewport(const GameObject& object) const;
    void processHotkeys(const InputSystem& input);

    Runtime& runtime_;
    std::unique_ptr<EventSystem> events_;
    std::vector<Handle<Canvas>> canvases_;
    std::vector<Handle<ScrollRect>> scrollRects_;
    std::vector<Hotkey> hotkeys_;
    std::uint64_t enableSequence_ = 0;
};

} // namespace engine
