/*
 * Runs the frame loop and reports its end through a callback, handing over any exception as an
 * argument.
 */
#include "engine/platform/start_game_loop.h"

namespace engine {

void runGameLoopNow(Runtime& runtime, const LoopOptions& options, std::ostream& err, const LoopDone& done) {
    LoopResult result;
    try {
        result = runGameLoop(runtime, options, err);
    } catch (...) {
        done(LoopResult{}, std::current_exception());
        return;
    }
    // Outside the try, so an exception from `done` cannot cause a second call.
    done(result, nullptr);
}

// The browser's version lives in browser_loop.cpp.
#ifndef __EMSCRIPTEN__
void startGameLoop(Runtime& runtime, const LoopOptions& options, std::ostream& err, LoopDone done) {
    runGameLoopNow(runtime, options, err, done);
}
#endif

} // namespace engine
