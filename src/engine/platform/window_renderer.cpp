/*
 * Sends two draw lists through one SDL renderer. The game's is drawn with SDL's viewport set, so
 * its coordinates start at the viewport's corner; the docked UI's is shifted by that corner and
 * drawn over the whole output.
 */
#include "engine/platform/window_renderer.h"

#include "engine/platform/sdl_renderer.h"
#include "engine/platform/sdl_window.h"

#include <SDL.h>

namespace engine {

void translateDrawList(DrawList& list, Vector2 offset) {
    for (DrawCommand& c : list.commands) {
        c.transform.tx += offset.x;
        c.transform.ty += offset.y;
        c.rectX += offset.x;
        c.rectY += offset.y;
        c.clipX += offset.x;
        c.clipY += offset.y;
    }
}

int WindowRenderer::width() const {
    return window_.viewport().w;
}

int WindowRenderer::height() const {
    return window_.viewport().h;
}

void WindowRenderer::render(const DrawList& list) {
    SDL_RenderSetViewport(window_.renderer(), &window_.viewport());
    renderer_.render(list);
    SDL_RenderSetViewport(window_.renderer(), nullptr);
}

void WindowRenderer::renderBeside(const DrawList& list) {
    moved_ = list;
    const SDL_Rect& v = window_.viewport();
    // With the viewport at x = 240, a command at x = -100 lands at output pixel 140, in the left
    // bar. Shifting a copy leaves the caller's list as it was.
    translateDrawList(moved_, {static_cast<float>(v.x), static_cast<float>(v.y)});
    moved_.width = window_.outputWidth();
    moved_.height = window_.outputHeight();
    SDL_RenderSetViewport(window_.renderer(), nullptr);
    renderer_.drawOver(moved_);
}

Vector2 WindowRenderer::measureText(std::string_view utf8, float fontSize) const {
    return renderer_.measureText(utf8, fontSize);
}

ViewportRoom WindowRenderer::roomBeside() const {
    return window_.roomBeside();
}

} // namespace engine
