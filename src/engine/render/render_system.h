// Builds each frame's draw list (camera background, world drawables by sorting order, then overlay
// layers such as the UI) and hands it to the renderer backend; headless, no list is built unless
// someone asks for one (buildFrame).
#pragma once

#include "engine/core/engine_system.h"
#include "engine/render/draw_list.h"
#include "engine/render/renderer.h"

#include <cstdint>
#include <vector>

namespace engine {

class Runtime;
class Camera;
class Drawable2D;

/// Something drawn above the world in screen space (the UI canvas, ad overlays).
class DrawLayer {
public:
    virtual ~DrawLayer() = default;
    virtual void collect(DrawList& out, int width, int height) = 0;
};

class RenderSystem : public EngineSystem {
public:
    static constexpr int DefaultWidth = 1280;
    static constexpr int DefaultHeight = 720;

    explicit RenderSystem(Runtime& runtime) : runtime_(runtime) {}

    /// The backend that draws each frame; null (the default) keeps the list only.
    void setRenderer(Renderer* renderer) { renderer_ = renderer; }
    Renderer* renderer() const { return renderer_; }
    /// The viewport used when there is no renderer (headless runs and tests).
    void setViewportSize(int width, int height);
    int width() const;
    int height() const;
    /// The room beside the viewport where UI may dock: the renderer's, or without one what
    /// setRoomBeside gave (none by default).
    ViewportRoom roomBeside() const;
    void setRoomBeside(const ViewportRoom& room) { room_ = room; }

    /// Layers draw after the world, by ascending order; equal orders in the order they were added.
    void addLayer(DrawLayer* layer, int order);
    void removeLayer(DrawLayer* layer);

    /// The camera that draws the world: see Camera::main.
    Camera* mainCamera() const;

    /// The list last built: by the last frame drawn through a renderer, or the last buildFrame().
    const DrawList& lastFrame() const { return list_; }
    /// What the last frame drew beside the viewport (the UI docked in the room beside it), over the
    /// rest; layers add to it while they collect.
    const DrawList& lastBesideFrame() const { return beside_; }
    DrawList& besideFrame() { return beside_; }
    /// Builds the list now. draw() does this every frame when there is a renderer; headless frames
    /// build none, so a test or a screenshot calls this for the frame it looks at.
    const DrawList& buildFrame();
    void draw() override;

private:
    friend class Drawable2D;
    friend class Camera;
    void enable(Drawable2D& drawable);
    void disable(Drawable2D& drawable);
    void enable(Camera& camera);
    void disable(Camera& camera);

    struct Layer {
        DrawLayer* layer;
        int order;
    };

    Runtime& runtime_;
    Renderer* renderer_ = nullptr;
    int width_ = DefaultWidth;
    int height_ = DefaultHeight;
    std::vector<Drawable2D*> drawables_;
    std::vector<Camera*> cameras_; // by enabling order
    std::vector<Layer> layers_;
    std::uint64_t enableSequence_ = 0;
    bool sortDirty_ = false;
    DrawList list_;
    DrawList beside_;
    ViewportRoom room_{};
};

} // namespace engine
