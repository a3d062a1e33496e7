#include "engine/platform/sdl_renderer.h"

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

namespace {

constexpr float AntiAliasWidth = 1.0f;
// Without anti-aliasing edges snap to pixels anyway, so coarser curves look the same and cost fewer
// triangles.
constexpr float SmoothTolerance = 0.3f;
constexpr float SnappedTolerance = 0.5f;
// From this width a software rectangle fill beats two triangles even on its slowest rows (SDL's SSE fill
// takes about 0.4 µs on a row whose start and length miss its alignment; triangles cost ~2 ns a pixel).
constexpr float MinimumFillWidth = 256.0f;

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
                                           std::move(options.boldFontPath), options.textKeepFrames)) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0) software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    if (options.shapeImages.value_or(software_))
        shapes_ = std::make_unique<SdlShapeCache>(renderer_, formats_, options.textKeepFrames);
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

void SdlRenderer::flush() {
    if (batch_.indices.empty()) {
        batch_.clear();
        return;
    }
    stats_.triangles += static_cast<int>(batch_.triangleCount());
    setBlendMode(batchBlended_ ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    const Vertex* v = batch_.vertices.data();
    SDL_RenderGeometryRaw(renderer_, nullptr, &v->x, sizeof(Vertex),
                          reinterpret_cast<const SDL_Color*>(&v->color), sizeof(Vertex), nullptr, 0,
                          static_cast<int>(batch_.vertices.size()), batch_.indices.data(),
                          static_cast<int>(batch_.indices.size()), sizeof(std::uint32_t));
    ++stats_.geometryCalls;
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

void SdlRenderer::drawShape(const DrawCommand& command, const DrawList& list) {
    if (software_ && fillRectangle(command)) return;
    if (shapes_) {
        if (const std::optional<ShapeImageSpec> spec = shapeImageSpec(command)) {
            if (const SdlShapeCache::Image* image = shapes_->find(*spec)) {
                flush();
                shapes_->copy(*image, spec->centre);
                ++stats_.shapeImages;
                return;
            }
        }
    }
    shape_.clear();
    const bool blended = tessellator_.append(command, list, shape_);
    if (shape_.indices.empty()) return;
    // A batch is blended or not as a whole.
    if (blended != batchBlended_) {
        flush();
        batchBlended_ = blended;
    }
    const auto base = static_cast<std::uint32_t>(batch_.vertices.size());
    batch_.vertices.insert(batch_.vertices.end(), shape_.vertices.begin(), shape_.vertices.end());
    for (std::uint32_t i : shape_.indices)
        batch_.indices.push_back(base + i);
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

void SdlRenderer::render(const DrawList& list) {
    stats_ = {};
    batch_.clear();
    blendMode_ = -1;
    clipped_ = false;
    std::fill(clip_, clip_ + 4, 0);
    SDL_RenderSetClipRect(renderer_, nullptr);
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

    clear(list);
    for (const DrawCommand& command : list.commands) {
        setClip(command);
        if (command.kind == ShapeKind::Text) {
            flush();
            if (command.textIndex < list.texts.size()) {
                text_->draw(command, list.texts[command.textIndex]);
                ++stats_.texts;
            }
            continue;
        }
        drawShape(command, list);
    }
    flush();
    if (clipped_) SDL_RenderSetClipRect(renderer_, nullptr);
    text_->endFrame();
    if (shapes_) shapes_->endFrame();
}

} // namespace engine
