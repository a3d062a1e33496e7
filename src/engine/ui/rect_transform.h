// Placement of a UI object inside its parent's rectangle: anchors, pivot, size and position.
#pragma once

#include "engine/core/component.h"
#include "engine/core/component_registry.h"
#include "engine/core/vector.h"
#include "engine/render/renderer.h"
#include "engine/ui/rect.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

/// The side of the viewport a UI object docks on when the window has room beside it (RectTransform::dock).
enum class DockSide : std::uint8_t { None, Left, Right };

template <>
struct EnumTable<DockSide> {
    static constexpr std::array<std::pair<std::string_view, DockSide>, 3> entries{{
        {"none", DockSide::None},
        {"left", DockSide::Left},
        {"right", DockSide::Right},
    }};
};

/// Where an object `width` wide docked on `side` is centred across a canvas `canvasWidth` wide, in
/// canvas units from the viewport's left edge, with `room` units beside the viewport on that side:
/// across the middle of the room, or with its outer edge at the room's when the room is narrower than
/// the object (it covers the viewport no more than it must). None when the object does not dock:
/// no side, or a room of nothing or under `minRoom`.
std::optional<float> dockedCentreX(DockSide side, float canvasWidth, float room, float width, float minRoom);

class Canvas;
class GameObject;
class RectTransform;
class Transform;

/// How one UI object lies in canvas space (canvas units, origin at the canvas's lower-left corner, y
/// up): local points, measured from the object's pivot, map to `origin + scale * local`.
struct UIFrame {
    Vector2 origin{};
    Vector2 scale{1.0f, 1.0f};
    Vector2 size{};
    Vector2 pivot{0.5f, 0.5f};
    const Canvas* canvas = nullptr; // the root canvas above, null outside any canvas
    float pixelsPerUnit = 1.0f;
    float viewportHeight = 0.0f;
    bool beside = false; // docked in the room beside the viewport, or inside an object that is

    Rect localRect() const { return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y}; }
    Vector2 toCanvas(Vector2 local) const {
        return {origin.x + scale.x * local.x, origin.y + scale.y * local.y};
    }
    Vector2 toLocal(Vector2 canvasPoint) const;
    Rect canvasRect() const;
    /// Pixels of the viewport, origin top-left, y down.
    Rect screenRect() const;
    Vector2 screenToCanvas(Vector2 screen) const;
    Vector2 screenToLocal(Vector2 screen) const { return toLocal(screenToCanvas(screen)); }
    /// Viewport pixels per unit of the object's own lengths (font sizes, corner radii): the canvas's
    /// scale factor times the object's vertical scale, so text grows with a scaled parent.
    float drawPixelsPerUnit() const { return pixelsPerUnit * (scale.y < 0.0f ? -scale.y : scale.y); }
    bool operator==(const UIFrame&) const = default;
};

/// The frame of any object: a root canvas covers the viewport, a RectTransform is placed in its
/// parent's rectangle, and an object without one shares its parent's rectangle. The Transform's local
/// scale is honoured (about the pivot); its position and rotation are not used by the UI.
UIFrame uiFrame(const GameObject& object);
/// The frame of `child` given its parent's, for walks down a tree that lay out each level once.
UIFrame uiChildFrame(const UIFrame& parent, const GameObject& child);
/// The same with the child's RectTransform (null for none) already found, for callers that keep it.
UIFrame uiChildFrame(const UIFrame& parent, const Transform& child, const RectTransform* rect);
/// The frame of a root canvas's object whose RectTransform (null for none) is `rect`.
UIFrame uiCanvasFrame(const Canvas& canvas, const RectTransform* rect);

class RectTransform : public Component {
public:
    enum class Axis { Horizontal, Vertical };

    static void describe(ComponentTypeBuilder<RectTransform>& t);

    /// Corners of the anchor rectangle as fractions of the parent's rectangle; equal anchors pin a
    /// point, different ones stretch with the parent.
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    /// The point of this rectangle (fractions of its size) that anchoredPosition places.
    Vector2 pivot{0.5f, 0.5f};
    /// Size minus the anchor rectangle's size: the size itself when both anchors are equal.
    Vector2 sizeDelta{100.0f, 100.0f};
    /// From the anchor reference point (the anchor rectangle at the pivot's fractions) to the pivot, in
    /// the parent's units, y up.
    Vector2 anchoredPosition{};
    /// Docks the object on this side of the canvas's viewport, in the room the window has there (the
    /// letterbox bar of a window wider than the game's picture), when that room is at least
    /// `dockMinRoom` canvas units: it is then centred across the room (dockedCentreX) and placed
    /// vertically at `dockedY` from its anchors, as anchoredPosition.y would; it and its children are
    /// drawn there, beside the viewport. Otherwise it lies where its other fields put it.
    DockSide dock = DockSide::None;
    float dockMinRoom = 0.0f;
    float dockedY = 0.0f;

    /// Local rectangle, relative to the pivot, in canvas units.
    Rect rect() const;
    /// The rectangle in viewport pixels: x, y of the top-left corner, width, height.
    Rect screenRect() const;
    bool contains(Vector2 screenPoint) const { return screenRect().contains(screenPoint); }
    /// Sets the size along `axis` while the anchors stay as they are (adjusts sizeDelta).
    void setSizeWithCurrentAnchors(Axis axis, float size);
    /// The root canvas this object lies in, if any.
    const Canvas* canvas() const;
    /// uiFrame of this object. Kept between calls: a frame whose inputs (this object's and its
    /// ancestors' placement and scale, the canvas's size) did not change is not worked out again.
    UIFrame frame() const;

private:
    /// One object from this one up to the root canvas (or the top), with the inputs it had when the
    /// frame was last worked out.
    struct Level {
        const Transform* transform = nullptr;
        const RectTransform* rect = nullptr;
        Vector2 scale{}, anchorMin{}, anchorMax{}, pivot{}, sizeDelta{}, anchoredPosition{};
        DockSide dock = DockSide::None;
        float dockMinRoom = 0.0f, dockedY = 0.0f;
        bool unchanged() const;
        void remember();
    };
    /// What the top level's frame is made of: the canvas's viewport and scaling with the top's pivot,
    /// or outside a canvas the top's own placement and the viewport's height.
    struct TopInputs {
        Vector2 viewport{}, reference{}, pivot{}, anchoredPosition{}, sizeDelta{};
        ViewportRoom room{};
        float match = 0.0f;
        bool operator==(const TopInputs&) const = default;
    };
    void findChain() const;
    TopInputs topInputs() const;
    UIFrame topFrame() const;

    mutable std::vector<Level> chain_; // this object first
    mutable const Canvas* rootCanvas_ = nullptr;
    mutable TopInputs top_{};  // the top level's inputs when the frame was last worked out
    mutable UIFrame cached_{}; // this object's
    mutable std::uint64_t chainVersion_ = 0;
    mutable bool chainFound_ = false;
};

} // namespace engine
