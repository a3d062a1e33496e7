// The drawing backend's interface: the SDL renderer and the headless backend implement it.
#pragma once

#include "engine/render/draw_list.h"

#include <string_view>

namespace engine {

/// Room the window has beside the game's viewport, in viewport pixels, inside what the screen lets the
/// game use (clear of a notch): the letterbox bars that UI objects may dock in.
struct ViewportRoom {
    float left = 0, right = 0, top = 0, bottom = 0;
    bool operator==(const ViewportRoom&) const = default;
};

class Renderer {
public:
    virtual ~Renderer() = default;
    /// The game's viewport in pixels (the letterboxed part of the window).
    virtual int width() const = 0;
    virtual int height() const = 0;
    /// Clears the viewport to list.clearColor and draws the commands in order (later ones on top).
    virtual void render(const DrawList& list) = 0;
    /// Width and height in pixels of `utf8` set at `fontSize` (lines split at '\n').
    virtual Vector2 measureText(std::string_view utf8, float fontSize) const = 0;
    /// The room beside the viewport (none unless the window has bars to offer).
    virtual ViewportRoom roomBeside() const { return {}; }
    /// Draws over the frame render() drew, in viewport pixels that may lie beyond the viewport (in the
    /// room beside it), without clearing anything; a backend without such room draws nothing.
    virtual void renderBeside(const DrawList& list) { (void)list; }
};

} // namespace engine
