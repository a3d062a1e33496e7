#include "engine/platform/start_game_loop.h"

// The browser's version lives in browser_loop.cpp.
#ifndef __EMSCRIPTEN__

namespace engine {

void startGameLoop(Runtime& runtime, const LoopOptions& options, std::ostream& err, LoopDone done) {
    LoopResult result;
    try {
        result = runGameLoop(runtime, options, err);
    } catch (...) {
        done(LoopResult{}, std::current_exception());
        return;
    }
    done(result, nullptr);
}

} // namespace engine

#endif
