// The SDL2 drawing backend: draw lists as batched SDL_RenderGeometry triangles and SDL2_ttf text.
#pragma once

#include "engine/render/renderer.h"
#include "engine/render/tessellate.h"

#include <memory>
#include <optional>
#include <string>

struct SDL_Renderer;

namespace engine {

class SdlTextCache;
class SdlShapeCache;

struct SdlRendererOptions {
    std::string fontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::string boldFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    /// Fades shape edges over a pixel. Unset: on for accelerated renderers, off for SDL's software
    /// renderer, which blends triangles one at a time through a scratch surface (many times slower).
    std::optional<bool> antiAlias;
    /// Draws shapes that repeat from frame to frame (upright ones, and circles) by copying a cached image
    /// of each. Unset: on for SDL's software renderer only, where that is several times faster than
    /// triangles and gives smooth edges; elsewhere triangles are cheap.
    std::optional<bool> shapeImages;
    /// Frames a text line's or a shape's texture survives without being drawn.
    int textKeepFrames = 120;
};

/// Draws onto an SDL_Renderer it does not own, inside the viewport set on it (the window code's
/// letterbox). Consecutive shapes go out in one SDL_RenderGeometry call; a batch ends only at text, a
/// change of clip rectangle or of blending (opaque shapes are drawn unblended, which software rendering
/// does far faster), and at the end of the frame. Buffers are kept from frame to frame.
class SdlRenderer : public Renderer {
public:
    struct FrameStats {
        int geometryCalls = 0;
        int triangles = 0;
        int texts = 0;       // text commands drawn
        int shapeImages = 0; // shapes drawn as a cached image
        int rectangles = 0;  // shapes drawn as a plain rectangle fill
    };

    explicit SdlRenderer(SDL_Renderer* renderer, SdlRendererOptions options = {});
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    int width() const override;
    int height() const override;
    void render(const DrawList& list) override;
    Vector2 measureText(std::string_view utf8, float fontSize) const override;
    Vector2 measureText(std::string_view utf8, float fontSize, bool bold) const;

    bool antiAliasing() const { return tessellator_.options().antiAliasWidth > 0.0f; }
    void setAntiAliasing(bool on);
    bool hasFont() const;
    const FrameStats& lastFrameStats() const { return stats_; }
    const SdlTextCache& textCache() const { return *text_; }

private:
    void flush();
    void setClip(const DrawCommand& command);
    void setBlendMode(int mode);
    void drawShape(const DrawCommand& command, const DrawList& list);
    /// Draws a wide, upright, opaque flat box as a rectangle fill; false when `command` is not one.
    bool fillRectangle(const DrawCommand& command);

    SDL_Renderer* renderer_;
    Tessellator tessellator_;
    TriangleMesh batch_;
    TriangleMesh shape_;
    bool batchBlended_ = false;
    int blendMode_ = -1; // the draw blend mode last set on the renderer
    bool clipped_ = false;
    int clip_[4] = {0, 0, 0, 0};
    bool software_ = false;
    std::unique_ptr<SdlTextCache> text_;
    std::unique_ptr<SdlShapeCache> shapes_; // null when shapes are never drawn as images
    FrameStats stats_;
};

} // namespace engine
