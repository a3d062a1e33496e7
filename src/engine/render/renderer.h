// The drawing backend's interface: the SDL renderer and the headless backend implement it.
#pragma once

#include "engine/render/draw_list.h"

#include <string_view>

namespace engine {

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
};

} // namespace engine
