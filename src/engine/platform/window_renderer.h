// The renderer of a window: the game's picture in the window's letterboxed viewport, and the UI docked
// beside it drawn in the bars.
#pragma once

#include "engine/render/renderer.h"

namespace engine {

class SdlRenderer;
class SdlWindow;

/// Draws each frame through `renderer` inside `window`'s viewport, then what is docked beside it over
/// the whole window. Between frames it leaves the whole output selected, so that SDL measures fingers
/// over all of it: a touch in a bar lands beside the viewport instead of on its edge.
class WindowRenderer : public Renderer {
public:
    WindowRenderer(SdlWindow& window, SdlRenderer& renderer) : window_(window), renderer_(renderer) {}

    int width() const override;
    int height() const override;
    void render(const DrawList& list) override;
    void renderBeside(const DrawList& list) override;
    Vector2 measureText(std::string_view utf8, float fontSize) const override;
    ViewportRoom roomBeside() const override;

private:
    SdlWindow& window_;
    SdlRenderer& renderer_;
    DrawList moved_; // the beside list in output pixels, kept from frame to frame
};

/// `list` with every command moved by `offset` pixels (its shapes, text rectangles and clips).
void translateDrawList(DrawList& list, Vector2 offset);

} // namespace engine
