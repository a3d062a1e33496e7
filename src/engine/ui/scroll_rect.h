// A scroll view: drags move its content inside a clipping viewport, with inertia and elastic ends.
#pragma once

#include "engine/core/component.h"
#include "engine/core/component_registry.h"
#include "engine/core/object.h"
#include "engine/core/vector.h"
#include "engine/ui/event_handlers.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

namespace engine {

class GameObject;
class RectTransform;
struct UIFrame;

/// Positions and velocities are in the content's anchored units (canvas units when nothing between
/// the canvas and the content is scaled). Game classes may derive and override the drag handlers,
/// calling these to keep the scrolling.
class ScrollRect : public Component,
                   public InitializePotentialDragHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler,
                   public ScrollHandler {
public:
    enum class MovementType {
        Unrestricted, // the content moves freely
        Elastic,      // it may be pulled past the ends and springs back
        Clamped,      // it stops at the ends
    };

    static void describe(ComponentTypeBuilder<ScrollRect>& t);
    template <class T>
    static void describeCommon(ComponentTypeBuilder<T>& t) {
        t.field("content", &ScrollRect::content)
            .field("viewport", &ScrollRect::viewport)
            .field("horizontal", &ScrollRect::horizontal)
            .field("vertical", &ScrollRect::vertical)
            .field("movementType", &ScrollRect::movementType)
            .field("elasticity", &ScrollRect::elasticity)
            .field("inertia", &ScrollRect::inertia)
            .field("decelerationRate", &ScrollRect::decelerationRate)
            .field("scrollSensitivity", &ScrollRect::scrollSensitivity);
    }

    /// The strip that moves; a child of the viewport.
    Handle<RectTransform> content;
    /// The window the content shows through and is clipped to; empty means this object.
    Handle<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    /// Seconds the spring takes to bring the content back inside (elastic).
    float elasticity = 0.1f;
    /// Whether the content keeps moving after a drag ends.
    bool inertia = true;
    /// Fraction of the velocity left after one second of coasting.
    float decelerationRate = 0.135f;
    /// Units moved per mouse wheel notch.
    float scrollSensitivity = 1.0f;

    Vector2 velocity() const { return velocity_; }
    void setVelocity(Vector2 velocity) { velocity_ = velocity; }
    void stopMovement() { velocity_ = {}; }
    bool isDragging() const { return dragging_; }

    /// 0 shows the content's left (bottom) end, 1 its right (top) end.
    Vector2 normalizedPosition() const;
    void setNormalizedPosition(Vector2 position);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void setHorizontalNormalizedPosition(float value) { setNormalizedPosition(0, value); }
    void setVerticalNormalizedPosition(float value) { setNormalizedPosition(1, value); }

    /// The object the content is clipped to.
    GameObject* viewportObject() const;
    /// A resting view checks its bounds again only when its content or viewport rectangle, the
    /// screen or the scene's structure changed. Code that resizes something further up (a parent of
    /// the viewport) calls this so that the content springs back inside if it must.
    void markLayoutDirty() { settled_ = false; }

    void onInitializePotentialDrag(PointerEventData& eventData) override;
    void onBeginDrag(PointerEventData& eventData) override;
    void onDrag(PointerEventData& eventData) override;
    void onEndDrag(PointerEventData& eventData) override;
    void onScroll(PointerEventData& eventData) override;

protected:
    /// Coasting and the elastic return, on the frame's unscaled time.
    void lateUpdate() override;
    void onEnable() override;
    void onDisable() override;

private:
    struct Bounds {
        Vector2 min, max;
        Vector2 size() const { return max - min; }
    };
    /// The viewport and the content (grown to at least the viewport's size, about its pivot), in the
    /// space of the content's parent, where anchoredPosition moves the content one for one.
    struct Layout {
        Bounds view, content;
    };
    std::optional<Layout> layout() const;
    UIFrame parentFrame() const;
    /// How far the content, moved by `delta`, must move back to lie within the viewport.
    Vector2 calculateOffset(const Layout& layout, Vector2 delta) const;
    void setContentAnchoredPosition(Vector2 position);
    void setNormalizedPosition(int axis, float value);

    /// What the resting check depends on directly.
    /// What of one rectangle the layout depends on.
    struct RectKey {
        const RectTransform* rect = nullptr;
        Vector2 position, size, anchorMin, anchorMax, pivot;
        bool operator==(const RectKey&) const = default;
    };
    static RectKey rectKeyOf(const RectTransform* rect);
    struct LayoutKey {
        RectKey content, view;
        std::uint64_t structure = 0;
        int screenWidth = 0, screenHeight = 0;
        bool operator==(const LayoutKey&) const = default;
    };
    LayoutKey layoutKey();

    /// Where the content was at a time of the view's own clock, while a finger drags it.
    struct Sample {
        double time = 0.0;
        Vector2 position;
    };
    /// The content's mean velocity over the last FlickWindow seconds of the drag, from the samples:
    /// by time, so a flick coasts the same at any frame rate, and a finger that stopped flicks nothing.
    Vector2 dragVelocity() const;
    void addSample(Vector2 position);

    Vector2 velocity_{};
    double clock_ = 0.0; // seconds of unscaled time this view has seen
    std::array<Sample, 32> samples_{};
    std::size_t sampleCount_ = 0, sampleNext_ = 0;
    Vector2 pointerStartLocal_{};
    Vector2 contentStartPosition_{};
    bool dragging_ = false;
    bool scrolling_ = false;
    int dragPointer_ = 0;
    bool settled_ = false; // the last check found the content at rest inside its bounds
    LayoutKey settledKey_;
    // The viewport's RectTransform, found again when the structure changes.
    const RectTransform* viewRect_ = nullptr;
    std::uint64_t viewRectVersion_ = 0;
    bool viewRectFound_ = false;
};

template <>
struct EnumTable<ScrollRect::MovementType> {
    static constexpr std::array<std::pair<std::string_view, ScrollRect::MovementType>, 3> entries{{
        {"unrestricted", ScrollRect::MovementType::Unrestricted},
        {"elastic", ScrollRect::MovementType::Elastic},
        {"clamped", ScrollRect::MovementType::Clamped},
    }};
};

} // namespace engine
