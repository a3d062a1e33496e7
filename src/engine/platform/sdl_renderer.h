// The SDL2 drawing backend: draw lists as batched SDL_RenderGeometry triangles and SDL2_ttf text.
#pragma once

#include "engine/platform/sdl_render_bake_plan.h"
#include "engine/platform/sdl_render_pixel_format.h"
#include "engine/platform/sdl_render_runs.h"
#include "engine/render/mesh_cache.h"
#include "engine/render/renderer.h"
#include "engine/render/tessellate.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct SDL_Renderer;

namespace engine {

class SdlTextCache;
class SdlShapeCache;
class SdlRenderLayer;

struct SdlRendererOptions {
    std::string fontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::string boldFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    /// Fades shape edges over a pixel. Unset: on for accelerated renderers, off for SDL's software
    /// renderer, which blends each faded triangle through a scratch surface of its own (many times
    /// slower); there shapes drawn as images (below) have smooth edges anyway.
    std::optional<bool> antiAlias;
    /// On a software renderer, draws upright shapes (and circles) by copying a cached image of each: far
    /// faster than filling their triangles (the middle of an image copies without blending), and smooth,
    /// from the first frame on (see SdlShapeCache for shapes that keep changing). Unset: on for software
    /// renderers only.
    std::optional<bool> shapeImages;
    /// On a software renderer without anti-aliasing, fills the convex shapes of plain colour that are not
    /// drawn as images (flat ones, and outlined ones with an opaque rim and fill) row by row, as
    /// rectangles: SDL's software triangles cost about a nanosecond for every pixel of each triangle's
    /// bounding box plus half a microsecond each, its small rectangle fills a few nanoseconds. The edges
    /// are hard, as the triangles' are. Unset: on for software renderers.
    std::optional<bool> rowFills;
    /// The render target's pixel format (an SDL_PIXELFORMAT_*), which textures copy fastest in: SDL's
    /// software blitters are several times slower (over ten times with a texture-wide alpha) between
    /// formats that order their bytes differently. 0: the window's, or RGBA32 for a renderer without a
    /// window (as the engine's screenshots and benchmarks make them) — so give the surface's format to a
    /// software renderer made on a surface of another format.
    std::uint32_t pixelFormat = 0;
    /// Renders text lines once in white and colours them by the texture's modulation (see SdlTextCache).
    /// Unset: on for accelerated renderers.
    std::optional<bool> tintTextByTexture;
    /// Draws a text whose size keeps changing (a pop-in, a zoom) from lines made at nearby sizes, scaled,
    /// until it holds still (see SdlTextCache). Unset: on for accelerated renderers.
    std::optional<bool> scaleMovingText;
    /// Frames a text line's or a shape's texture survives without being drawn.
    int textKeepFrames = 120;
    /// Draws the commands that repeat the last frame's (and that nothing drawn before them this frame
    /// covers) once into a cached layer, and each frame copies that layer in place of the clear before
    /// drawing the rest, in order: the frame comes out as if every command were drawn. Unset: on for
    /// software renderers, where a backdrop and a UI that hold still are most of a frame's cost; off for
    /// accelerated ones, whose render targets the driver may lose (a layer they hold must then be
    /// dropped, see discardLayer). Never on where render targets are not supported.
    std::optional<bool> baking;
    /// Copies the triangles of shapes that repeat recent frames' (moved or not) from a cache rather than
    /// tessellating them again (see MeshCache): the UI and whatever only slides under the camera. Unset:
    /// on for accelerated renderers, where every shape is triangles; software renderers draw most shapes
    /// otherwise.
    std::optional<bool> meshCache;
};

/// Draws onto an SDL_Renderer it does not own, inside the viewport set on it (the window code's
/// letterbox). Consecutive shapes go out in one SDL_RenderGeometry call; a batch ends only at text, a
/// change of clip rectangle or, on a software renderer, of blending (opaque shapes are drawn unblended, which
/// software rendering does far faster), and at the end of the frame. Rows that the frame's first full-width
/// opaque boxes paint (a backdrop) are not cleared first. Buffers are kept from frame to frame. With baking,
/// what holds still comes from a cached layer (see SdlRendererOptions::baking and SdlBakePlanner).
class SdlRenderer : public Renderer {
public:
    struct FrameStats {
        int geometryCalls = 0; // batches handed to SDL_RenderGeometry
        int triangles = 0;
        int texts = 0;             // text commands drawn
        int shapeImages = 0;       // shapes drawn as a cached image
        int rectangles = 0;        // shapes drawn as a plain rectangle fill
        int rowFills = 0;          // shapes filled row by row
        int clearedRows = 0;       // rows cleared to the clear colour (the rest are painted by a backdrop)
        int baked = 0;             // commands in the cached layer copied this frame
        int live = 0;              // commands drawn this frame (all of them without a layer)
        int cachedMeshes = 0;      // shapes whose triangles came from the mesh cache
        bool layerRebuilt = false; // the layer was drawn anew this frame
    };

    explicit SdlRenderer(SDL_Renderer* renderer, SdlRendererOptions options = {});
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    int width() const override;
    int height() const override;
    void render(const DrawList& list) override;
    /// Draws `list`'s commands over what is there, in the viewport selected now, with no clear and no
    /// cached layer (the frame's stats count them as live).
    void drawOver(const DrawList& list);
    Vector2 measureText(std::string_view utf8, float fontSize) const override;
    Vector2 measureText(std::string_view utf8, float fontSize, bool bold) const;

    bool hasFont() const;
    const FrameStats& lastFrameStats() const { return stats_; }
    const SdlTextCache& textCache() const { return *text_; }
    /// Whether frames may come from a cached layer (see SdlRendererOptions::baking).
    bool baking() const { return planner_ != nullptr; }
    /// Forgets the cached layer, so the next frames draw everything until a new one is made; for when
    /// the driver has lost render targets (SDL_RENDER_TARGETS_RESET, SDL_RENDER_DEVICE_RESET).
    void discardLayer();

private:
    void beginFrame();
    void clear(const DrawList& list);
    void flush();
    /// Draws the batch's first `vertices` and `indices` (whole shapes) and keeps the rest as the batch.
    void flushBefore(std::size_t vertices, std::size_t indices);
    void submit(std::size_t vertices, std::size_t indices);
    void resetClip();
    void setClip(const DrawCommand& command);
    void setBlendMode(int mode);
    /// `stable`: the command is known to repeat from frame to frame (it is going into the layer).
    void drawCommand(const DrawCommand& command, const DrawList& list, bool stable = false);
    void drawShape(const DrawCommand& command, const DrawList& list, bool stable);
    /// Hashes and bounds this frame's commands and asks the planner what to do with them.
    SdlBakePlanner::Action planFrame(const DrawList& list);
    PixelRect boundsOf(const DrawCommand& command, const DrawList& list);
    /// Draws the commands the planner baked into the layer; false when the layer cannot be drawn.
    bool bakeLayer(const DrawList& list);
    /// Draws a wide, upright, opaque flat box as a rectangle fill; false when `command` is not one.
    bool fillRectangle(const DrawCommand& command);
    /// Fills a convex shape of plain colour row by row; false when `command` is not one.
    bool fillRows(const DrawCommand& command, const DrawList& list);
    void fillRuns(const std::vector<Vector2>& outline, Rgba8 color);

    SDL_Renderer* renderer_;
    std::optional<bool> antiAlias_;
    SdlPixelFormats formats_;
    Tessellator tessellator_;
    TriangleMesh batch_;
    bool batchBlended_ = false;
    int blendMode_ = -1; // the draw blend mode last set on the renderer
    bool clipped_ = false;
    int clip_[4] = {0, 0, 0, 0};
    bool software_ = false;
    bool rowFills_ = false;
    SolidShape solid_;
    ConvexRuns runs_;
    std::vector<PixelRun> runBuffer_;
    int viewportX_ = 0, viewportY_ = 0, viewportW_ = 0, viewportH_ = 0; // this frame's

    std::vector<std::pair<int, int>> backdrop_; // rows painted by the leading full-width boxes
    std::unique_ptr<SdlTextCache> text_;
    std::unique_ptr<SdlShapeCache> shapes_;   // null when shapes are never drawn as images
    std::unique_ptr<MeshCache> meshes_;       // null without the mesh cache
    std::unique_ptr<SdlBakePlanner> planner_; // null without baking
    std::unique_ptr<SdlRenderLayer> layer_;
    std::vector<SdlBakePlanner::Command> planned_;
    std::vector<Rgba8> rowColours_; // scratch of bakeLayer
    std::vector<char> rowPlain_;
    FrameStats stats_;
};

/// Rows [first, second) of a viewport `width` × `height` that the leading commands of `list` paint
/// whole with opaque flat upright boxes, merged and in order: the clear need not touch them.
void backdropRows(const DrawList& list, int width, int height, std::vector<std::pair<int, int>>& rows);

} // namespace engine
