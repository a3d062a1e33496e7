/*
 * Turns anchors, pivots, sizes and scales into frames in canvas space, and those into viewport
 * pixels. uiFrame climbs to the root canvas, or to the topmost object when there is none, and lays
 * each level out inside its parent's frame on the way back. RectTransform::frame reaches the same
 * result from a cached chain of ancestors. The chain is found again when the runtime's structure
 * version changes, and the frame is worked out again when an input of some level differs from the
 * remembered one.
 */
#include "engine/ui/rect_transform.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/render/render_system.h"
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr Vector2 times(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}

// Falls back to the default height so frames can be worked out without a render system.
float viewportHeightOf(const GameObject& object) {
    const RenderSystem* render = object.runtime().findSystem<RenderSystem>();
    return static_cast<float>(render ? render->height() : RenderSystem::DefaultHeight);
}

} // namespace

Vector2 UIFrame::toLocal(Vector2 p) const {
    // A zero scale collapses the object; its points all sit at the origin.
    return {scale.x != 0.0f ? (p.x - origin.x) / scale.x : 0.0f,
            scale.y != 0.0f ? (p.y - origin.y) / scale.y : 0.0f};
}

Rect UIFrame::canvasRect() const {
    const Rect local = localRect();
    const Vector2 a = toCanvas(local.min()), b = toCanvas(local.max());
    // A negative scale mirrors the rectangle; keep min below max.
    return Rect::minMax({std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)});
}

// Screen y points down, so the top edge in canvas space gives the pixel y. With 2 pixels per unit
// and a viewport 1000 high, a rectangle at y 100 and 50 high has its top at 1000 - 150 * 2 = 700
// and is 100 pixels high.
Rect UIFrame::screenRect() const {
    const Rect c = canvasRect();
    return {c.x * pixelsPerUnit, viewportHeight - c.yMax() * pixelsPerUnit, c.width * pixelsPerUnit,
            c.height * pixelsPerUnit};
}

Vector2 UIFrame::screenToCanvas(Vector2 screen) const {
    const float ppu = pixelsPerUnit > 0.0f ? pixelsPerUnit : 1.0f;
    return {screen.x / ppu, (viewportHeight - screen.y) / ppu};
}

std::optional<float> dockedCentreX(DockSide side, float canvasWidth, float room, float width, float minRoom) {
    // Written as a negated comparison so that a NaN room is refused too.
    if (side == DockSide::None || !(room > 0.0f) || room < minRoom) return std::nullopt;
    // Past the middle of the room, the object's outer edge would leave the room.
    const float inward = std::max(room * 0.5f, width * 0.5f);
    // On a canvas 400 wide with 100 units of room, an object 60 wide is centred at -50 on the left
    // or 450 on the right. One 140 wide gets inward 70, so on the left its centre is -30 and it
    // spans -100 to 40.
    return side == DockSide::Left ? inward - room : canvasWidth + room - inward;
}

namespace {

/// `frame` (of an object placed by `rt` in `parent`) moved into the room beside the viewport when the
/// object docks there and the window has room enough.
void dock(UIFrame& frame, const UIFrame& parent, const RectTransform& rt) {
    if (rt.dock == DockSide::None || !parent.canvas) return;
    const ViewportRoom room = parent.canvas->roomBeside();
    const float width = frame.size.x * std::fabs(frame.scale.x);
    const std::optional<float> centre =
        dockedCentreX(rt.dock, parent.canvas->size().x, rt.dock == DockSide::Left ? room.left : room.right,
                      width, rt.dockMinRoom);
    if (!centre) return;
    // The origin already includes anchoredPosition.y, so only the difference to dockedY is added,
    // in the parent's scale: from 10 to 30 under a scale of 2 moves it up 40 canvas units.
    frame.origin.y += parent.scale.y * (rt.dockedY - rt.anchoredPosition.y);
    // The pivot sits this far from the rectangle's centre across.
    frame.origin.x = *centre - frame.scale.x * (0.5f - frame.pivot.x) * frame.size.x;
    frame.beside = true;
}

} // namespace

UIFrame uiChildFrame(const UIFrame& parent, const Transform& child, const RectTransform* rt) {
    // Starting from a copy hands the canvas, pixelsPerUnit, viewportHeight and the beside flag
    // down to the child.
    UIFrame frame = parent;
    const Vector2 localScale = child.localScale().xy();
    frame.scale = times(parent.scale, localScale);
    if (!rt) return frame;
    // The parent's lower-left corner in its local space, whose origin is its pivot.
    const Vector2 parentMin = -times(parent.pivot, parent.size);
    const Vector2 anchorLow = parentMin + times(parent.size, rt->anchorMin);
    const Vector2 anchorSpan = times(parent.size, rt->anchorMax - rt->anchorMin);
    // Across, in a parent 200 wide with pivot 0.5, anchors 0.25 and 0.75 start at -50 and span
    // 100. A child pivot of 0.5 and an anchoredPosition of 10 put the pivot at -50 + 50 + 10 = 10,
    // and a sizeDelta of 20 makes the child 120 wide.
    const Vector2 pivotAt = anchorLow + times(anchorSpan, rt->pivot) + rt->anchoredPosition;
    // Mapped with the parent's scale, not the child's, so the child's own scale grows it about its
    // pivot without moving that pivot.
    frame.origin = parent.toCanvas(pivotAt);
    frame.size = anchorSpan + rt->sizeDelta;
    frame.pivot = rt->pivot;
    // Docking comes last because it needs the finished size, scale and origin.
    if (rt->dock != DockSide::None) dock(frame, parent, *rt);
    return frame;
}

UIFrame uiChildFrame(const UIFrame& parent, const GameObject& child) {
    return uiChildFrame(parent, *child.transform(), child.getComponent<RectTransform>());
}

// The canvas covers the whole viewport, so only the pivot of its RectTransform counts. A 1920 by
// 1080 viewport at 2 pixels per unit gives a size of 960 by 540, and a centred pivot puts the
// origin at (480, 270), which leaves the lower-left corner at zero.
UIFrame uiCanvasFrame(const Canvas& canvas, const RectTransform* rt) {
    const Vector2 pivot = rt ? rt->pivot : Vector2{0.5f, 0.5f};
    const Vector2 viewport = canvas.viewportSize();
    const float ppu = canvas.scaleFactorFor(viewport.x, viewport.y);
    const Vector2 size = viewport / ppu;
    return {times(size, pivot), {1.0f, 1.0f}, size, pivot, &canvas, ppu, viewport.y};
}

UIFrame uiFrame(const GameObject& object) {
    const auto* rt = object.getComponent<RectTransform>();
    const Vector2 pivot = rt ? rt->pivot : Vector2{0.5f, 0.5f};

    // A canvas that is not a root canvas is laid out like any other child.
    if (const auto* canvas = object.getComponent<Canvas>(); canvas && canvas->isRootCanvas())
        return uiCanvasFrame(*canvas, rt);
    if (const Transform* parent = object.transform()->parent())
        return uiChildFrame(uiFrame(*parent->gameObject()), *object.transform(), rt);
    // Outside any canvas: laid out as if in a canvas of one pixel per unit at the viewport's corner.
    const Vector2 size = rt ? rt->sizeDelta : Vector2{};
    // With no parent to measure against, sizeDelta is the size itself, and neither the anchors nor
    // the object's own scale are applied.
    return {rt ? rt->anchoredPosition : Vector2{},
            {1.0f, 1.0f},
            size,
            pivot,
            nullptr,
            1.0f,
            viewportHeightOf(object)};
}

void RectTransform::describe(ComponentTypeBuilder<RectTransform>& t) {
    t.field("anchorMin", &RectTransform::anchorMin)
        .field("anchorMax", &RectTransform::anchorMax)
        .field("pivot", &RectTransform::pivot)
        .field("sizeDelta", &RectTransform::sizeDelta)
        .field("anchoredPosition", &RectTransform::anchoredPosition)
        .field("dock", &RectTransform::dock)
        .field("dockMinRoom", &RectTransform::dockMinRoom)
        .field("dockedY", &RectTransform::dockedY);
}

// Compares what uiChildFrame reads from this level. A placement field missing here or in remember
// would leave frame returning an outdated result after that field changes.
bool RectTransform::Level::unchanged() const {
    if (transform->localScale().xy() != scale) return false;
    if (!rect) return true;
    return rect->anchorMin == anchorMin && rect->anchorMax == anchorMax && rect->pivot == pivot &&
           rect->sizeDelta == sizeDelta && rect->anchoredPosition == anchoredPosition && rect->dock == dock &&
           rect->dockMinRoom == dockMinRoom && rect->dockedY == dockedY;
}

void RectTransform::Level::remember() {
    scale = transform->localScale().xy();
    if (!rect) return;
    anchorMin = rect->anchorMin;
    anchorMax = rect->anchorMax;
    pivot = rect->pivot;
    sizeDelta = rect->sizeDelta;
    anchoredPosition = rect->anchoredPosition;
    dock = rect->dock;
    dockMinRoom = rect->dockMinRoom;
    dockedY = rect->dockedY;
}

void RectTransform::findChain() const {
    // The objects uiFrame walks, found once for each state of the hierarchy.
    chain_.clear();
    rootCanvas_ = nullptr;
    for (const GameObject* at = gameObject(); at;) {
        Level level;
        level.transform = at->transform();
        // A null rect is kept for ancestors without a RectTransform; only their scale is then
        // compared.
        level.rect = at == gameObject() ? this : at->getComponent<RectTransform>();
        chain_.push_back(level);
        // Nothing above the root canvas affects the frame, so the climb ends here.
        if (const auto* canvas = at->getComponent<Canvas>(); canvas && canvas->isRootCanvas()) {
            rootCanvas_ = canvas;
            break;
        }
        const Transform* parent = at->transform()->parent();
        at = parent ? parent->gameObject() : nullptr;
    }
    // The levels hold raw pointers, so frame uses them only while the structure version is still
    // this one.
    chainVersion_ = runtime().structureVersion();
    chainFound_ = true;
}

// Needs a chain that findChain has filled, which holds at least this object. Under a canvas the
// top's anchoredPosition and sizeDelta stay zero, because the canvas frame ignores them and a
// change to them should not force new work.
RectTransform::TopInputs RectTransform::topInputs() const {
    const RectTransform* rt = chain_.back().rect;
    TopInputs in;
    in.pivot = rt ? rt->pivot : Vector2{0.5f, 0.5f};
    if (rootCanvas_) {
        in.viewport = rootCanvas_->viewportSize();
        in.reference = rootCanvas_->referenceResolution;
        in.match = rootCanvas_->matchWidthOrHeight;
        in.room = rootCanvas_->viewportRoom();
        return in;
    }
    if (rt) {
        in.anchoredPosition = rt->anchoredPosition;
        in.sizeDelta = rt->sizeDelta;
    }
    // Only the height matters outside a canvas, so the width stays zero.
    in.viewport = {0.0f, viewportHeightOf(*chain_.back().transform->gameObject())};
    return in;
}

UIFrame RectTransform::topFrame() const {
    const Level& top = chain_.back();
    if (rootCanvas_) return uiCanvasFrame(*rootCanvas_, top.rect);
    // Outside any canvas, as uiFrame lays it out.
    const RectTransform* rt = top.rect;
    return {rt ? rt->anchoredPosition : Vector2{},         {1.0f, 1.0f}, rt ? rt->sizeDelta : Vector2{},
            rt ? rt->pivot : Vector2{0.5f, 0.5f},          nullptr,      1.0f,
            viewportHeightOf(*top.transform->gameObject())};
}

UIFrame RectTransform::frame() const {
    bool changed = !chainFound_ || chainVersion_ != runtime().structureVersion();
    if (changed) findChain();
    const TopInputs top = topInputs();
    changed = changed || !(top == top_);
    // The last level is left out because its inputs are the ones compared in top_.
    for (std::size_t i = 0; !changed && i + 1 < chain_.size(); ++i)
        changed = !chain_[i].unchanged();
    if (!changed) return cached_;
    top_ = top;
    UIFrame f = topFrame();
    chain_.back().remember();
    // Runs from the level below the top down to this object: with three levels, i takes the values
    // 1 and 0.
    for (std::size_t i = chain_.size() - 1; i-- > 0;) {
        f = uiChildFrame(f, *chain_[i].transform, chain_[i].rect);
        chain_[i].remember();
    }
    cached_ = f;
    return f;
}

Rect RectTransform::rect() const {
    return frame().localRect();
}

Rect RectTransform::screenRect() const {
    return frame().screenRect();
}

const Canvas* RectTransform::canvas() const {
    return frame().canvas;
}

// The reverse of uiChildFrame's size sum. In a parent 400 wide with anchors 0.25 and 0.75 the
// anchors span 200, so a width of 150 needs a sizeDelta.x of -50. Without a parent the span counts
// as zero.
void RectTransform::setSizeWithCurrentAnchors(Axis axis, float size) {
    const Transform* parent = transform()->parent();
    const Vector2 parentSize = parent ? uiFrame(*parent->gameObject()).size : Vector2{};
    if (axis == Axis::Horizontal)
        sizeDelta.x = size - parentSize.x * (anchorMax.x - anchorMin.x);
    else
        sizeDelta.y = size - parentSize.y * (anchorMax.y - anchorMin.y);
}

} // namespace engine
