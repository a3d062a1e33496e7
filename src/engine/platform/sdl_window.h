// The game's window and its SDL renderer, with the 16:9 game viewport letterboxed into any size.
#pragma once

#include "engine/core/vector.h"
#include "engine/render/renderer.h"

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// Edges of a window the game must keep clear of (a notch, rounded corners), in output pixels.
struct SafeInsets {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const SafeInsets&) const = default;
};

class SdlWindow {
public:
    static constexpr int AspectWidth = 16;
    static constexpr int AspectHeight = 9;

    struct Options {
        std::string title;
        int width = 1280;
        int height = 720;
        bool fullscreen = false;
        bool vsync = true;
        /// Samples per pixel an OpenGL renderer is asked to draw with (0 or 1: one); a window whose
        /// renderer cannot have them opens without.
        int multisamples = 0;
    };

    /// Initialises SDL's video, opens the window and its renderer (accelerated, else software).
    /// Null with `error` set when no window can be opened.
    static std::unique_ptr<SdlWindow> open(const Options& options, std::string& error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    /// The game viewport in renderer pixels: the 16:9 picture letterboxed in the safe area.
    const SDL_Rect& viewport() const { return viewport_; }
    /// The room beside the viewport inside the safe area, in output pixels: where UI may dock.
    ViewportRoom roomBeside() const;
    /// The edges to keep clear of (none until set); the viewport is fitted again when they change.
    void setSafeArea(const SafeInsets& insets);
    const SafeInsets& safeArea() const { return safe_; }
    int outputWidth() const { return outputW_; }
    int outputHeight() const { return outputH_; }
    bool vsync() const { return vsync_; }
    /// Whether the renderer draws with several samples per pixel, smoothing every edge itself.
    bool multisampled() const { return multisampled_; }

    /// Re-reads the output size (after a resize) and fits the viewport into it.
    void updateViewport();
    /// A point in window coordinates (mouse events) as viewport pixels.
    Vector2 windowToViewport(float x, float y) const;
    /// A finger's position as SDL reports it (0..1 across the renderer's viewport when the event was
    /// made, SDL's renderer having rescaled it and clamped it to that viewport) as viewport pixels.
    /// Between frames the whole output is selected (see WindowRenderer), so a finger in the bars
    /// beside the viewport lands beyond its edges, not on them.
    Vector2 normalisedToViewport(float x, float y) const;
    void toggleFullscreen();

    /// Clears the whole output (the letterbox bars); the renderer selects the viewport to draw in.
    void beginFrame();
    void present();
    /// The whole output as RGBA rows, top to bottom.
    bool readPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) const;

private:
    SdlWindow() = default;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Rect viewport_{0, 0, 1280, 720};
    int outputW_ = 1280, outputH_ = 720;
    SafeInsets safe_{};
    bool vsync_ = false;
    bool multisampled_ = false;
};

/// The largest 16:9 rectangle centred in a `width` × `height` area.
SDL_Rect letterbox(int width, int height);
/// The largest 16:9 rectangle centred in the safe area of a `width` × `height` output.
SDL_Rect letterbox(int width, int height, const SafeInsets& safe);
/// The room beside `picture` inside the safe area of a `width` × `height` output (never negative).
ViewportRoom roomBeside(const SDL_Rect& picture, int width, int height, const SafeInsets& safe);

} // namespace engine
