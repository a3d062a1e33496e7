// Convex outlines cut into runs of whole pixels, which SDL's software renderer fills faster than triangles.
#pragma once

#include "engine/core/vector.h"

#include <vector>

namespace engine {

/// A rectangle of pixels laid out as SDL_Rect.
struct PixelRun {
    int x = 0, y = 0, w = 0, h = 0;
};

/// Keeps its scratch rows between calls.
class ConvexRuns {
public:
    /// Appends the pixels of the convex `outline` (screen pixels, either winding) that lie in a `width` ×
    /// `height` viewport as runs, one per row, rows with the same run merged. A pixel is inside when its
    /// centre is, counting left and top edges in and right and bottom ones out, so shapes that share an
    /// edge share no pixel.
    void append(const std::vector<Vector2>& outline, int width, int height, std::vector<PixelRun>& out);

private:
    std::vector<float> lefts_, rights_;
};

} // namespace engine
