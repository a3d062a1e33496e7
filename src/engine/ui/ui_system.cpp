/*
 * Keeps the lists of live canvases, graphics, scroll views and hotkeys, and turns them into a
 * flat, ordered list of placed graphics for drawing. The object trees are cached as nodes and
 * rebuilt only when treesChanged() sees a difference, while frames and clip rectangles are worked
 * out afresh on each elements() call, so plain movement needs no rebuild. Input runs separately in
 * earlyUpdate(): pointer events go to the event system first, then hotkeys, which act as extra
 * pointers pressing at their button's centre, then the wheel.
 */
#include "engine/ui/ui_system.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/input/input_system.h"
#include "engine/render/render_system.h"
#include "engine/ui/button_hotkey.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"

#include <algorithm>

namespace engine {

UISystem::UISystem(Runtime& runtime) : runtime_(runtime), events_(std::make_unique<EventSystem>(*this)) {
    // Made first, so that its earlyUpdate has opened the frame's input before this one reads it.
    runtime.system<InputSystem>();
    runtime.system<RenderSystem>().addLayer(this, DrawOrder);
}

// Systems go together with their runtime, in no set order: the render system may already be gone, so
// this one does not reach for it to remove its layer.
UISystem::~UISystem() = default;

void UISystem::addCanvas(Canvas& canvas) {
    // A canvas added again gets a new, higher number, so among equal sorting orders it moves to
    // the end.
    canvas.enableSequence_ = ++enableSequence_;
    canvases_.emplace_back(&canvas);
}

void UISystem::removeCanvas(Canvas& canvas) {
    // Handles whose canvas is already gone are swept out along the way.
    std::erase_if(canvases_, [&canvas](const Handle<Canvas>& c) { return !c || c.get() == &canvas; });
}

// visit() casts a component to Graphic on the strength of its address being in this set, so an
// entry has to be removed before its object goes away.
void UISystem::addGraphic(const Graphic& graphic) {
    graphics_.insert(&graphic);
}

void UISystem::removeGraphic(const Graphic& graphic) {
    graphics_.erase(&graphic);
}

void UISystem::addScrollRect(ScrollRect& scrollRect) {
    scrollRects_.emplace_back(&scrollRect);
}

void UISystem::removeScrollRect(ScrollRect& scrollRect) {
    std::erase_if(scrollRects_,
                  [&scrollRect](const Handle<ScrollRect>& s) { return !s || s.get() == &scrollRect; });
}

void UISystem::addHotkey(ButtonHotkey& hotkey) {
    // Adding a hotkey twice keeps its first entry, with its pointer id and held state.
    for (const Hotkey& h : hotkeys_)
        if (h.hotkey.get() == &hotkey) return;
    // The lowest id no other hotkey holds, so ids stay few and stable.
    int id = HotkeyPointerIdBase;
    // Ids count down from the base: with the base and base - 2 taken, a new hotkey gets base - 1.
    while (std::any_of(hotkeys_.begin(), hotkeys_.end(), [id](const Hotkey& h) { return h.pointerId == id; }))
        --id;
    hotkeys_.push_back(Hotkey{&hotkey, id});
}

// Live root canvases by ascending sortingOrder, ties by when they were enabled. Nested canvases
// are left out because visit() reaches their objects through the root's tree.
std::vector<Canvas*> UISystem::canvases() const {
    std::vector<Canvas*> out;
    for (const Handle<Canvas>& h : canvases_)
        if (Canvas* c = h.get(); c && c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder
                                                  : a->enableSequence() < b->enableSequence();
    });
    return out;
}

bool UISystem::isViewport(const GameObject& object) const {
    for (const Handle<ScrollRect>& h : scrollRects_)
        if (const ScrollRect* s = h.get(); s && s->isActiveAndEnabled() && s->viewportObject() == &object)
            return true;
    return false;
}

// Tells whether the cached nodes still match the scene. Sorting orders and viewports are compared
// by value besides the structure version, since both are fields that code can assign directly.
bool UISystem::treesChanged() const {
    if (!built_ || builtVersion_ != runtime_.structureVersion()) return true;
    const std::vector<Canvas*> now = canvases();
    if (now.size() != builtCanvases_.size()) return true;
    for (std::size_t i = 0; i < now.size(); ++i)
        if (now[i] != builtCanvases_[i].canvas || now[i]->sortingOrder != builtCanvases_[i].sortingOrder)
            return true;
    // Walks the active scroll views in step with the recorded viewports. A longer or differing
    // list is caught inside the loop, a shorter one by the final count: two recorded and one left
    // ends with v at 1, not 2.
    std::size_t v = 0;
    for (const Handle<ScrollRect>& h : scrollRects_)
        if (const ScrollRect* s = h.get(); s && s->isActiveAndEnabled())
            if (v >= builtViewports_.size() || builtViewports_[v++] != s->viewportObject()) return true;
    return v != builtViewports_.size();
}

// Appends the object before its children, so a parent's index is always lower than its child's;
// elements() depends on that. The index is passed down rather than a reference because the
// recursion grows nodes_. Only a root carries its canvas.
void UISystem::visit(const GameObject& object, int parent, const Canvas* canvas) const {
    const int index = static_cast<int>(nodes_.size());
    nodes_.push_back(
        Node{object.transform(), object.getComponent<RectTransform>(), canvas, parent, isViewport(object)});
    for (const auto& c : object.components())
        if (graphics_.count(c.get()))
            nodeGraphics_.push_back(NodeGraphic{static_cast<Graphic*>(c.get()), index});
    for (const Transform* child : object.transform()->children()) {
        const GameObject& go = *child->gameObject();
        // Inactive branches are not cached, so one that is switched on appears only after a
        // rebuild.
        if (!go.isDestroyed() && go.activeInHierarchy()) visit(go, index, nullptr);
    }
}

void UISystem::buildTrees() const {
    ++treeBuilds_;
    nodes_.clear();
    nodeGraphics_.clear();
    // These two lists must be filled with the same filters and order that treesChanged() uses, or
    // the trees would be rebuilt on every call.
    builtCanvases_.clear();
    builtViewports_.clear();
    for (Canvas* canvas : canvases()) {
        builtCanvases_.push_back(CanvasKey{canvas, canvas->sortingOrder});
        visit(*canvas->gameObject(), -1, canvas);
    }
    for (const Handle<ScrollRect>& h : scrollRects_)
        if (const ScrollRect* s = h.get(); s && s->isActiveAndEnabled())
            builtViewports_.push_back(s->viewportObject());
    builtVersion_ = runtime_.structureVersion();
    built_ = true;
}

// The returned list is a member that the next call overwrites, so callers must not keep references
// into it.
const std::vector<UISystem::Element>& UISystem::elements() const {
    if (treesChanged()) buildTrees();
    placed_.resize(nodes_.size());
    // One forward pass is enough, as each parent has been placed before its children.
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        const Node& n = nodes_[i];
        Placed& p = placed_[i];
        if (n.parent < 0) {
            p.frame = uiCanvasFrame(*n.canvas, n.rect);
            p.clipped = false;
            p.clip = {};
        } else {
            const Placed& up = placed_[static_cast<std::size_t>(n.parent)];
            p.frame = uiChildFrame(up.frame, *n.transform, n.rect);
            p.clipped = up.innerClipped;
            p.clip = up.innerClip;
        }
        // `clip` applies to the node's own graphics, `innerClip` to its children. A viewport
        // narrows only the latter, so its own background is still cut by outer viewports alone.
        p.innerClipped = p.clipped;
        p.innerClip = p.clip;
        if (n.viewport) {
            const Rect screen = p.frame.screenRect();
            // Nested viewports intersect: an outer one spanning x 0 to 100 and an inner one 50 to
            // 150 leave the children 50 to 100.
            p.innerClip = p.clipped ? p.clip.intersection(screen) : screen;
            p.innerClipped = true;
        }
    }
    elements_.clear();
    for (const NodeGraphic& ng : nodeGraphics_) {
        // Destroyed this frame: gone for everyone already, though its teardown comes at the frame's end.
        if (!ng.graphic->isActiveAndEnabled()) continue;
        const Placed& p = placed_[static_cast<std::size_t>(ng.node)];
        elements_.push_back(Element{ng.graphic, p.frame.screenRect(), p.frame.drawPixelsPerUnit(), p.clipped,
                                    p.clip, p.frame.beside});
    }
    return elements_;
}

void UISystem::collect(DrawList& out, int, int) {
    // Looked up without creating it. With no render system everything goes to `out` and graphics
    // get a null renderer, for which text measuring has an estimate.
    RenderSystem* render = runtime_.findSystem<RenderSystem>();
    const Renderer* renderer = render ? render->renderer() : nullptr;
    DrawList* beside = render ? &render->besideFrame() : &out;
    for (const Element& e : elements())
        e.graphic->collect(e.beside ? *beside : out,
                           UIDrawContext{e.screenRect, e.pixelsPerUnit, e.clipped, e.clip, renderer});
}

void UISystem::earlyUpdate() {
    const InputSystem& input = runtime_.system<InputSystem>();
    // A copy: handlers may report input (a scripted press) while the frame's events are walked.
    const std::vector<PointerEvent> events = input.pointerEvents();
    for (const PointerEvent& e : events)
        events_->process(e);
    processHotkeys(input);
    if (const Vector2 wheel = input.mouseScrollDelta(); wheel != Vector2{})
        events_->scroll(input.mousePosition(), wheel);
}

namespace {

/// The left stick pushed past halfway toward a D-pad button's direction, on `pad` or any pad.
bool stickPushed(const InputSystem& input, GamepadButton button, int pad) {
    // The comparison is strict, so a stick at exactly 0.5 does not count as pushed.
    constexpr float Halfway = 0.5f;
    int axis = 0;
    float sign = 1.0f;
    switch (button) {
    case GamepadButton::DpadLeft:
        sign = -1.0f;
        break;
    case GamepadButton::DpadRight:
        break;
    case GamepadButton::DpadUp:
        axis = 1;
        break;
    case GamepadButton::DpadDown:
        axis = 1;
        sign = -1.0f;
        break;
    default:
        return false;
    }
    // A negative `pad` scans from 0 to MaxGamepads - 1; pad 2 gives the range 2 to 2.
    const int first = pad < 0 ? 0 : pad, last = pad < 0 ? InputSystem::MaxGamepads - 1 : pad;
    for (int p = first; p <= last; ++p)
        if (sign * input.gamepadAxisValue(p, axis) > Halfway) return true;
    return false;
}

} // namespace

// Turns key, button and stick changes into Down, Up and Cancel events under each hotkey's own
// pointer id. Entries are reached by index throughout because a handler may add hotkeys and so
// reallocate the list.
void UISystem::processHotkeys(const InputSystem& input) {
    // Index loop: a press may enable more hotkeys, which are then handled from the next frame on.
    const std::size_t count = hotkeys_.size();
    for (std::size_t i = 0; i < count; ++i) {
        ButtonHotkey* key = hotkeys_[i].hotkey.get();
        if (!key || !key->isActiveAndEnabled()) {
            // A hotkey disabled or destroyed while held still owes its pointer an end; Cancel
            // gives it one at the stored position.
            if (hotkeys_[i].held) {
                hotkeys_[i].held = false;
                events_->process({PointerEvent::Type::Cancel, hotkeys_[i].pointerId, hotkeys_[i].position});
            }
            continue;
        }
        const std::optional<GamepadButton> pad = key->gamepadButton;
        // An index outside the valid range listens to any gamepad.
        const int padIndex = key->gamepad >= 0 && key->gamepad < InputSystem::MaxGamepads
                                 ? key->gamepad
                                 : InputSystem::AnyGamepad;
        const bool stick = pad && stickPushed(input, *pad, padIndex);
        // The stick has no press events of its own, so edges come from the last frame's state:
        // moving from 0.3 to 0.7 is one press, 0.7 to 0.8 nothing, and 0.8 to 0.4 a release.
        const bool stickDown = stick && !hotkeys_[i].stickHeld, stickUp = !stick && hotkeys_[i].stickHeld;
        hotkeys_[i].stickHeld = stick;
        const bool held = input.getKey(key->key) || (pad && input.getButton(*pad, padIndex)) || stick;
        const bool pressed =
            input.getKeyDown(key->key) || (pad && input.getButtonDown(*pad, padIndex)) || stickDown;
        const bool released =
            input.getKeyUp(key->key) || (pad && input.getButtonUp(*pad, padIndex)) || stickUp;
        // Read before the Down event goes out, since `key` may not survive it.
        const bool focusLost = input.getKeyUp(key->key) && input.keyReleaseCanceled(key->key);
        // The press may destroy the hotkey: nothing below reads it again.
        if (!hotkeys_[i].held && pressed) {
            hotkeys_[i].held = true;
            // Stored so that the later Up or Cancel lands where the press did, even if the button
            // has moved or gone.
            hotkeys_[i].position = uiFrame(*key->gameObject()).screenRect().center();
            events_->process({PointerEvent::Type::Down, hotkeys_[i].pointerId, hotkeys_[i].position});
        }
        // Letting go of one input while another still holds the hotkey does not release it. A tap
        // that starts and ends within one frame sends Down above and the release here.
        if (hotkeys_[i].held && released && !held) {
            hotkeys_[i].held = false;
            events_->process({focusLost ? PointerEvent::Type::Cancel : PointerEvent::Type::Up,
                              hotkeys_[i].pointerId, hotkeys_[i].position});
        }
    }
    // Erased only after the loop, so that indices stay valid. A hotkey disabled while held stays
    // until the next pass has sent its Cancel, which also keeps its pointer id from being reused
    // too early.
    std::erase_if(hotkeys_,
                  [](const Hotkey& h) { return !h.held && (!h.hotkey || !h.hotkey->isActiveAndEnabled()); });
}

} // namespace engine
