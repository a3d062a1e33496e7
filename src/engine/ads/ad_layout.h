// Where the ad overlays sit in the viewport, in screen pixels: one source for drawing and tapping.
#pragma once

#include "engine/ads/ad_size.h"
#include "engine/ui/rect.h"

namespace engine {

/// Pixels per density-independent pixel: the viewport's short side counts as 360 dp, as on a phone.
float adDensity(int width, int height);

/// The banner's strip: its size in dp (full width for the smart banner), centred across the viewport,
/// at its top or bottom edge.
Rect bannerRect(AdSize size, AdPosition position, int width, int height);

struct InterstitialLayout {
    Rect card;        // the ad itself: a tap on it opens the advertised game's store page
    Rect hero;        // the card's coloured upper part
    Rect action;      // the call to action on the card
    Rect closeButton; // the window's top-right corner, clear of the card
};

InterstitialLayout interstitialLayout(int width, int height);

} // namespace engine
