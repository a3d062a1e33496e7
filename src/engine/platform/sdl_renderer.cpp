#include "engine/platform/sdl_renderer.h"

#include "engine/platform/sdl_render_command_hash.h"
#include "engine/platform/sdl_render_layer.h"
#include "engine/platform/sdl_render_shape_cache.h"
#include "engine/platform/sdl_text_cache.h"
#include "engine/render/shape_image.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine {

// SDL reads positions and colours straight out of the tessellator's vertices.
static_assert(sizeof(Rgba8) == sizeof(SDL_Color) && offsetof(Rgba8, r) == offsetof(SDL_Color, r) &&
              offsetof(Rgba8, g) == offsetof(SDL_Color, g) && offsetof(Rgba8, b) == offsetof(SDL_Color, b) &&
              offsetof(Rgba8, a) == offsetof(SDL_Color, a));
static_assert(offsetof(Vertex, y) == offsetof(Vertex, x) + sizeof(float));
static_assert(sizeof(PixelRun) == sizeof(SDL_Rect) && offsetof(PixelRun, x) == offsetof(SDL_Rect, x) &&
              offsetof(PixelRun, y) == offsetof(SDL_Rect, y) &&
              offsetof(PixelRun, w) == offsetof(SDL_Rect, w) &&
              offsetof(PixelRun, h) == offsetof(SDL_Rect, h));

namespace {

constexpr float AntiAliasWidth = 1.0f;
// Without the fringe, edges either snap to pixels or are smoothed by a multisampled GPU over a pixel
// anyway, so coarser curves look the same and cost fewer triangles.
constexpr float SmoothTolerance = 0.3f;
constexpr float SnappedTolerance = 0.5f;
// From this width a software rectangle fill beats two triangles even on its slowest rows (SDL's SSE fill
// takes about 0.4 µs on a row whose start and length miss its alignment; triangles cost ~2 ns a pixel).
constexpr float MinimumFillWidth = 256.0f;
// Widths of SDL software rectangle fills: under 16 pixels it fills with plain stores; rows up to
// SplitFillBelow are cheaper cut into such pieces than filled whole (see fillRuns).
constexpr int PlainFillPixels = 15;
constexpr int SplitFillBelow = 180;
// How far past its tessellated outline a shape drawn as an image may reach: the image's pixel of margin
// and the rounding of its position to whole pixels.
constexpr float ImageMargin = 2.0f;
// A shape's triangles are worth keeping for the next frames only: what repeats, repeats at once.
constexpr int MeshKeepFrames = 3;

/// The first pixel row (or column) whose centre lies at or past the edge `lo`: a shape from `lo` to `hi`
/// covers firstCovered(lo) up to, not including, firstCovered(hi).
int firstCovered(float lo) {
    return static_cast<int>(std::ceil(lo - 0.5f));
}

/// The box's rows when `command` is an opaque, flat, upright box reaching across the whole viewport.
std::optional<std::pair<int, int>> fullWidthRows(const DrawCommand& command, int width, int height) {
    if (command.kind != ShapeKind::Box || command.material != Material::Flat || command.clipped ||
        Rgba8::from(command.color).a != 255)
        return std::nullopt;
    const Affine2& m = command.transform;
    if (m.b != 0.0f || m.c != 0.0f) return std::nullopt;
    const float w = std::fabs(m.a * command.size.x), h = std::fabs(m.d * command.size.y);
    if (firstCovered(m.tx - w * 0.5f) > 0 || firstCovered(m.tx + w * 0.5f) < width) return std::nullopt;
    const int top = std::max(firstCovered(m.ty - h * 0.5f), 0);
    const int bottom = std::min(firstCovered(m.ty + h * 0.5f), height);
    if (top >= bottom) return std::nullopt;
    return std::pair{top, bottom};
}

SdlPixelFormats formatsFor(SDL_Renderer* renderer, const SdlRendererOptions& options) {
    if (options.pixelFormat != 0) return SdlPixelFormats::matching(options.pixelFormat);
    SDL_Window* window = SDL_RenderGetWindow(renderer);
    // Without a window the renderer draws onto a surface of the caller's; the engine's own (screenshots,
    // benchmarks) are RGBA32, the byte order PNG files take.
    return SdlPixelFormats::matching(window ? SDL_GetWindowPixelFormat(window)
                                            : static_cast<std::uint32_t>(SDL_PIXELFORMAT_RGBA32));
}

} // namespace

void backdropRows(const DrawList& list, int width, int height, std::vector<std::pair<int, int>>& rows) {
    rows.clear();
    for (const DrawCommand& command : list.commands) {
        const auto box = fullWidthRows(command, width, height);
        if (!box) break;
        rows.push_back(*box);
    }
    std::sort(rows.begin(), rows.end());
    std::size_t kept = 0;
    for (const auto& r : rows) {
        if (kept > 0 && r.first <= rows[kept - 1].second)
            rows[kept - 1].second = std::max(rows[kept - 1].second, r.second);
        else
            rows[kept++] = r;
    }
    rows.resize(kept);
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SdlRendererOptions options)
    : renderer_(renderer), antiAlias_(options.antiAlias), formats_(formatsFor(renderer, options)),
      text_(std::make_unique<SdlTextCache>(renderer, formats_, std::move(options.fontPath),
                                           std::move(options.boldFontPath), options.textKeepFrames,
                                           options.tintTextByTexture, options.scaleMovingText)) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) == 0) software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    rowFills_ = software_ && options.rowFills.value_or(true);
    if (options.shapeImages.value_or(software_))
        shapes_ = std::make_unique<SdlShapeCache>(renderer_, formats_, options.textKeepFrames);
    if (options.meshCache.value_or(!software_)) meshes_ = std::make_unique<MeshCache>(MeshKeepFrames);
    if (options.baking.value_or(software_) && SDL_RenderTargetSupported(renderer_)) {
        planner_ = std::make_unique<SdlBakePlanner>();
        // An accelerated renderer draws into textures of its own preferred formats.
        const std::uint32_t target =
            software_ || info.num_texture_formats == 0 ? formats_.target : info.texture_formats[0];
        layer_ = std::make_unique<SdlRenderLayer>(renderer_, target, formats_.withAlpha);
    }
}

SdlRenderer::~SdlRenderer() = default;

bool SdlRenderer::hasFont() const {
    return text_->hasFont();
}

int SdlRenderer::width() const {
    SDL_Rect viewport{0, 0, 0, 0};
    SDL_RenderGetViewport(renderer_, &viewport);
    return viewport.w;
}

int SdlRenderer::height() const {
    SDL_Rect viewport{0, 0, 0, 0};
    SDL_RenderGetViewport(renderer_, &viewport);
    return viewport.h;
}

Vector2 SdlRenderer::measureText(std::string_view utf8, float fontSize) const {
    return text_->measure(utf8, fontSize, false);
}

Vector2 SdlRenderer::measureText(std::string_view utf8, float fontSize, bool bold) const {
    return text_->measure(utf8, fontSize, bold);
}

void SdlRenderer::setBlendMode(int mode) {
    if (mode == blendMode_) return;
    SDL_SetRenderDrawBlendMode(renderer_, static_cast<SDL_BlendMode>(mode));
    blendMode_ = mode;
}

void SdlRenderer::submit(std::size_t vertices, std::size_t indices) {
    stats_.triangles += static_cast<int>(indices / 3);
    setBlendMode(batchBlended_ ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    const Vertex* v = batch_.vertices.data();
    SDL_RenderGeometryRaw(renderer_, nullptr, &v->x, sizeof(Vertex),
                          reinterpret_cast<const SDL_Color*>(&v->color), sizeof(Vertex), nullptr, 0,
                          static_cast<int>(vertices), batch_.indices.data(), static_cast<int>(indices),
                          sizeof(std::uint32_t));
    ++stats_.geometryCalls;
}

void SdlRenderer::flush() {
    if (!batch_.indices.empty()) submit(batch_.vertices.size(), batch_.indices.size());
    batch_.clear();
}

bool SdlRenderer::fillRectangle(const DrawCommand& command) {
    if (command.kind != ShapeKind::Box || command.material != Material::Flat ||
        Rgba8::from(command.color).a != 255)
        return false;
    const Affine2& m = command.transform;
    if (m.b != 0.0f || m.c != 0.0f) return false;
    const float w = std::fabs(m.a * command.size.x), h = std::fabs(m.d * command.size.y);
    if (w < MinimumFillWidth || !(h > 0.0f)) return false;
    // The pixels whose centres lie inside, as the triangles of the same box would cover.
    const int left = firstCovered(m.tx - w * 0.5f), top = firstCovered(m.ty - h * 0.5f);
    const SDL_Rect rect{left, top, firstCovered(m.tx + w * 0.5f) - left, firstCovered(m.ty + h * 0.5f) - top};
    if (rect.w <= 0 || rect.h <= 0) return true;
    flush();
    const Rgba8 c = Rgba8::from(command.color);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
    setBlendMode(SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(renderer_, &rect);
    ++stats_.rectangles;
    return true;
}

void SdlRenderer::fillRuns(const std::vector<Vector2>& outline, Rgba8 color) {
    runBuffer_.clear();
    runs_.append(outline, viewportW_, viewportH_, runBuffer_);
    if (runBuffer_.empty()) return;
    // SDL's fill writes rows of 16 pixels or more with non-temporal stores, which cost ~0.35 µs a row
    // however short; pieces under that take its plain loop, ~25 ns each. Rows too wide for that to pay
    // stay whole.
    const std::size_t whole = runBuffer_.size();
    for (std::size_t i = 0; i < whole; ++i) {
        PixelRun& run = runBuffer_[i];
        if (run.w <= PlainFillPixels || run.w > SplitFillBelow) continue;
        const PixelRun row = run;
        run.w = PlainFillPixels;
        for (int x = row.x + PlainFillPixels; x < row.x + row.w; x += PlainFillPixels)
            runBuffer_.push_back({x, row.y, std::min(PlainFillPixels, row.x + row.w - x), row.h});
    }
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    setBlendMode(color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderFillRects(renderer_, reinterpret_cast<const SDL_Rect*>(runBuffer_.data()),
                        static_cast<int>(runBuffer_.size()));
}

bool SdlRenderer::fillRows(const DrawCommand& command, const DrawList& list) {
    if (!tessellator_.solidShape(command, list, solid_)) return false;
    flush();
    if (solid_.outer.empty()) return true;
    fillRuns(solid_.outer, solid_.outerColor);
    if (!solid_.inner.empty()) fillRuns(solid_.inner, solid_.innerColor);
    ++stats_.rowFills;
    return true;
}

void SdlRenderer::discardLayer() {
    if (planner_) planner_->dropLayer();
}

void SdlRenderer::resetClip() {
    clipped_ = false;
    std::fill(clip_, clip_ + 4, 0);
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlRenderer::setClip(const DrawCommand& command) {
    int wanted[4] = {0, 0, 0, 0};
    if (command.clipped) {
        const int x0 = static_cast<int>(std::floor(command.clipX)),
                  y0 = static_cast<int>(std::floor(command.clipY));
        const int x1 = static_cast<int>(std::ceil(command.clipX + command.clipW));
        const int y1 = static_cast<int>(std::ceil(command.clipY + command.clipH));
        wanted[0] = x0;
        wanted[1] = y0;
        wanted[2] = std::max(x1 - x0, 0);
        wanted[3] = std::max(y1 - y0, 0);
    }
    if (command.clipped == clipped_ && std::equal(wanted, wanted + 4, clip_)) return;
    flush();
    clipped_ = command.clipped;
    std::copy(wanted, wanted + 4, clip_);
    if (clipped_) {
        const SDL_Rect rect{clip_[0], clip_[1], clip_[2], clip_[3]};
        SDL_RenderSetClipRect(renderer_, &rect);
    } else {
        SDL_RenderSetClipRect(renderer_, nullptr);
    }
}

void SdlRenderer::drawShape(const DrawCommand& command, const DrawList& list, bool stable) {
    if (software_ && fillRectangle(command)) return;
    if (shapes_) {
        if (const std::optional<ShapeImageParams> params = shapeImageParams(command)) {
            if (const SdlShapeCache::Image* image = shapes_->find(*params, command.source, stable)) {
                flush();
                shapes_->copy(*image, params->centre);
                ++stats_.shapeImages;
                return;
            }
        }
    }
    if (rowFills_ && fillRows(command, list)) return;
    // Straight into the batch: a shape's triangles are copied no more.
    const std::size_t vertices = batch_.vertices.size(), indices = batch_.indices.size();
    bool blended = false;
    if (meshes_) {
        const long hits = meshes_->stats().hits;
        blended = meshes_->append(tessellator_, command, list, batch_);
        stats_.cachedMeshes += static_cast<int>(meshes_->stats().hits - hits);
    } else {
        blended = tessellator_.append(command, list, batch_);
    }
    if (batch_.indices.size() == indices) {
        batch_.vertices.resize(vertices);
        return;
    }
    // A GPU blends an opaque shape for nothing (and to the same pixels), so there every batch is
    // blended and runs on across opaque and translucent shapes; software renderers fill opaque ones
    // far faster unblended.
    if (!software_) blended = true;
    // A batch is blended or not as a whole: the shapes before this one go out on their own.
    if (blended != batchBlended_) {
        if (indices > 0) flushBefore(vertices, indices);
        batchBlended_ = blended;
    }
}

void SdlRenderer::flushBefore(std::size_t vertices, std::size_t indices) {
    submit(vertices, indices);
    batch_.vertices.erase(batch_.vertices.begin(),
                          batch_.vertices.begin() + static_cast<std::ptrdiff_t>(vertices));
    batch_.indices.erase(batch_.indices.begin(),
                         batch_.indices.begin() + static_cast<std::ptrdiff_t>(indices));
    const auto shift = static_cast<std::uint32_t>(vertices);
    for (std::uint32_t& i : batch_.indices)
        i -= shift;
}

void SdlRenderer::clear(const DrawList& list) {
    const Rgba8 color = Rgba8::from(list.clearColor);
    backdropRows(list, viewportW_, viewportH_, backdrop_);
    // The rows between the backdrop's boxes (all of them when there is none).
    int from = 0;
    const auto clearRows = [&](int y0, int y1) {
        if (y0 >= y1) return;
        stats_.clearedRows += y1 - y0;
        SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, 255);
        int outputW = 0, outputH = 0;
        SDL_GetRendererOutputSize(renderer_, &outputW, &outputH);
        if (y0 == 0 && y1 == viewportH_ && viewportX_ == 0 && viewportY_ == 0 && viewportW_ == outputW &&
            viewportH_ == outputH) {
            SDL_RenderClear(renderer_);
        } else {
            // Only the game's part of the window: the letterbox bars belong to the window code.
            setBlendMode(SDL_BLENDMODE_NONE);
            const SDL_Rect rect{0, y0, viewportW_, y1 - y0};
            SDL_RenderFillRect(renderer_, &rect);
        }
    };
    for (const auto& [top, bottom] : backdrop_) {
        clearRows(from, top);
        from = bottom;
    }
    clearRows(from, viewportH_);
}

void SdlRenderer::drawCommand(const DrawCommand& command, const DrawList& list, bool stable) {
    setClip(command);
    if (command.kind == ShapeKind::Text) {
        flush();
        if (command.textIndex < list.texts.size()) {
            text_->draw(command, list.texts[command.textIndex]);
            ++stats_.texts;
        }
        return;
    }
    drawShape(command, list, stable);
}

PixelRect SdlRenderer::boundsOf(const DrawCommand& command, const DrawList& list) {
    const PixelRect viewport{0, 0, viewportW_, viewportH_};
    PixelRect box;
    if (command.kind == ShapeKind::Text) {
        if (command.textIndex < list.texts.size())
            box = text_->bounds(command, list.texts[command.textIndex]);
    } else {
        const Bounds b = tessellator_.screenBounds(command, list);
        if (!(b.min.x <= b.max.x) || !(b.min.y <= b.max.y)) return {};
        // Clamped to the viewport while still floats, so that far-off shapes convert safely.
        const auto clamp = [](float v, int hi) {
            return std::clamp(v, -1.0f, static_cast<float>(hi) + 1.0f);
        };
        box = {static_cast<int>(std::floor(clamp(b.min.x - ImageMargin, viewportW_))),
               static_cast<int>(std::floor(clamp(b.min.y - ImageMargin, viewportH_))),
               static_cast<int>(std::ceil(clamp(b.max.x + ImageMargin, viewportW_))),
               static_cast<int>(std::ceil(clamp(b.max.y + ImageMargin, viewportH_)))};
    }
    box = box.intersected(viewport);
    if (command.clipped) {
        // As setClip cuts it.
        const auto clamp = [](float v) { return std::clamp(v, -1e8f, 1e8f); };
        const PixelRect clip{static_cast<int>(std::floor(clamp(command.clipX))),
                             static_cast<int>(std::floor(clamp(command.clipY))),
                             static_cast<int>(std::ceil(clamp(command.clipX + command.clipW))),
                             static_cast<int>(std::ceil(clamp(command.clipY + command.clipH)))};
        box = box.intersected(clip);
    }
    return box.empty() ? PixelRect{} : box;
}

SdlBakePlanner::Action SdlRenderer::planFrame(const DrawList& list) {
    planned_.resize(list.commands.size());
    for (std::size_t i = 0; i < list.commands.size(); ++i) {
        const DrawCommand& command = list.commands[i];
        planned_[i] = {drawCommandHash(command, list), boundsOf(command, list)};
    }
    const Rgba8 clear = Rgba8::from(list.clearColor);
    const SdlBakePlanner::Backdrop backdrop{static_cast<std::uint32_t>(clear.r) << 24 |
                                                static_cast<std::uint32_t>(clear.g) << 16 |
                                                static_cast<std::uint32_t>(clear.b) << 8 | 0xFFu,
                                            viewportW_, viewportH_, list.width, list.height};
    return planner_->plan(planned_, backdrop);
}

bool SdlRenderer::bakeLayer(const DrawList& list) {
    flush();
    // The layer starts without a clip, as the frame does.
    if (!layer_->begin(viewportW_, viewportH_, Rgba8::from(list.clearColor))) return false;
    const std::vector<char>& baked = planner_->baked();
    for (std::size_t i = 0; i < list.commands.size(); ++i)
        if (baked[i]) drawCommand(list.commands[i], list, true);
    flush();
    layer_->end();
    // SDL gives the target back its own viewport and clip, which render() left without a clip.
    clipped_ = false;
    std::fill(clip_, clip_ + 4, 0);

    // Rows that only the clear and full-width opaque boxes paint (drawn as rectangle fills) hold one
    // colour, and can be filled rather than copied.
    const Rgba8 clear = Rgba8::from(list.clearColor);
    rowColours_.assign(static_cast<std::size_t>(viewportH_), Rgba8{clear.r, clear.g, clear.b, 255});
    rowPlain_.assign(static_cast<std::size_t>(viewportH_), 1);
    const bool boxesAreFills = software_ && static_cast<float>(viewportW_) >= MinimumFillWidth;
    for (std::size_t i = 0; i < list.commands.size(); ++i) {
        if (!baked[i]) continue;
        const DrawCommand& command = list.commands[i];
        if (const auto rows = boxesAreFills ? fullWidthRows(command, viewportW_, viewportH_) : std::nullopt) {
            const Rgba8 c = Rgba8::from(command.color);
            for (int y = rows->first; y < rows->second; ++y) {
                rowColours_[static_cast<std::size_t>(y)] = c;
                rowPlain_[static_cast<std::size_t>(y)] = 1;
            }
            continue;
        }
        const PixelRect& box = planned_[i].bounds;
        for (int y = std::max(box.top, 0); y < std::min(box.bottom, viewportH_); ++y)
            rowPlain_[static_cast<std::size_t>(y)] = 0;
    }
    for (int y = 0; y < viewportH_;) {
        const auto at = static_cast<std::size_t>(y);
        int end = y + 1;
        while (end < viewportH_ && rowPlain_[static_cast<std::size_t>(end)] == rowPlain_[at] &&
               rowColours_[static_cast<std::size_t>(end)] == rowColours_[at])
            ++end;
        if (rowPlain_[at]) layer_->setPlainRows(y, end, rowColours_[at]);
        y = end;
    }
    return true;
}

void SdlRenderer::beginFrame() {
    stats_ = {};
    batch_.clear();
    blendMode_ = -1;
    resetClip();
    SDL_Rect viewport{0, 0, 0, 0};
    SDL_RenderGetViewport(renderer_, &viewport);
    viewportX_ = viewport.x;
    viewportY_ = viewport.y;
    viewportW_ = viewport.w;
    viewportH_ = viewport.h;
    // Soft edges cost little on a GPU but a great deal through SDL's software triangles.
    TessellationOptions o = tessellator_.options();
    const bool smooth = antiAlias_.value_or(!software_);
    o.antiAliasWidth = smooth ? AntiAliasWidth : 0.0f;
    o.curveTolerance = smooth ? SmoothTolerance : SnappedTolerance;
    tessellator_.setOptions(o);
}

void SdlRenderer::drawOver(const DrawList& list) {
    const FrameStats frame = stats_;
    beginFrame();
    stats_ = frame;
    for (const DrawCommand& command : list.commands)
        drawCommand(command, list);
    stats_.live += static_cast<int>(list.commands.size());
    flush();
    if (clipped_) SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlRenderer::render(const DrawList& list) {
    beginFrame();
    auto action = SdlBakePlanner::Action::DrawLive;
    if (planner_) action = planFrame(list);
    if (action == SdlBakePlanner::Action::RebuildLayer) {
        if (bakeLayer(list)) {
            stats_.layerRebuilt = true;
        } else {
            planner_->dropLayer();
            action = SdlBakePlanner::Action::DrawLive;
        }
    }
    if (action == SdlBakePlanner::Action::DrawLive) {
        clear(list);
        for (const DrawCommand& command : list.commands)
            drawCommand(command, list);
        stats_.live = static_cast<int>(list.commands.size());
    } else {
        layer_->copy();
        blendMode_ = -1; // the copy may have set its own
        const std::vector<char>& baked = planner_->baked();
        for (std::size_t i = 0; i < list.commands.size(); ++i)
            if (!baked[i]) drawCommand(list.commands[i], list);
        stats_.baked = static_cast<int>(planner_->bakedCount());
        stats_.live = static_cast<int>(list.commands.size()) - stats_.baked;
    }
    flush();
    if (clipped_) SDL_RenderSetClipRect(renderer_, nullptr);
    text_->endFrame();
    if (shapes_) shapes_->endFrame();
    if (meshes_) meshes_->endFrame();
}

} // namespace engine
