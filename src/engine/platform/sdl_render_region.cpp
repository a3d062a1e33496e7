/*
 * Keeps a short list of rectangles covering all that was added. Merging can take in pixels nobody
 * added, so intersects() may report a hit too many but does not miss one.
 */
#include "engine/platform/sdl_render_region.h"

#include <limits>

namespace engine {

void PixelRegion::add(const PixelRect& rect) {
    if (rect.empty()) return;
    for (const PixelRect& r : rects_)
        if (r.contains(rect)) return;
    std::erase_if(rects_, [&](const PixelRect& r) { return rect.contains(r); });
    rects_.push_back(rect);
    if (rects_.size() <= MaxRects) return;
    std::size_t bestA = 0, bestB = 1;
    std::int64_t bestWaste = std::numeric_limits<std::int64_t>::max();
    for (std::size_t a = 0; a < rects_.size(); ++a)
        for (std::size_t b = a + 1; b < rects_.size(); ++b) {
            // Negative when the two overlap, so these merge first: two 10 × 10 squares sharing
            // half their area give 150 - 200 = -50.
            const std::int64_t waste =
                rects_[a].united(rects_[b]).area() - rects_[a].area() - rects_[b].area();
            if (waste < bestWaste) {
                bestWaste = waste;
                bestA = a;
                bestB = b;
            }
        }
    const PixelRect merged = rects_[bestA].united(rects_[bestB]);
    // bestB is the larger index; erasing it first leaves bestA valid.
    rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(bestB));
    rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(bestA));
    // The merged rectangle may now hold others.
    std::erase_if(rects_, [&](const PixelRect& r) { return merged.contains(r); });
    rects_.push_back(merged);
}

bool PixelRegion::intersects(const PixelRect& rect) const {
    for (const PixelRect& r : rects_)
        if (r.intersects(rect)) return true;
    return false;
}

} // namespace engine
