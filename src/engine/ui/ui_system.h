// The runtime's UI: the canvases, their pointer events each frame and their drawing above the world.
#pragma once

#include "engine/core/engine_system.h"
#include "engine/core/object.h"
#include "engine/core/vector.h"
#include "engine/render/render_system.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect.h"
#include "engine/ui/rect_transform.h"

#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

namespace engine {

class Runtime;
class Canvas;
class Graphic;
class GameObject;
class Component;
class Transform;
class RectTransform;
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
    /// Draws into `out`, and what is docked beside the viewport into the render system's besideFrame.
    void collect(DrawList& out, int width, int height) override;

    /// A graphic as this frame lays it out.
    struct Element {
        Graphic* graphic;
        Rect screenRect;
        float pixelsPerUnit;
        bool clipped;
        Rect clip;   // pixels, when clipped
        bool beside; // docked beside the viewport (UIFrame::beside): drawn in the render system's
                     // beside frame
    };
    /// Every active, enabled graphic of the active canvases in drawing order, bottom first: canvases by
    /// sorting order, then each tree depth first, parents before children, later siblings on top.
    /// The trees are walked again only when the scene's structure, a canvas's order or a scroll
    /// view's viewport changed; the rectangles are laid out anew on every call. The reference is
    /// valid until the next call.
    const std::vector<Element>& elements() const;
    /// The active root canvases in drawing order.
    std::vector<Canvas*> canvases() const;
    /// How many times the element trees were walked (for tests of the cache).
    std::uint64_t treeBuilds() const { return treeBuilds_; }

private:
    friend class Canvas;
    friend class Graphic;
    friend class ScrollRect;
    friend class ButtonHotkey;
    void addGraphic(const Graphic& graphic);
    void removeGraphic(const Graphic& graphic);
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

    /// One object of a canvas tree as last walked, parents before children.
    struct Node {
        const Transform* transform;
        const RectTransform* rect; // null: shares its parent's rectangle
        const Canvas* canvas;      // the root canvas, for roots
        int parent;                // index in nodes_, -1 for a root
        bool viewport;             // clips what lies below it
    };
    struct NodeGraphic {
        Graphic* graphic;
        int node;
    };
    struct CanvasKey {
        const Canvas* canvas;
        int sortingOrder;
    };
    bool treesChanged() const;
    void buildTrees() const;
    void visit(const GameObject& object, int parent, const Canvas* canvas) const;
    bool isViewport(const GameObject& object) const;
    void processHotkeys(const InputSystem& input);

    Runtime& runtime_;
    std::unique_ptr<EventSystem> events_;
    std::vector<Handle<Canvas>> canvases_;
    std::vector<Handle<ScrollRect>> scrollRects_;
    std::vector<Hotkey> hotkeys_;
    std::uint64_t enableSequence_ = 0;
    std::unordered_set<const Component*> graphics_; // enabled graphics, filled by their onEnable

    // The trees as last walked, and what they were walked for.
    mutable std::vector<Node> nodes_;
    mutable std::vector<NodeGraphic> nodeGraphics_;
    mutable std::vector<CanvasKey> builtCanvases_;
    mutable std::vector<const GameObject*> builtViewports_;
    mutable std::uint64_t builtVersion_ = 0;
    mutable bool built_ = false;
    mutable std::uint64_t treeBuilds_ = 0;
    // Per-call scratch of elements(): each node's frame and the clip its graphics draw in.
    struct Placed {
        UIFrame frame;
        bool clipped;
        Rect clip; // for the node's own graphics
        bool innerClipped;
        Rect innerClip; // for its children
    };
    mutable std::vector<Placed> placed_;
    mutable std::vector<Element> elements_;
};

} // namespace engine
