// A hash of all that decides a draw command's pixels, to tell a repeated command from a changed one.
#pragma once

#include "engine/render/draw_list.h"

#include <cstdint>

namespace engine {

/// Equal for commands that draw the same pixels: every field that shapes them, the points and text they
/// refer to (by value, not by index) and their clip. The drawing object and the indices into the list's
/// pools do not count. Floats count by their bits, so -0 and 0 differ (which can only cost a redraw).
std::uint64_t drawCommandHash(const DrawCommand& command, const DrawList& list);

} // namespace engine
