// Starting the frame loop where the host, not the game, may own the loop (the browser calls each frame).
#pragma once

#include "engine/platform/game_loop.h"

#include <exception>
#include <functional>
#include <iosfwd>

namespace engine {

/// What the loop hands over when it is done: its result, or what a frame (or `start`) threw.
using LoopDone = std::function<void(const LoopResult& result, std::exception_ptr thrown)>;

/// Runs the loop as runGameLoop does, then calls `done` exactly once. On a desktop this returns after
/// `done`. In the browser, whose page calls each frame back, a windowed loop returns at once and
/// `done` runs after the last frame; `runtime`, `options` and `err` must then outlive the loop.
void startGameLoop(Runtime& runtime, const LoopOptions& options, std::ostream& err, LoopDone done);

/// Runs runGameLoop to its end on this call, then calls `done` with its result or what it threw.
void runGameLoopNow(Runtime& runtime, const LoopOptions& options, std::ostream& err, const LoopDone& done);

} // namespace engine
