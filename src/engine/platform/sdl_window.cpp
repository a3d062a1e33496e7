#include "engine/platform/sdl_window.h"

#include <algorithm>
#include <string_view>

namespace engine {

SDL_Rect letterbox(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    int w = width;
    int h = width * SdlWindow::AspectHeight / SdlWindow::AspectWidth;
    if (h > height) {
        h = height;
        w = height * SdlWindow::AspectWidth / SdlWindow::AspectHeight;
    }
    w = std::max(w, 1);
    h = std::max(h, 1);
    return SDL_Rect{(width - w) / 2, (height - h) / 2, w, h};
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
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  options.width, options.height, flags);
    if (!w->window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_SetWindowMinimumSize(w->window_, 320, 180);
    const Uint32 vsync = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    if (!software) w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_ACCELERATED | vsync);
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
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
}

void SdlWindow::updateViewport() {
    if (SDL_GetRendererOutputSize(renderer_, &outputW_, &outputH_) != 0)
        SDL_GetWindowSize(window_, &outputW_, &outputH_);
    viewport_ = letterbox(outputW_, outputH_);
}

Vector2 SdlWindow::windowToViewport(float x, float y) const {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    const float sx = static_cast<float>(outputW_) / std::max(ww, 1);
    const float sy = static_cast<float>(outputH_) / std::max(wh, 1);
    return {x * sx - static_cast<float>(viewport_.x), y * sy - static_cast<float>(viewport_.y)};
}

Vector2 SdlWindow::normalisedToViewport(float x, float y) const {
    // SDL's renderer has already made finger positions relative to its viewport of the moment (ours,
    // the letterboxed one, once a frame has been drawn; the whole output before that).
    SDL_Rect current{0, 0, 0, 0};
    SDL_RenderGetViewport(renderer_, &current);
    if (current.w <= 0 || current.h <= 0) current = SDL_Rect{0, 0, outputW_, outputH_};
    return {x * static_cast<float>(current.w) + static_cast<float>(current.x - viewport_.x),
            y * static_cast<float>(current.h) + static_cast<float>(current.y - viewport_.y)};
}

void SdlWindow::toggleFullscreen() {
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    updateViewport();
}

void SdlWindow::beginFrame() {
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderSetViewport(renderer_, &viewport_);
}

void SdlWindow::present() {
    SDL_RenderPresent(renderer_);
}

bool SdlWindow::readPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) const {
    width = outputW_;
    height = outputH_;
    rgba.assign(static_cast<std::size_t>(width) * height * 4, 0);
    SDL_RenderSetViewport(renderer_, nullptr);
    const int rc = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4);
    SDL_RenderSetViewport(renderer_, &viewport_);
    return rc == 0;
}

} // namespace engine
