// The root of a UI tree: a screen-space overlay scaled from a reference resolution to the viewport.
#pragma once

#include "engine/core/component.h"
#include "engine/core/component_registry.h"
#include "engine/core/vector.h"
#include "engine/render/renderer.h"

#include <cstdint>

namespace engine {

class RenderSystem;

class Canvas : public Component {
public:
    static void describe(ComponentTypeBuilder<Canvas>& t);

    /// The viewport size the layout is designed for, in canvas units.
    Vector2 referenceResolution{1280.0f, 720.0f};
    /// Canvases draw and take pointers by ascending order; equal orders by when they were enabled.
    int sortingOrder = 0;
    /// 0 scales with the viewport's width, 1 with its height, between blends them (geometrically).
    float matchWidthOrHeight = 0.0f;

    /// Pixels per canvas unit for a viewport of the given size.
    float scaleFactorFor(float viewportWidth, float viewportHeight) const;
    /// Pixels per canvas unit on the runtime's current viewport.
    float scaleFactor() const;
    /// The canvas's extent in canvas units: the viewport divided by the scale factor.
    Vector2 size() const;
    /// The current viewport in pixels.
    Vector2 viewportSize() const;
    /// The room the window has beside the viewport (see RenderSystem::roomBeside), in pixels.
    ViewportRoom viewportRoom() const;
    /// The same in canvas units.
    ViewportRoom roomBeside() const;
    /// True unless another canvas lies above it; a nested canvas is laid out and drawn as part of
    /// its root's tree.
    bool isRootCanvas() const;

    std::uint64_t enableSequence() const { return enableSequence_; }

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend class UISystem;
    std::uint64_t enableSequence_ = 0;
    // Layout asks for the viewport many times a frame; systems outlive objects, so once found the
    // render system is kept.
    mutable const RenderSystem* render_ = nullptr;
};

} // namespace engine
