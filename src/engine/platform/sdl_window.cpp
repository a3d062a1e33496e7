#include "engine/platform/sdl_window.h"

#include <algorithm>
#include <string_view>

namespace engine {

// Tries the full width first and falls back to the full height if that is too tall: 1000 × 1000
// gives 1000 × 562 at y 219, and 2000 × 900 gives 1600 × 900 at x 200.
SDL_Rect letterbox(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    int w = width;
    int h = width * SdlWindow::AspectHeight / SdlWindow::AspectWidth;
    if (h > height) {
        h = height;
        w = height * SdlWindow::AspectWidth / SdlWindow::AspectHeight;
    }
    // Integer division can reach 0: a width of 1 gives a height of 0.
    w = std::max(w, 1);
    h = std::max(h, 1);
    return SDL_Rect{(width - w) / 2, (height - h) / 2, w, h};
}

SDL_Rect letterbox(int width, int height, const SafeInsets& safe) {
    // Insets that leave nothing (or are negative) are not believed: the picture never vanishes.
    const int left = std::clamp(safe.left, 0, std::max(width - 1, 0));
    const int top = std::clamp(safe.top, 0, std::max(height - 1, 0));
    const int right = std::clamp(safe.right, 0, std::max(width - 1 - left, 0));
    const int bottom = std::clamp(safe.bottom, 0, std::max(height - 1 - top, 0));
    SDL_Rect r = letterbox(width - left - right, height - top - bottom);
    r.x += left;
    r.y += top;
    return r;
}

ViewportRoom roomBeside(const SDL_Rect& picture, int width, int height, const SafeInsets& safe) {
    const auto room = [](int v) { return static_cast<float>(std::max(v, 0)); };
    return {room(picture.x - std::max(safe.left, 0)),
            room(width - std::max(safe.right, 0) - (picture.x + picture.w)),
            room(picture.y - std::max(safe.top, 0)),
            room(height - std::max(safe.bottom, 0) - (picture.y + picture.h))};
}

std::unique_ptr<SdlWindow> SdlWindow::open(const Options& options, std::string& error) {
    // Each input reaches the game once: no mouse events made from touches and no touches from the mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
        // Game controllers are optional; video is not.
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            error = std::string("cannot start SDL video: ") + SDL_GetError();
            return nullptr;
        }
    }
    // Without a display (SDL's offscreen or dummy video driver) nobody sees the frames, and OpenGL there is
    // a software rasteriser that compiles its shaders at the first frame and holds hundreds of megabytes:
    // SDL's own software renderer draws the same pictures at a fraction of both. A renderer asked for
    // by name (SDL_RENDER_DRIVER) is still honoured.
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool noDisplay =
        driver && (std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy");
    const bool software = noDisplay && !SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    std::unique_ptr<SdlWindow> w(new SdlWindow());
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    const Uint32 vsync = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    // An OpenGL renderer's context takes the window's pixel format: multisampling is asked for before
    // either is made, and without it when no renderer can have it.
    const bool multisample = !software && options.multisamples > 1;
    const int attempts = multisample ? 2 : 1;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        const bool samples = multisample && attempt == 0;
        if (multisample) {
            SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples ? 1 : 0);
            SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples ? options.multisamples : 0);
        }
        w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      options.width, options.height, flags);
        if (!w->window_) break;
        if (!software) w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_ACCELERATED | vsync);
        if (w->renderer_ || !samples) break;
        SDL_DestroyWindow(w->window_);
        w->window_ = nullptr;
    }
    if (multisample) {
        // What the context was given, which may be fewer samples than asked (or none).
        int granted = 0;
        if (w->renderer_ && SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &granted) == 0)
            w->multisampled_ = granted > 1;
        SDL_GL_ResetAttributes();
    }
    if (!w->window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_SetWindowMinimumSize(w->window_, 320, 180);
    if (!w->renderer_) w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!w->renderer_) {
        error = std::string("cannot create a renderer: ") + SDL_GetError();
        return nullptr;
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(w->renderer_, &info) == 0)
        w->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    SDL_SetRenderDrawBlendMode(w->renderer_, SDL_BLENDMODE_BLEND);
    w->updateViewport();
    return w;
}

SdlWindow::~SdlWindow() {
    // The renderer belongs to the window, so it goes first.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
}

void SdlWindow::updateViewport() {
    if (SDL_GetRendererOutputSize(renderer_, &outputW_, &outputH_) != 0)
        SDL_GetWindowSize(window_, &outputW_, &outputH_);
    viewport_ = letterbox(outputW_, outputH_, safe_);
}

ViewportRoom SdlWindow::roomBeside() const {
    return engine::roomBeside(viewport_, outputW_, outputH_, safe_);
}

void SdlWindow::setSafeArea(const SafeInsets& insets) {
    if (insets == safe_) return;
    safe_ = insets;
    updateViewport();
}

// Output pixels can outnumber window units on high-DPI displays: with a 1280-wide window and a
// 2560-wide output, x 100 becomes 200, less the viewport's left edge. Points over the bars fall
// outside the viewport's range and are not clamped.
Vector2 SdlWindow::windowToViewport(float x, float y) const {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    const float sx = static_cast<float>(outputW_) / std::max(ww, 1);
    const float sy = static_cast<float>(outputH_) / std::max(wh, 1);
    return {x * sx - static_cast<float>(viewport_.x), y * sy - static_cast<float>(viewport_.y)};
}

Vector2 SdlWindow::normalisedToViewport(float x, float y) const {
    // SDL's renderer has already made finger positions relative to its viewport of the moment: the
    // whole output between frames, whatever was selected when the event was made otherwise.
    SDL_Rect current{0, 0, 0, 0};
    SDL_RenderGetViewport(renderer_, &current);
    if (current.w <= 0 || current.h <= 0) current = SDL_Rect{0, 0, outputW_, outputH_};
    // With the whole 1000 × 1000 output current and our viewport at y 219, a y of 0.5 gives 500 -
    // 219 = 281. When the current viewport is ours, the offset is 0.
    return {x * static_cast<float>(current.w) + static_cast<float>(current.x - viewport_.x),
            y * static_cast<float>(current.h) + static_cast<float>(current.y - viewport_.y)};
}

void SdlWindow::toggleFullscreen() {
    // The desktop flag contains the plain fullscreen bit, so either kind of fullscreen counts as
    // on.
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    updateViewport();
}

void SdlWindow::beginFrame() {
    // A switch to or from full screen lands some frames after the call, not always with a size event:
    // the letterbox follows the output as it is now, or the picture is drawn at the old scale.
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) == 0 && (w != outputW_ || h != outputH_))
        updateViewport();
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
}

void SdlWindow::present() {
    SDL_RenderPresent(renderer_);
}

bool SdlWindow::readPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) const {
    width = outputW_;
    height = outputH_;
    rgba.assign(static_cast<std::size_t>(width) * height * 4, 0);
    SDL_Rect selected{0, 0, 0, 0};
    SDL_RenderGetViewport(renderer_, &selected);
    SDL_RenderSetViewport(renderer_, nullptr);
    const int rc = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4);
    if (selected.w > 0 && selected.h > 0 &&
        (selected.x != 0 || selected.y != 0 || selected.w != outputW_ || selected.h != outputH_))
        SDL_RenderSetViewport(renderer_, &selected);
    return rc == 0;
}

} // namespace engine
