// How the local network's ads look: a banner strip and a full-screen card for one of the studio's games.
#pragma once

#include "engine/ads/ad_layout.h"
#include "engine/core/color.h"
#include "engine/render/draw_list.h"
#include "engine/ui/rect.h"

#include <string>

namespace engine {

/// What one ad shows.
struct AdCreative {
    std::string title;
    std::string tagline;
    Color color;
    std::string callToAction = "Play now";
    bool test = false; // content for a test device: marked "Test Ad"
};

void drawBannerAd(DrawList& out, Rect strip, float density, const AdCreative& creative);

/// The dimmed window, the card and the close button; while `secondsLeft` is above 0 the button's place
/// shows the countdown instead.
void drawInterstitialAd(DrawList& out, int width, int height, const InterstitialLayout& layout,
                        const AdCreative& creative, int secondsLeft);

} // namespace engine
