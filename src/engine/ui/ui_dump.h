// One JSON line per active UI object (path and rectangle in picture pixels), for tests and tools.
#pragma once

#include <iosfwd>

namespace engine {

class Runtime;

/// Writes {"ui":"UI/InGamePanel/LeftBar/Fill","active":true,"rect":[x,y,w,h]} per object with a
/// RectTransform that is active in the hierarchy, in creation order. The rectangle is in pixels of a
/// 1280x720 picture whatever the window's size (x, y its top-left corner, y down), rounded to 2 decimals,
/// so layouts read the same from any run.
void dumpUI(const Runtime& runtime, std::ostream& out);

} // namespace engine
