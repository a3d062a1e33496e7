// The window a frame loop opens, as its options ask: shared by the desktop's loop and the browser's.
#pragma once

#include "engine/platform/game_loop.h"
#include "engine/platform/sdl_window.h"

namespace engine {

inline SdlWindow::Options windowOptionsFor(const LoopOptions& options) {
    SdlWindow::Options window;
    window.title = options.title.empty() ? options.programName : options.title;
    window.width = options.width;
    window.height = options.height;
    window.fullscreen = options.fullscreen;
    window.vsync = options.vsync;
    return window;
}

} // namespace engine
